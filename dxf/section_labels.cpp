// Section label texts of the section drawing: the member sizes in millimetres, leaving out
// the usual column size and beam depth that the drawing's notes state when that option is on.
#include <cmath>
#include <cstdint>

#include "dxf/dxf_writer.h"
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

std::string Cdxf_writer::section_label(const std::string& symbol, double width,
                                       double depth) const {
    const std::int64_t w = millimetres(width), h = millimetres(depth);
    if (depth == 0) return number(w) + "φ";
    if (!m_dans) return width_by_depth(w, h);
    if (contains(symbol, "c")) return w == m_c_bd && h == m_c_bd ? "" : width_by_depth(w, h);
    if (symbol == "dodai") {
        if (w == m_c_bd && h == m_c_bd) return "";
        if (w == m_c_bd) return number(h);
        return width_by_depth(w, h);
    }
    if (w == m_c_bd && h == m_g_bd) return "";
    if (w == m_c_bd) return number(h);
    if (w == h) return number(w) + "角";
    return width_by_depth(w, h);
}

std::string Cdxf_writer::column_section_label(double width, double depth) {
    const std::int64_t w = millimetres(width), h = millimetres(depth);
    if (depth == 0) return number(w) + "φ";
    return width_by_depth(w, h);
}
