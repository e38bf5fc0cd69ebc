// Bending-moment diagrams along members: the curve through the ordinates at end i, at
// mid-span and at end j, the three moment values, and the arc through three points.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/document.h"
#include "platform/text.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

constexpr int default_moment_scale = 17;

bool weak_member(const std::string& symbol) {
    for (const char* prefix :
         {"br", "mr", "mhr", "sbr", "mhbr", "mbr", "tv", "gr", "sr", "sb", "yb", "sa"})
        if (starts_with(symbol, prefix)) return true;
    return false;
}

// The ordinate d laid off from `base` at the angle phi + sign x side.
point ordinate_point(point base, int d, double phi, int side) {
    if (d == 0) return base;
    const int sign = d < 0 ? -1 : 1;
    const double angle = phi + sign * side;
    const int size = std::abs(d);
    return {base.x + trunc_int(cos_degrees(angle) * size),
            base.y + trunc_int(sin_degrees(angle) * size)};
}

std::string format_moment(double value) { return trim(strprintf("%10.1f", value)); }

}  // namespace

void CveskplotView::draw_moment_diagram(canvas& dc, int x1, int y1, int x2, int y2,
                                        int member_index, int plane) {
    if (!m_document) return;
    const CveskplotDoc& doc = *m_document;
    if (!doc.m_member.holds(member_index)) return;
    const member_data& member = doc.m_member[member_index];
    if (starts_with(member.symbol, "dc") || starts_with(member.symbol, "dg")) return;
    const int s = m_stress_state;
    if (s > doc.m_case_count) return;  // the envelope holds no moments

    const double theta = direction_angle(x1, y1, x2, y2);
    double phi = x2 > x1 ? direction_angle(x1, y1, x2, y2) : direction_angle(x2, y2, x1, y1);
    if (std::abs(y1 - y2) < 10) phi = 0;
    if (std::abs(x1 - x2) < 10) phi = 90;

    const bool add = short_term_addition(doc, s);
    const auto shown = [&](int force) {
        return case_value(member.case_force[force], s) +
               (add ? case_value(member.case_force[force], 1) : 0.0);
    };
    const bool z_group = plane == 2 && (phi == 90 || phi == 270);
    const double mi = shown(z_group ? force_mz_i : force_my_i);
    const double mj = -shown(z_group ? force_mz_j : force_my_j);
    const double mc = shown(z_group ? force_mz_c : force_my_c);
    if (weak_member(member.symbol) && std::fabs(mi) <= 0.3 && std::fabs(mj) <= 0.3 &&
        std::fabs(mc) <= 0.3)
        return;

    const int scale = doc.m_moment_scale > 0 ? doc.m_moment_scale : default_moment_scale;
    const double k = m_zoom * 100.0 / scale;
    const int side = plane == 1 && (phi == 90 || phi == 270) ? 90 : -90;
    const point end_i{x1, y1}, end_j{x2, y2}, middle{(x1 + x2) / 2, (y1 + y2) / 2};
    const point pi = ordinate_point(end_i, trunc_int(mi * k), phi, side);
    const point pc = ordinate_point(middle, trunc_int(mc * k), phi, side);
    const point pj = ordinate_point(end_j, trunc_int(mj * k), phi, side);
    if (plane != 3 && member.element_flag == 0) {
        draw_arc3(dc, pi.x, pi.y, pc.x, pc.y, pj.x, pj.y);
        draw_line(dc, pi.x, pi.y, x1, y1);
        draw_line(dc, pj.x, pj.y, x2, y2);
    }

    const int h = text_size_of(doc.m_size_force);
    const int length = trunc_int(point_distance(x1, y1, x2, y2));
    if (length >= 8 * h) {
        const point e1{x1 + trunc_int(cos_degrees(theta) * 2 * h),
                       y1 + trunc_int(sin_degrees(theta) * 2 * h)};
        const point e2{x2 + trunc_int(cos_degrees(theta + 180) * 2 * h),
                       y2 + trunc_int(sin_degrees(theta + 180) * 2 * h)};
        const int angle = trunc_int(theta);
        draw_text(dc, e1.x, e1.y, format_moment(mi), h, angle, anchor_bottom_left);
        draw_text(dc, e2.x, e2.y, format_moment(mj), h, angle, anchor_bottom_right);
        draw_text(dc, (e1.x + e2.x) / 2, (e1.y + e2.y) / 2, format_moment(mc), h, angle,
                  anchor_top_centre);
        return;
    }
    double largest = std::fabs(mi) >= std::fabs(mj) ? mi : mj;
    if (std::fabs(mc) >= std::fabs(largest)) largest = mc;
    draw_text(dc, middle.x, middle.y, format_moment(largest), h, trunc_int(phi), anchor_top_centre);
}

// The arc of the circle through P1, P2 and P3, from P1 to P3; a straight line when the
// points lie (nearly) on one line. The centre comes from the determinant form of the
// perpendicular bisectors, which needs no division by y1 - y2 or y2 - y3 (zero whenever two
// ordinates lie level, as at equal end ordinates of a level beam).
void draw_arc3(canvas& dc, int x1, int y1, int x2, int y2, int x3, int y3) {
    dc.set_map_mode(map_mode::lometric);
    const double a = direction_angle(x3, y3, x2, y2);
    const double b = direction_angle(x3, y3, x1, y1);
    const double d = std::fabs(a - b);
    const double twice_area =
        2.0 * (static_cast<double>(x1) * (y2 - y3) + static_cast<double>(x2) * (y3 - y1) +
               static_cast<double>(x3) * (y1 - y2));
    if (d < 2 || twice_area == 0) {
        draw_line(dc, x1, y1, x3, y3);
        return;
    }
    const double s1 = static_cast<double>(x1) * x1 + static_cast<double>(y1) * y1;
    const double s2 = static_cast<double>(x2) * x2 + static_cast<double>(y2) * y2;
    const double s3 = static_cast<double>(x3) * x3 + static_cast<double>(y3) * y3;
    const double cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / twice_area;
    const double cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / twice_area;
    const double r = std::hypot(x1 - cx, y1 - cy);
    if (r < 1) return;
    const int left = trunc_int(cx - r), top = trunc_int(cy + r), right = trunc_int(cx + r),
              bottom = trunc_int(cy - r);
    const double e = direction_angle(x1, y1, x3, y3);
    const double f = direction_angle(x1, y1, x2, y2);
    bool from_p3;
    if (std::fabs(e - f) > 180)
        from_p3 = f < 90;
    else
        from_p3 = f > e;
    if (from_p3)
        dc.arc(left, top, right, bottom, x3, y3, x1, y1);
    else
        dc.arc(left, top, right, bottom, x1, y1, x3, y3);
}
