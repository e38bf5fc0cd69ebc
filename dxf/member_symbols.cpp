// Member symbols of the section drawing: every member of a sheet drawn as the outline of its
// section in the sheet's plane (two edges, closing lines, dotted tier lines of built-up
// members) with its size label beside it.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/member_drawing.h"
#include "model/document.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

bool is_sill_symbol(const std::string& symbol) { return starts_with_any(symbol, {"dg", "dc"}); }

// A material name as analysis files may quote it: less its first and last character when
// they enclose it (quotes or brackets), whole otherwise.
std::string inner_text(const std::string& name) {
    static const std::pair<std::string_view, std::string_view> enclosing[] = {
        {"\"", "\""}, {"'", "'"},   {"(", ")"},   {"[", "]"},   {"{", "}"},
        {"（", "）"}, {"［", "］"}, {"「", "」"}, {"【", "】"},
    };
    for (const auto& [open, close] : enclosing) {
        if (name.size() >= open.size() + close.size() && starts_with(name, open) &&
            name.compare(name.size() - close.size(), close.size(), close) == 0)
            return name.substr(open.size(), name.size() - open.size() - close.size());
    }
    return name;
}

const property_row& material_row(const CveskplotDoc& doc, int number) {
    static const property_row none;
    const int index = doc.find_material(number);
    if (!doc.m_material.holds(index)) return none;
    return doc.m_material[index];
}

// Layer and colour by the symbol's kind: braces and floor members 7/6, columns 2/3.
void set_style(const std::string& symbol, int& layer, int& colour) {
    layer = 3;
    colour = 3;
    for (const char* part : {"sr", "sbr", "sgr", "mbr", "mhr", "sb", "yb", "sa"}) {
        if (contains(symbol, part)) layer = 7, colour = 6;
    }
    if (contains(symbol, "br")) layer = 7, colour = 6;
    if (contains(symbol, "c")) layer = 2, colour = 3;
}

std::string decorated_label(const std::string& symbol, const std::string& label,
                            const std::string& material) {
    if (contains(symbol, "FG")) return symbol;
    if (starts_with_any(symbol, {"hg", "hc", "hb"})) return material + label;
    if (starts_with(symbol, "mh")) return "(" + material + label + ")";
    if (starts_with_any(symbol, {"mc", "mg", "mt", "mbr", "mr"})) return "(" + label + ")";
    return label;
}

double normalised_angle(double a) {
    if (nearly_equal(a, 180, 0.1)) return 0;
    if (nearly_equal(a, 270, 0.1)) return 90;
    return a;
}

// The tier count of a built-up member's material: "2段" to "6段" after at least one other
// character of the name; each mark counts on its own.
std::vector<int> tier_counts(const std::string& material_name) {
    std::vector<int> counts;
    for (int n = 2; n <= 6; ++n) {
        const std::size_t at = material_name.find(std::to_string(n) + "段");
        if (at != std::string::npos && at > 0) counts.push_back(n);
    }
    return counts;
}

}  // namespace

bool is_vertical_member(const member_data& member) { return member.slope == 90; }

const node_data& node_record(const CveskplotDoc& doc, int number) {
    static const node_data none;
    const int index = doc.find_node(number);
    if (!doc.m_node.holds(index)) return none;
    return doc.m_node[index];
}

const section_data& dxf_section_drawing::section_entry(int section) const {
    static const section_data none;
    if (!in_range(m_doc.m_section.entries(), section)) return none;
    return m_doc.m_section[section];
}

void dxf_section_drawing::write_end_line(const member_drawing& m, dxf_point a, dxf_point b,
                                         int line_type) {
    m_writer.write_line(m.layer, line_type, m.colour, a.x, b.x, a.y, b.y);
}

