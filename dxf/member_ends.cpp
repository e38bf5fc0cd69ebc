// The two member families of the section drawing whose ends are shaped by what meets them:
// foundation girders on plans (by the members crossing or continuing them at their nodes)
// and beams in elevations (which hang below their node line and stop at, run over or run
// past the columns at their ends).
#include <cmath>

#include "dxf/member_drawing.h"
#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

// Plan coordinates (m) of a member's ends: x_i, x_j, y_i, y_j.
struct plan_ends {
    double x_i = 0, x_j = 0, y_i = 0, y_j = 0;
};

plan_ends plan_coordinates(const CveskplotDoc& doc, int member) {
    plan_ends p;
    double d_i = 0, d_j = 0;
    doc.get_member_sheet_coords(p.x_i, p.x_j, p.y_i, p.y_j, d_i, d_j, member, 0, 2);
    return p;
}

bool touches(const member_data& m, int node) { return m.node_i == node || m.node_j == node; }

}  // namespace

// ---- foundation girders on plans ---------------------------------------------------------

void dxf_section_drawing::sill_joint_sides(int member, girder_end& end_i, girder_end& end_j) const {
    end_i.side = end_j.side = 0;
    end_i.kind = end_j.kind = 0;
    if (!m_doc.m_member.valid(member)) return;
    const member_data& girder = m_doc.m_member[member];
    const double angle = girder.plan_angle;
    if (angle != 0 && angle != 90) return;
    const plan_ends p = plan_coordinates(m_doc, member);
    // Only the horizontal members meeting the girder decide its ends; a column standing on
    // it neither crosses nor continues it.
    for (int k : m_doc.m_member.indices()) {
        const member_data& other = m_doc.m_member[k];
        if (k == member || is_vertical_member(other)) continue;
        if (starts_with_any(other.symbol, {"dc", "dg", "s"})) continue;
        if (touches(other, girder.node_i))
            sill_end_side(girder.node_i, k, end_i, angle, p.x_i, p.y_i);
        if (touches(other, girder.node_j))
            sill_end_side(girder.node_j, k, end_j, angle, p.x_j, p.y_j);
    }
    for (int k : m_doc.m_member.indices()) {
        const member_data& other = m_doc.m_member[k];
        if (k == member || is_vertical_member(other)) continue;
        if (starts_with_any(other.symbol, {"dc", "dg"})) continue;
        if (touches(other, girder.node_i)) sill_cross_kind(k, end_i.side, end_i.kind, angle);
        if (touches(other, girder.node_j)) sill_cross_kind(k, end_j.side, end_j.kind, angle);
    }
}

void dxf_section_drawing::sill_end_side(int node_number, int crossing, girder_end& end,
                                        double girder_angle, double node_x, double node_y) const {
    if (!m_doc.m_member.valid(crossing)) return;
    const member_data& k = m_doc.m_member[crossing];
    const plan_ends p = plan_coordinates(m_doc, crossing);
    const double half = 500 * section_entry(m_doc.find_section(k.symbol)).width();
    const bool far_is_j = k.node_i == node_number;
    const double far_x = far_is_j ? p.x_j : p.x_i, far_y = far_is_j ? p.y_j : p.y_i;
    bool edge_1_side = false;
    if (girder_angle == 0) {
        if (k.plan_angle == 0) return;
        edge_1_side = node_y > far_y;
    } else {
        if (k.plan_angle == 90) return;
        edge_1_side = far_x > node_x;
    }
    if (edge_1_side) {
        end.side |= 1;
        end.half_a = half;
    } else {
        end.side |= 2;
        end.half_b = half;
    }
}

void dxf_section_drawing::sill_cross_kind(int member, int side, int& kind,
                                          double girder_angle) const {
    if (!m_doc.m_member.valid(member)) return;
    const member_data& k = m_doc.m_member[member];
    if (k.plan_angle != girder_angle) return;
    const bool s_member = starts_with(k.symbol, "s");
    if (s_member && side == 0) kind = 2;
    if (!s_member) kind = 1;
}

