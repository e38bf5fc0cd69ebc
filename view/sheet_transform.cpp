// The scale that fits a sheet's model extent into the usable paper of its sheet_type, and
// the transform of model points (metres) to sheet points, with the page offsets of
// multi-page sheets while batch printing.
#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "view/primitives.h"
#include "view/sheet_types.h"
#include "view/view.h"

namespace {

struct sheet_extent {
    double h_max = 0, v_max = 0, h_min = 0, v_min = 0;
};

// The extents of the member-file sheets whenever the view shows one, else of the plane's
// own table (planes 1..3); zeros for every other combination.
sheet_extent extent_of(const CveskplotDoc& doc, int view_kind, int plane, int index) {
    const int kind = view_kind == 4 ? 4 : (plane >= 1 && plane <= 3 ? plane : 0);
    sheet_extent extent;
    if (kind == 0 || index < 0) return extent;
    double* values[4] = {&extent.h_max, &extent.v_max, &extent.h_min, &extent.v_min};
    for (int k = 0; k < 4; ++k) {
        const std::vector<double>& table = doc.m_sheet_extent[kind][k];
        if (index < static_cast<int>(table.size())) *values[k] = table[index];
    }
    return extent;
}

// Shift that brings the part of a multi-page sheet on `page` onto that paper page; d and e
// are one page's horizontal and vertical margins with half the gap.
point page_offset(const sheet_type_info& type, int page, int d, int e) {
    if (page < 1 || page > type.pages()) return {};
    const int column = (page - 1) % type.across;
    const int row = (page - 1) / type.across;
    const int y = type.down == 1 ? 0 : row == 0 ? type.page_height : e;
    return {column * (d - type.page_width), y};
}

double ratio(double length, double usable) { return usable != 0 ? length / usable : 0.0; }

}  // namespace

double CveskplotView::fit_scale(int plane, int index, int sheet_type) const {
    if (!m_document) return 1.0;
    const sheet_extent extent = extent_of(*m_document, m_sheet_kind, plane, index);
    const double length_h = (extent.h_max - extent.h_min) * 10000;
    const double length_v = (extent.v_max - extent.v_min) * 10000;
    const sheet_type_info& type = sheet_type_of(sheet_type);
    const int width = trunc_int(type.width * m_zoom);
    const int height = trunc_int(type.height * m_zoom);
    const int l = m_margin_left, r = m_margin_right, t = m_margin_top, b = m_margin_bottom;
    const int g = m_sheet_gap;
    // a sheet over several pages loses the margins of each page and one gap
    const int usable_w = type.across == 1 ? width - r - l : width - type.across * (r + l) - g;
    const int usable_h = type.down == 1 ? height - b - t : height - type.down * (t + b) - g;
    const double scale = std::max(ratio(length_h, usable_w), ratio(length_v, usable_h));
    // a sheet without extent (one node, or none) would divide by zero in the transform
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

point CveskplotView::model_to_sheet(double h, double v, double p, double angle, int sheet_type,
                                    double scale, int plane, int index) const {
    sheet_extent extent;
    if (m_document) extent = extent_of(*m_document, m_sheet_kind, plane, index);
    const int h_offset = trunc_int(extent.h_min * 10000 / scale);
    const int v_offset = trunc_int(extent.v_min * 10000 / scale);
    const sheet_type_info& type = sheet_type_of(sheet_type);
    const int height = trunc_int(type.height * m_zoom);
    point result;
    if (m_sheet_kind == 4 && (plane == 1 || plane == 2) && angle != 0) {
        const double a = trunc_int(h * 10000);
        const double c = trunc_int(p * 10000);
        const double radius = std::sqrt(a * a + c * c);
        const double phi = direction_angle(0, 0, trunc_int(h * 1000), trunc_int(p * 1000));
        result.x = trunc_int(cos_degrees(phi - angle) * radius / scale) + m_margin_left - h_offset;
    } else {
        result.x = m_margin_left + trunc_int(h * 10000 / scale) - h_offset;
    }
    result.y = trunc_int(v * 10000 / scale - height + m_margin_bottom) - v_offset;
    if (m_print_mode >= 1) {
        const int d = m_margin_right + m_sheet_gap / 2 + m_margin_left;
        const int e = m_margin_top + m_sheet_gap / 2 + m_margin_bottom;
        const point offset = page_offset(type, m_page, d, e);
        result.x += offset.x;
        result.y += offset.y;
    }
    return result;
}

point CveskplotView::to_sheet(const sheet_drawing& sheet, double h, double v, double p) const {
    return model_to_sheet(h, v, p, sheet.angle, sheet.sheet_type, sheet.scale, sheet.plane,
                          sheet.index);
}
