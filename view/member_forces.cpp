// Values along members, trusses and walls: axial forces and shears of the shown load case
// or of the envelope, joint labels, joint check ratios and N-value texts, placed at the
// element's ends or its middle and turned with its drawn line.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "rules/joint_codes.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

// member_data::design_force: Nt, Nc, Qz, Qy, My, Mz.
constexpr int design_nt = 0, design_nc = 1, design_qz = 2, design_qy = 3;

std::string format_force(double value) { return trim(strprintf("%1.1f", value)); }
std::string format_ratio(double value) { return trim(strprintf("%10.2f", value)); }
std::string case_suffix(int load_case) { return strprintf("(c%d)", load_case); }

bool right_angle(double theta) { return theta == 0 || theta == 90 || theta == 180 || theta == 270; }

point moved(point from, double degrees, int distance) {
    return {from.x + trunc_int(cos_degrees(degrees) * distance),
            from.y + trunc_int(sin_degrees(degrees) * distance)};
}

// Where the texts of one element go.
struct element_layout {
    int h = 0;         // text height
    double theta = 0;  // direction of the drawn line
    int angle = 0;     // text angle
    int length = 0;    // drawn length
    point mid, p1, p2, half;
    bool long_element = false;
};

}  // namespace

// True when the shown case's values get load case 1 added (short-term display).
bool short_term_addition(const CveskplotDoc& doc, int load_case) {
    if (doc.m_short_display != 1) return false;
    if (load_case < 0 || load_case >= static_cast<int>(doc.m_case_name.size())) return false;
    return is_short_term_display_case(doc.m_case_name[load_case]);
}