// Each end is extended, stopped at a crossing member's face or left running on, by what
// sill_joint_sides found there; an end that nothing meets is closed.
void dxf_section_drawing::draw_foundation_girder_ends(member_drawing& m) {
    const double hw = 500 * m.section.width();
    m.default_edges(hw);
    girder_end ends[2];
    sill_joint_sides(m_member, ends[0], ends[1]);
    for (int end = 0; end < 2; ++end) {
        const dxf_point u = end == 0 ? m.u() : -1.0 * m.u();
        const girder_end& e = ends[end];
        dxf_point& a = m.edge_1(end);
        dxf_point& b = m.edge_2(end);
        bool closed = false;
        if (e.kind == 0) {
            switch (e.side) {
            case 0: a = a - hw * u, b = b - hw * u, closed = true; break;
            case 1: a = a + e.half_a * u, b = b - e.half_a * u; break;
            case 2: a = a - e.half_b * u, b = b + e.half_b * u; break;
            case 3: a = a + e.half_a * u, b = b + e.half_b * u; break;
            default: break;
            }
        } else if (e.kind == 1) {
            if (e.side & 1) a = a + e.half_a * u;
            if (e.side & 2) b = b + e.half_b * u;
        } else if (e.kind == 2 && e.side == 0) {
            closed = true;
        }
        if (closed) write_end_line(m, a, b, m.line_type);
    }
}

// ---- beams in elevations -------------------------------------------------------------------

void dxf_section_drawing::draw_beam_in_elevation(member_drawing& m, int sheet, int projection) {
    const double d = 1000 * m.section.depth();
    m.tier_size = d;
    if (starts_with(m.member.symbol, "dodai")) {
        draw_dodai_beam(m, sheet, projection);
        return;
    }
    m.label_from = m.p_i;
    m.label_to = m.p_j;
    if (m.a == 0 || m.a == 180) {
        const double c = cos_deg(m.a);
        m.b_i = {m.p_i.x + (end_allowance(m, 0, projection) / 2) * c, m.p_i.y};
        m.b_j = {m.p_j.x - (end_allowance(m, 1, projection) / 2) * c, m.p_j.y};
        m.a_i = {m.b_i.x, m.p_i.y - d};
        m.a_j = {m.b_j.x, m.p_j.y - d};
        for (int end = 0; end < 2; ++end) draw_level_beam_end(m, end, sheet, projection);
    } else {
        m.b_i = m.p_i;
        m.b_j = m.p_j;
        m.a_i = m.p_i + d * m.n_right();
        m.a_j = m.p_j + d * m.n_right();
        for (int end = 0; end < 2; ++end) draw_inclined_beam_end(m, end, sheet, projection);
    }
}

// The width of the column at a beam end (mm), by projection.
double dxf_section_drawing::end_allowance(const member_drawing& m, int end, int projection) const {
    const node_data& node = node_record(m_doc, end == 0 ? m.member.node_i : m.member.node_j);
    if (projection == 1) return node.width_y;
    if (projection == 4 && !starts_with(m.member.symbol, "dodai")) return node.column_size;
    return node.width_x;
}