void dxf_section_drawing::draw_member(int sheet, int projection, int section, double x_i,
                                      double x_j, double y_i, double y_j) {
    if (!m_doc.m_member.holds(m_member)) return;
    const member_data& member = m_doc.m_member[m_member];
    const std::string& symbol = member.symbol;
    if (starts_with_any(symbol, {"sr", "sgr", "gbr", "sb", "yb", "sa"}) ||
        starts_with_any(symbol, {"s1", "s2", "s3", "s4"})) {
        return;
    }
    // A member seen end-on (a column on a plan, however nearly plumb) is a point on the
    // sheet: nothing to draw.
    if (nearly_equal(x_i, x_j, 1.0) && nearly_equal(y_i, y_j, 1.0)) return;
    if (projection == 3 && is_vertical_member(member)) return;
    if (projection == 4) m_doc.set_node_column_sizes(sheet);

    const section_data& entry = section_entry(section);
    member_drawing m(member, entry);
    m.p_i = {x_i, y_i};
    m.p_j = {x_j, y_j};
    m.sill = is_sill_symbol(symbol);
    set_style(symbol, m.layer, m.colour);
    m.label = decorated_label(symbol, section_label(symbol, entry.width(), entry.depth()),
                              inner_text(material_row(m_doc, member.material).name));
    m.a = Cdxf_writer::segment_angle(x_i, y_i, x_j, y_j);
    m.a_norm = normalised_angle(m.a);

    if ((is_vertical_member(member) || nearly_equal(m.a_norm, 90, 0.1)) && projection != 3) {
        draw_column_in_elevation(m, sheet, projection);
    } else if (starts_with_any(symbol, {"br", "mr", "gr", "mhr"}) || projection == 3) {
        draw_plan_or_brace(m, projection);
    } else {
        draw_beam_in_elevation(m, sheet, projection);
    }
    finish_member(m, projection);
}

void dxf_section_drawing::draw_column_in_elevation(member_drawing& m, int sheet, int projection) {
    const section_data& s = m.section;
    const double size = projection == 1 ? (s.depth() != 0 ? s.depth() : s.width()) : s.width();
    const double hw = 500 * size;
    m.tier_size = hw;
    m.a_i = {m.p_i.x - hw, m.p_i.y};
    m.a_j = {m.p_j.x - hw, m.p_j.y};
    m.b_i = {m.p_i.x + hw, m.p_i.y};
    m.b_j = {m.p_j.x + hw, m.p_j.y};
    m.label_from = m.a_i;
    m.label_to = m.a_j;

    const int top = m.p_i.y > m.p_j.y ? 0 : 1;
    const int* codes = m.member.end_code + 3 * top;
    const int top_node = top == 0 ? m.member.node_i : m.member.node_j;
    if (codes[1] > 0 && codes[2] > 0) {
        // The column stops under the beams of its top node.
        const node_data& node = node_record(m_doc, top_node);
        const double c = node.beam_depth;
        const double t = projection == 1   ? node.beam_angle_y
                         : projection == 2 ? node.beam_angle_x
                         : projection == 4
                             ? m_doc.node_brace_angle(sheet, m_doc.find_node(top_node))
                             : 0.0;
        const double rise = t == 0 ? 0 : tan_deg(t) * hw;
        const double y_top = m.end_point(top).y;
        m.edge_1(top).y = y_top - (c + rise);
        m.edge_2(top).y = y_top - (c - rise);
        if (!m.sill) write_end_line(m, m.edge_1(top), m.edge_2(top), 1);
    }
    if (m.sill) return;
    for (int end = 0; end < 2; ++end) {
        const int number = end == 0 ? m.member.node_i : m.member.node_j;
        if (m_doc.find_support(1, number) > 0) write_end_line(m, m.edge_1(end), m.edge_2(end), 1);
    }
}

void dxf_section_drawing::draw_plan_or_brace(member_drawing& m, int projection) {
    const section_data& s = m.section;
    double size = s.depth(), e_i = 0, e_j = 0;
    const node_data& node_i = node_record(m_doc, m.member.node_i);
    const node_data& node_j = node_record(m_doc, m.member.node_j);
    if (projection == 1) {
        e_i = node_i.width_y, e_j = node_j.width_y;
    } else if (projection == 2) {
        e_i = node_i.width_x, e_j = node_j.width_x;
    } else if (projection == 3) {
        size = s.width();
    } else {
        size = std::max(s.width(), s.depth());
        e_i = node_i.width_x, e_j = node_j.width_x;
    }
    const double hw = 500 * size;
    m.tier_size = hw;
    m.default_edges(hw);

    if (projection != 3) {
        if (m.a == 0 || m.a == 180) {
            // A level girt or brace stops at the column faces.
            const double c = cos_deg(m.a);
            m.a_i = {m.p_i.x + (e_i / 2) * c, m.p_i.y - hw};
            m.a_j = {m.p_j.x - (e_j / 2) * c, m.p_j.y - hw};
            m.b_i = {m.a_i.x, m.p_i.y + hw};
            m.b_j = {m.a_j.x, m.p_j.y + hw};
        }
    } else {
        const double mm = 1000 * s.depth();
        if (s.width() == s.depth() && (mm == 105 || mm == 120)) {
            m.line_type = 3, m.colour = 2;
            if (starts_with(m.member.symbol, "dodai")) m.line_type = 1, m.colour = 3;
        }
        if (contains(m.member.symbol, "FG")) {
            draw_foundation_girder_ends(m);
        } else {
            pull_back_plan_ends(m);
        }
    }
    if (!m.sill) {
        for (int end = 0; end < 2; ++end) {
            if (m.restrained(end)) write_end_line(m, m.edge_1(end), m.edge_2(end), m.line_type);
        }
    }
    m.label_from = m.b_i;
    m.label_to = m.b_j;
}

