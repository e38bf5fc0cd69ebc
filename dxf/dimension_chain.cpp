// Small routines around the members of a sheet: one link of the dimension chain, the frame
// of a sheet title, the sort of the column positions and the list of grid positions along
// an angled member-file sheet.
#include <algorithm>
#include <cmath>
#include <utility>

#include "dxf/sheet_generator.h"
#include "model/model_tables.h"
#include "platform/text.h"

namespace {

// Puts a "," before the last `digits` characters when the text is longer than that.
std::string with_separator(std::string text, std::size_t digits) {
    if (text.size() > digits) text.insert(text.size() - digits, ",");
    return text;
}

// Decimals beyond those a double holds show only noise; a count read from "dxf.ini" is never
// let grow a figure without bound.
constexpr int most_decimals = 15;

// The figure of a link of length L: tenths with m_dim decimals when they are not whole
// millimetres (and decimals are asked for), else whole millimetres; "-" for no length.
std::string dimension_figure(double length, int decimals) {
    if (!std::isfinite(length)) return "-";
    decimals = std::min(decimals, most_decimals);
    const double tenths = std::trunc(10 * length + 0.5) / 10;
    const double whole = std::trunc(length + 0.5);
    if (tenths != whole && decimals != 0) {
        // The separator goes before the thousands of the whole part, whatever the decimals.
        const std::string text = strprintf("%1.*f", decimals, tenths);
        const std::size_t point = text.find('.');
        const std::size_t whole_digits = point == std::string::npos ? text.size() : point;
        return with_separator(text, text.size() - whole_digits + 3);
    }
    return with_separator(strprintf("%lld", static_cast<long long>(std::trunc(tenths))), 3);
}

}  // namespace

void dxf_sheet_generator::draw_dimension(bool on_grid_line, double base_y, double extension_start_y,
                                         double previous_x, double this_x) {
    if (nearly_equal(previous_x, this_x, 1.0)) return;
    const double line_y = base_y + 900;
    m_writer.write_line(1, 2, 2, this_x, this_x, extension_start_y,
                        on_grid_line ? base_y + 400 : line_y);
    m_writer.write_point(this_x, line_y);
    m_writer.write_line(11, 1, 2, previous_x, this_x, line_y, line_y);
    m_writer.write_text(dimension_figure(this_x - previous_x, m_options.m_dim), m_label_height, 0,
                        2, (previous_x + this_x) / 2, line_y, 0);
}

void dxf_sheet_generator::draw_label_box(int byte_count, double x, double y) {
    const int w = (450 * byte_count) / 2;
    m_writer.write_line(10, 1, 2, x - w, x + w, y + 300, y + 300);
    m_writer.write_line(10, 1, 2, x - w, x + w, y - 300, y - 300);
    m_writer.write_line(10, 1, 2, x - w, x - w, y + 300, y - 300);
    m_writer.write_line(10, 1, 2, x + w, x + w, y + 300, y - 300);
}

// An exchange sort: each position i takes the smallest of the later ones by exchanges, so
// equal values do not keep their order (2, 2, 1 leaves the two 2s reversed).
void dxf_sheet_generator::sort_positions(std::vector<double>& values,
                                         std::vector<unsigned char>& flags) {
    const std::size_t n = values.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (values[i] > values[j]) {
                std::swap(values[i], values[j]);
                if (j < flags.size()) std::swap(flags[i], flags[j]);
            }
        }
    }
}

void dxf_sheet_generator::add_unique_position(named_positions& list, const std::string& name,
                                              double value) {
    for (std::size_t k = 0; k < list.values.size() && k < list.names.size(); ++k) {
        if (list.names[k] == name && nearly_equal(list.values[k], value, 0.001)) return;
    }
    list.values.push_back(value);
    list.names.push_back(name);
}