void dxf_section_drawing::draw_dodai_beam(member_drawing& m, int sheet, int projection) {
    const double d = 1000 * m.section.depth();
    const double e_i = end_allowance(m, 0, projection), e_j = end_allowance(m, 1, projection);
    const double c = cos_deg(m.a);
    if (m_options.m_dodai) {
        // The sill hangs below the node line and runs to the outer column faces.
        const double drop = d * sin_deg(m.a_norm - 90);
        const double side = d * cos_deg(m.a_norm + 90);
        m.a_i = {m.p_i.x, m.p_i.y + drop};
        m.a_j = {m.p_j.x, m.p_j.y + drop};
        m.b_i = m.p_i;
        m.b_j = m.p_j;
        if (continuity().is_free_on_sheet(m_member, 0, sheet, projection)) {
            m.a_i.x = m.p_i.x + side - (e_i / 2) * c;
            m.b_i.x = m.p_i.x - (e_i / 2) * c;
            write_end_line(m, m.a_i, m.b_i, 1);
        }
        if (continuity().is_free_on_sheet(m_member, 1, sheet, projection)) {
            m.a_j.x = m.p_j.x + side + (e_j / 2) * c;
            m.b_j.x = m.p_j.x + (e_j / 2) * c;
            write_end_line(m, m.a_j, m.b_j, 1);
        }
        m.label_from = m.p_i;
        m.label_to = m.p_j;
        return;
    }
    // The sill sits above the node line between the column faces.
    const dxf_point up = d * direction(m.a_norm + 90);
    m.a_i = {m.p_i.x + up.x + (e_i / 2) * c, m.p_i.y + up.y};
    m.a_j = {m.p_j.x + up.x - (e_j / 2) * c, m.p_j.y + up.y};
    m.b_i = {m.p_i.x + (e_i / 2) * c, m.p_i.y};
    m.b_j = {m.p_j.x - (e_j / 2) * c, m.p_j.y};
    m.label_from = m.a_i;
    m.label_to = m.a_j;
}

// A level beam end: past the far column face when the beam carries on in line, to the far
// face when the end is free, at the node when it meets a beam that does not carry on, or at
// or short of the near face when the end is pinned (second end code 1).
void dxf_section_drawing::draw_level_beam_end(member_drawing& m, int end, int sheet,
                                              int projection) {
    const dxf_point p = m.end_point(end);
    const int code = m.member.end_code[3 * end + 1];
    const double half = end_allowance(m, end, projection) / 2;
    const double along = (end == 0 ? 1 : -1) * cos_deg(m.a);
    dxf_point& a = m.edge_1(end);
    dxf_point& b = m.edge_2(end);
    auto move_to = [&](double x) { a.x = b.x = x; };
    if (code == 0) {
        move_to(p.x);
        bool closed = false;
        if (continuity().continues_in_line(m_member, end, 0, sheet, projection)) {
            move_to(p.x - (half + 150) * along);
            closed = true;
        } else if (continuity().is_free_on_sheet(m_member, end, sheet, projection)) {
            move_to(p.x - half * along);
            closed = true;
        }
        if (closed && !m.sill) m_writer.write_line(m.layer, 1, m.colour, a.x, a.x, a.y, p.y);
    } else if (code == 1 && continuity().continues_in_line(m_member, end, 1, sheet, projection)) {
        move_to(p.x + (half + 150) * along);
    }
}

// An inclined beam end: cut square to the beam past the column, or plumb at its face.
void dxf_section_drawing::draw_inclined_beam_end(member_drawing& m, int end, int sheet,
                                                 int projection) {
    const dxf_point p = m.end_point(end);
    const int code = m.member.end_code[3 * end + 1];
    const double d = 1000 * m.section.depth();
    const double cos_a = cos_deg(m.a);
    const double plumb_depth = d / cos_a;
    const double half = (end_allowance(m, end, projection) / 2) / cos_a;
    const double t = std::atan2(m.p_j.y - m.p_i.y, m.p_j.x - m.p_i.x) * radians_to_degrees;
    const dxf_point v = (end == 0 ? 1.0 : -1.0) * direction(t);
    const dxf_point w = d * direction(m.a - 90);
    const dxf_point plumb{0, plumb_depth};
    dxf_point& a = m.edge_1(end);
    dxf_point& b = m.edge_2(end);
    if (code == 0) {
        if (continuity().continues_in_line(m_member, end, 0, sheet, projection)) {
            b = p - (half + 150) * v;
            a = b + w;
        } else if (continuity().is_free_on_sheet(m_member, end, sheet, projection)) {
            b = p - half * v;
            a = b - plumb;
        } else {
            return;
        }
        if (!m.sill) write_end_line(m, a, b, 1);
    } else if (code == 1) {
        if (continuity().continues_in_line(m_member, end, 1, sheet, projection)) {
            b = b + (half + 150) * v;
            a = b + w;
        } else {
            b = b + half * v;
            a = b - plumb;
        }
    }
}