// Restrained ends of a plan member stop 160 mm short of the node; an inclined member is then
// cut square to X or Y at that distance, as its joint angle code says.
void dxf_section_drawing::pull_back_plan_ends(member_drawing& m) {
    const dxf_point along = direction(m.a);
    m.a_i = m.a_i + (160.0 * m.restrained(0)) * along;
    m.b_i = m.b_i + (160.0 * m.restrained(0)) * along;
    m.a_j = m.a_j - (160.0 * m.restrained(1)) * along;
    m.b_j = m.b_j - (160.0 * m.restrained(1)) * along;
    if (m.a == 0 || m.a == 90 || m.a == 180 || m.a == 270) return;
    for (int end = 0; end < 2; ++end) {
        const dxf_point here = m.end_point(end), there = m.end_point(1 - end);
        const int code = m.member.joint_angle[end];
        dxf_point from, to;
        if (code == 2) {
            const double c = here.y + (here.y > there.y ? -160 : 160);
            from = {0, c}, to = {100, c};
        } else if (code == 1) {
            const double c = here.x + (here.x > there.x ? -160 : 160);
            from = {c, 0}, to = {c, 100};
        } else {
            continue;
        }
        const dxf_point edge_1 = Cdxf_writer::intersect_lines(m.a_i.x, m.a_i.y, m.a_j.x, m.a_j.y,
                                                              from.x, from.y, to.x, to.y);
        const dxf_point edge_2 = Cdxf_writer::intersect_lines(m.b_i.x, m.b_i.y, m.b_j.x, m.b_j.y,
                                                              from.x, from.y, to.x, to.y);
        m.edge_1(end) = edge_1;
        m.edge_2(end) = edge_2;
    }
}

void dxf_section_drawing::draw_tiers(const member_drawing& m) {
    const section_data& s = m.section;
    const std::string& name = material_row(m_doc, s.material).name;
    const bool x_from_edge_1 = m.a_i.x > m.b_i.x, y_from_edge_1 = m.a_i.y > m.b_i.y;
    const double x_i = x_from_edge_1 ? m.a_i.x : m.b_i.x, x_j = x_from_edge_1 ? m.a_j.x : m.b_j.x;
    const double y_i = y_from_edge_1 ? m.a_i.y : m.b_i.y, y_j = y_from_edge_1 ? m.a_j.y : m.b_j.y;
    for (int n : tier_counts(name)) {
        const double dx = std::fabs(m.a_i.x - m.b_i.x) / n, dy = std::fabs(m.a_i.y - m.b_i.y) / n;
        for (int k = 1; k < n; ++k) {
            m_writer.write_line(m.layer, 3, m.colour, x_i - k * dx, x_j - k * dx, y_i - k * dy,
                                y_j - k * dy);
        }
    }
}

void dxf_section_drawing::finish_member(member_drawing& m, int projection) {
    if (m.sill) return;
    write_end_line(m, m.a_i, m.a_j, m.line_type);
    write_end_line(m, m.b_i, m.b_j, m.line_type);
    const bool tiered = contains(m.member.symbol, "c") ? m.tier_size > 105 : projection != 3;
    if (tiered) draw_tiers(m);
    if (!m_options.m_dan) {
        m_writer.write_segment_label(m.label, m.label_from.x, m.label_from.y, m.label_to.x,
                                     m.label_to.y);
        return;
    }
    double angle = Cdxf_writer::segment_angle(m.p_i.x, m.p_i.y, m.p_j.x, m.p_j.y);
    if (angle == 180) angle = 0;
    if (angle == 270) angle = 90;
    m_section_labels.push_back({(m.label_from.x + m.label_to.x) / 2,
                                (m.label_from.y + m.label_to.y) / 2, angle, m.label,
                                m.member.label_group});
}