void CveskplotView::draw_member_forces(canvas& dc, int x1, int y1, int x2, int y2, int index,
                                       int plane, int mode) {
    if (!m_document) return;
    const CveskplotDoc& doc = *m_document;
    const int s = m_stress_state;
    const bool envelope = s > doc.m_case_count;
    const std::string case_name =
        s >= 0 && s < static_cast<int>(doc.m_case_name.size()) ? doc.m_case_name[s] : "";
    const bool nvalue_case = is_nvalue_case(case_name);
    const bool on_member = mode == 1 || mode == 2 || mode == 4 || mode == 6;
    const member_data* member = nullptr;
    if (on_member) {
        if (!doc.m_member.holds(index)) return;
        member = &doc.m_member[index];
        if (nvalue_case && member->slope != 90) return;
        if (mode != 4 && (starts_with(member->symbol, "dc") || starts_with(member->symbol, "dg")))
            return;
    }

    element_layout at;
    const int size = mode == 2 || mode == 6 ? doc.m_size_anchor
                     : mode == 4            ? doc.m_size_ratio
                                            : doc.m_size_force;
    at.h = text_size_of(size);
    at.theta = direction_angle(x1, y1, x2, y2);
    at.angle = trunc_int(at.theta);
    double f1 = 8, f2 = 2;
    if (mode == 2) {
        f1 = 4.5;
        f2 = right_angle(at.theta) ? 0.2 : 1.3;
    }
    at.length = trunc_int(point_distance(x1, y1, x2, y2));
    at.mid = {(x1 + x2) / 2, (y1 + y2) / 2};
    const int e = trunc_int(at.h * f2);
    at.p1 = moved({x1, y1}, at.theta, e);
    at.p2 = moved({x2, y2}, at.theta + 180, e);
    const std::string symbol = member ? member->symbol : "";
    const bool plain = !contains(symbol, "sr") && !contains(symbol, "sa") &&
                       !contains(symbol, "sb") && !contains(symbol, "yb");
    at.long_element = at.length >= f1 * at.h && !nvalue_case && plain;
    at.half = moved(at.p1, at.theta, trunc_int(at.length * 0.5));

    const bool add = short_term_addition(doc, s);
    const auto shown = [&](const case_values& values) {
        return case_value(values, s) + (add ? case_value(values, 1) : 0.0);
    };
    const auto text = [&](point p, const std::string& value, int anchor, int angle) {
        draw_text(dc, p.x, p.y, value, at.h, angle, anchor);
    };

    switch (mode) {
    case 1: {
        const member_data& m = *member;
        const bool vertical_pair = plane == 2 || plane == 4;
        if (envelope) {
            const auto with_case = [&](int force) {
                const double value = case_value(m.design_force[force], 0);
                return format_force(value) +
                       (value >= 0.1 ? case_suffix(m.design_case[force]) : "");
            };
            const int shear =
                vertical_pair && std::abs(at.half.x - at.p2.x) < 10 ? design_qy : design_qz;
            const std::string a = with_case(design_nc), b = with_case(design_nt);
            // the shear's case follows its bracket
            const double shear_value = case_value(m.design_force[shear], 0);
            const std::string c_bracket =
                "(" + format_force(shear_value) + ")" +
                (shear_value >= 0.1 ? case_suffix(m.design_case[shear]) : "");
            text(at.half, plain ? a + "／－" + b : a, anchor_bottom_centre, at.angle);
            text(at.half, plain ? c_bracket : "-" + b, anchor_top_centre, at.angle);
            return;
        }
        const double n_i = shown(m.case_force[force_n_i]);
        const double n_j = -shown(m.case_force[force_n_j]);
        if (at.long_element) {
            const bool qy = vertical_pair && std::abs(at.p1.x - at.p2.x) < 10;
            const double q_i = shown(m.case_force[qy ? force_qy_i : force_qz_i]);
            const double q_j = shown(m.case_force[qy ? force_qy_j : force_qz_j]);
            text(at.p1, format_force(n_i), anchor_bottom_left, at.angle);
            text(at.p1, "(" + format_force(q_i) + ")", anchor_top_left, at.angle);
            text(at.p2, format_force(n_j), anchor_bottom_right, at.angle);
            text(at.p2, "(" + format_force(q_j) + ")", anchor_top_right, at.angle);
            return;
        }
        const double axial =
            case_value(m.case_force[force_n_i], s) < 0 ? std::min(n_i, n_j) : std::max(n_i, n_j);
        const bool qy = vertical_pair && (at.theta == 90 || at.theta == 270);
        const double q_i = shown(m.case_force[qy ? force_qy_i : force_qz_i]);
        const double q_j = shown(m.case_force[qy ? force_qy_j : force_qz_j]);
        const double shear = std::abs(trunc_int(q_i)) > std::abs(trunc_int(q_j)) ? q_i : q_j;
        text(at.half, format_force(axial), anchor_bottom_centre, at.angle);
        if (!nvalue_case && plain)
            text(at.half, "(" + format_force(shear) + ")", anchor_top_centre, at.angle);
        return;
    }
    case 2: {
        const member_data& m = *member;
        const auto labelled = [&](int end) {
            return m.joint_length[end] > 0 || is_hardware_joint_code(m.joint_type[end]);
        };
        const std::string label_i = m.make_joint_label(1), label_j = m.make_joint_label(2);
        if (!at.long_element) {
            if (labelled(0)) text(at.mid, label_i, anchor_bottom_centre, at.angle);
            if (labelled(1)) text(at.mid, label_j, anchor_top_centre, at.angle);
            return;
        }
        if (doc.m_abbreviated == 1 && m.joint_length[0] == m.joint_length[1] &&
            m.joint_count[0] == m.joint_count[1]) {
            if (!labelled(0)) return;
            if (at.theta == 0 || at.theta == 90)
                text(at.mid, label_i, anchor_bottom_centre, at.angle);
            else
                text(moved(at.mid, at.theta, at.h), label_i, anchor_bottom_left, at.angle);
            return;
        }
        if (labelled(0)) text(at.p1, label_i, anchor_bottom_left, at.angle);
        if (labelled(1)) text(at.p2, label_j, anchor_top_right, at.angle);
        return;
    }
    case 3: {
        if (!doc.m_truss.holds(index)) return;
        const truss_data& t = doc.m_truss[index];
        if (envelope) {
            const std::string value =
                format_force(case_value(t.axial, 0)) + case_suffix(t.envelope_case);
            text(at.half, value, t.element_flag == 2 ? anchor_top_centre : anchor_bottom_centre,
                 at.angle);
            return;
        }
        text(at.mid, format_force(shown(t.axial)),
             t.element_flag == 2 ? anchor_top_left : anchor_bottom_left, at.angle);
        return;
    }
    case 4: {
        const member_data& m = *member;
        if (m.joint_ratio[0] >= 0.8) {
            draw_red_ring(dc, at.p1.x, at.p1.y, 20);
            draw_red_ring(dc, at.p1.x, at.p1.y, 15);
        }
        if (m.joint_ratio[1] >= 0.8) {
            draw_red_ring(dc, at.p2.x, at.p2.y, 20);
            draw_red_ring(dc, at.p2.x, at.p2.y, 15);
        }
        text(at.p1, format_ratio(m.joint_ratio[0]), anchor_bottom_left, at.angle);
        text(at.p2, format_ratio(m.joint_ratio[1]), anchor_top_right, at.angle);
        return;
    }
    case 5: {
        if (!doc.m_wall.holds(index)) return;
        const wall_data& w = doc.m_wall[index];
        std::string a, b;
        if (envelope) {
            if (std::fabs(w.envelope[0]) >= 0.01)
                a = format_ratio(w.envelope[0]) + case_suffix(w.envelope_case[0]);
            b = format_ratio(w.envelope[1]) + case_suffix(w.envelope_case[1]);
        } else {
            const double axial = case_value(w.case_axial, s);
            if (std::fabs(axial) >= 0.01) a = format_ratio(axial);
            b = "(" + format_ratio(case_value(w.force, s)) + ")";
        }
        text(at.mid, a, anchor_bottom_centre, 0);
        text(at.mid, b, anchor_top_centre, 0);
        return;
    }
    case 6: {
        const member_data& m = *member;
        const int first = plane == 1 ? 0 : plane == 2 ? 2 : 4;
        text({at.mid.x - at.h, at.mid.y}, m.nvalue_text[first], anchor_bottom_centre, at.angle);
        text(at.mid, m.nvalue_text[first + 1], anchor_bottom_centre, at.angle);
        return;
    }
    default: return;
    }
}
