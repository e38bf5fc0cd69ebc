// Section label texts of the section drawing: the member sizes in millimetres, leaving out
// the usual column size and beam depth that the drawing's notes state when that option is on.
#include <cmath>
#include <cstdint>
#include <utility>

#include "dxf/section_drawing.h"
#include "platform/text.h"

namespace {

// A dimension in metres as whole millimetres, truncated towards zero.
std::int64_t millimetres(double metres) {
    const double mm = std::trunc(1000 * metres);
    if (!(mm > -1e15 && mm < 1e15)) return 0;
    return static_cast<std::int64_t>(mm);
}

std::string number(std::int64_t value) { return strprintf("%lld", static_cast<long long>(value)); }

std::string width_by_depth(std::int64_t w, std::int64_t h) { return number(w) + "*" + number(h); }

}  // namespace

std::string dxf_section_drawing::section_label(const std::string& symbol, double width,
                                               double depth) const {
    const std::int64_t w = millimetres(width), h = millimetres(depth);
    const int column = m_options.m_c_bd, beam = m_options.m_g_bd;
    if (depth == 0) return number(w) + "φ";
    if (!m_options.m_dans) return width_by_depth(w, h);
    if (contains(symbol, "c")) return w == column && h == column ? "" : width_by_depth(w, h);
    if (symbol == "dodai") {
        if (w == column && h == column) return "";
        if (w == column) return number(h);
        return width_by_depth(w, h);
    }
    if (w == column && h == beam) return "";
    if (w == column) return number(h);
    if (w == h) return number(w) + "角";
    return width_by_depth(w, h);
}

std::string dxf_section_drawing::column_section_label(double width, double depth) {
    const std::int64_t w = millimetres(width), h = millimetres(depth);
    if (depth == 0) return number(w) + "φ";
    return width_by_depth(w, h);
}

// An exchange sort by grouping key, as sort_positions: equal keys do not keep their order;
// the sheet generator takes the last label of each run of equal keys.
void dxf_section_drawing::sort_label_table() {
    auto& labels = m_section_labels;
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (labels[i].key > labels[j].key) std::swap(labels[i], labels[j]);
        }
    }
}
