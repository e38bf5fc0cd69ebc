// One sheet of the section drawing: its members as section outlines with their labels, the
// sections of the beams that cross an elevation, the columns and brace feet of a plan, the
// wall panels with their multipliers, then the grid, the name and the title.
#include <algorithm>
#include <cmath>
#include <set>

#include "dxf/dxf_geometry.h"
#include "dxf/section_drawing.h"
#include "model/document.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

// Truncated millimetres of a size in metres.
int whole_millimetres(double metres) { return static_cast<int>(std::trunc(1000 * metres)); }

bool is_brace_symbol(const std::string& symbol) {
    return starts_with_any(symbol, {"br", "mr", "gr", "mhr"});
}

// The multiplier text of a wall: the third and fourth characters of its spec text, as tenths.
std::string wall_multiplier_text(const std::string& spec) {
    const std::string digits = spec.size() > 2 ? spec.substr(2, 2) : "";
    if (digits == "Hi") return "Hi";
    return strprintf("%1.1f", to_double(digits) / 10);
}

}  // namespace

void dxf_section_drawing::draw_sheet(int projection, int index, double angle) {
    if (projection < 1 || projection > 4) return;
    dxf_sheet sheet = begin_sheet(projection, index, angle);
    m_section_labels.clear();
    for_each_member(sheet, [&](int member, const dxf_member_ends& e) {
        m_member = member;
        draw_member(index, projection, m_doc.find_section(m_doc.m_member[member].symbol), e.x1,
                    e.x2, e.y1, e.y2);
    });
    if (m_options.m_dan) draw_grouped_labels();
    draw_node_marks(sheet);
    if (m_sheet_kind != 3) draw_walls(sheet);
    const char* title = projection == 3 ? "伏図　1/100" : "通り軸組図　1/100";
    finish_sheet(sheet, sheet.name + title, 4250);
}

// Labels of equal keys are written once, at the centre of their points with the text and
// angle of the last of them. Key 0 (no group given) leaves each label on its own.
void dxf_section_drawing::draw_grouped_labels() {
    sort_label_table();
    const std::vector<section_label_entry>& labels = m_section_labels;
    std::size_t first = 0;
    while (first < labels.size()) {
        std::size_t last = first;
        while (labels[first].key != 0 && last + 1 < labels.size() &&
               labels[last + 1].key == labels[first].key) {
            ++last;
        }
        double min_x = labels[first].x, max_x = min_x, min_y = labels[first].y, max_y = min_y;
        for (std::size_t k = first; k <= last; ++k) {
            min_x = std::min(min_x, labels[k].x), max_x = std::max(max_x, labels[k].x);
            min_y = std::min(min_y, labels[k].y), max_y = std::max(max_y, labels[k].y);
        }
        m_writer.write_point_label(labels[last].text, labels[last].angle, (min_x + max_x) / 2,
                                   (min_y + max_y) / 2);
        first = last + 1;
    }
}

// ---- node marks ----------------------------------------------------------------------------

void dxf_section_drawing::draw_node_marks(dxf_sheet& sheet) {
    const std::set<int> supported =
        sheet.projection == 3 ? m_doc.long_term_supported_nodes() : std::set<int>{};
    for (int n : m_doc.m_node.indices()) {
        if (!node_on_sheet(sheet, n)) continue;
        if (sheet.projection == 3) {
            draw_plan_column(sheet, n);
            if (supported.count(m_doc.m_node[n].number)) draw_brace_feet(n);
        } else {
            draw_crossing_beam(sheet, n);
        }
    }
}

// The section of the beams that cross an elevation at a node hangs below it; where a beam
// is rigidly joined (code 1) its position joins the dimension chain.
void dxf_section_drawing::draw_crossing_beam(dxf_sheet& sheet, int node_index) {
    node_data& node = m_doc.m_node[node_index];
    double width = 0, depth = 0;
    int code = 0;
    if (sheet.projection == 1) {
        width = node.x_beam_width, depth = node.x_beam_depth, code = node.x_beam_state;
    } else if (sheet.projection == 2) {
        width = node.y_beam_width, depth = node.y_beam_depth, code = node.y_beam_state;
    } else {
        m_doc.node_cut_sections(sheet.index, node_index, width, depth, code);
    }
    if (code == 0) return;
    const dxf_point p = node_point(sheet, node_index);
    draw_column_box(1, code, p.x, p.y, width, depth, 0);
    if (code == 1) {
        sheet.positions.push_back(p.x);
        sheet.on_grid.push_back(0);
    }
}

// The direction of the last member joined rigidly (second end code 0) at the node that is
// neither vertical nor a column, in plan; 0 when there is none.
double dxf_section_drawing::plan_rotation(int node_index) {
    const int number = m_doc.m_node[node_index].number;
    double rotation = 0;
    for (int k : members_at(number)) {
        const member_data& m = m_doc.m_member[k];
        if (is_vertical_member(m) || contains(m.symbol, "c")) continue;
        if ((m.node_i == number && m.end_code[1] == 0) ||
            (m.node_j == number && m.end_code[4] == 0)) {
            double h_i = 0, h_j = 0, v_i = 0, v_j = 0, d_i = 0, d_j = 0;
            m_doc.get_member_plane_coords(h_i, h_j, v_i, v_j, d_i, d_j, k, 2);
            rotation = Cdxf_writer::segment_angle(1000 * h_i, 1000 * v_i, 1000 * h_j, 1000 * v_j);
        }
    }
    return rotation;
}

// A column ending at the node from below: its box (or circle) with a small centre circle
// and, with m_cdraw, its size unless it is the usual one; else a column rising from the
// node: its dotted box.
void dxf_section_drawing::draw_plan_column(const dxf_sheet& sheet, int node_index) {
    const node_data& node = m_doc.m_node[node_index];
    if (!node.column_ends_here && !node.column_starts_here) return;
    const dxf_point p = node_point(sheet, node_index);
    const double rotation = plan_rotation(node_index);
    if (!node.column_ends_here) {
        draw_column_box(2, 4, p.x, p.y, node.column_width, node.column_depth, rotation);
        return;
    }
    const int shape = node.top_column_shape;
    if (shape == 1 || shape == 4) {
        draw_column_box(2, 3, p.x, p.y, node.column_width, node.column_depth, rotation);
    } else if (shape == 2 || shape == 3) {
        m_writer.write_circle(static_cast<int>(std::trunc(node.top_column_width * 1000 * 0.5)), 2,
                              4, p.x, p.y);
    }
    m_writer.write_circle(125, 13, 7, p.x, p.y);
    if (!m_options.m_cdraw) return;
    const int w = whole_millimetres(node.top_column_width);
    const int d = whole_millimetres(node.top_column_depth);
    if (w == m_options.m_c_bd && d == m_options.m_c_bd) return;
    const std::string text =
        w == d ? strprintf("%d", d) + "角"
               : column_section_label(node.top_column_width, node.top_column_depth);
    m_writer.write_text(text, 280, 0, 1, p.x + 2 * w, p.y + 50, 45);
}

// A brace rising from a supported node gets a circle halfway along it in plan: radius 300
// on layer 160 from its end I, 350 on layer 170 from its end J.
void dxf_section_drawing::draw_brace_feet(int node_index) {
    const node_data& node = m_doc.m_node[node_index];
    for (int k : members_at(node.number)) {
        const member_data& m = m_doc.m_member[k];
        if (!is_brace_symbol(m.symbol)) continue;
        const bool from_i = m.node_i == node.number;
        const int other_number = from_i ? m.node_j : m.node_i;
        const int other_index = m_doc.find_node(other_number);
        if (!m_doc.m_node.holds(other_index)) continue;
        const node_data& other = m_doc.m_node[other_index];
        if (!(other.coord[2] > node.coord[2])) continue;
        const double x = (node.coord[0] + other.coord[0]) / 2 * 1000 + m_origin_x;
        const double y = (node.coord[1] + other.coord[1]) / 2 * 1000;
        if (from_i) {
            m_writer.write_circle(300, 160, 7, x, y);
        } else {
            m_writer.write_circle(350, 170, 7, x, y);
        }
    }
}

const std::vector<int>& dxf_section_drawing::members_at(int node_number) {
    return continuity().members_at_node(node_number);
}

const member_end_continuity& dxf_section_drawing::continuity() {
    if (!m_continuity) m_continuity.emplace(m_doc);
    return *m_continuity;
}

// ---- walls ---------------------------------------------------------------------------------

// A wall panel's two diagonals, pulled inside the members that frame it: lines for the
// "ew" specifications of 1.5 to 4.0, a hatch for the others, and the multiplier at the
// middle of the first diagonal.
void dxf_section_drawing::draw_walls(const dxf_sheet& sheet) {
    for (int w : m_doc.m_wall.indices()) {
        if (!wall_on_sheet(sheet, w)) continue;
        const wall_data& wall = m_doc.m_wall[w];
        double h[4] = {}, v[4] = {}, d[4] = {};
        m_doc.get_wall_sheet_coords(h, v, d, w, sheet.projection, sheet.index);
        dxf_point corner[4];
        for (int c = 0; c < 4; ++c) corner[c] = {sheet_x(sheet, h[c], d[c]), 1000 * v[c]};
        // the lower pair and the upper pair, each left to right as corners 1 and 2 run
        const bool one_two_low = corner[2].y > corner[0].y;
        const bool in_order = corner[0].x < corner[1].x;
        const int low[2] = {one_two_low ? 0 : 2, one_two_low ? 1 : 3};
        const int high[2] = {one_two_low ? 2 : 0, one_two_low ? 3 : 1};
        const int l1 = in_order ? low[0] : low[1], l2 = in_order ? low[1] : low[0];
        const int u1 = in_order ? high[0] : high[1], u2 = in_order ? high[1] : high[0];
        const wall_panel_sizes s = node_half_sizes(
            sheet.projection, wall.corner[l1], wall.corner[l2], wall.corner[u1], wall.corner[u2]);
        const dxf_point a_from{corner[l1].x + s.side_ac, corner[l1].y};
        const dxf_point a_to{corner[u2].x - s.side_bd, corner[u2].y - s.depth_d};
        const dxf_point b_from{corner[l2].x - s.side_bd, corner[l2].y};
        const dxf_point b_to{corner[u1].x + s.side_ac, corner[u1].y - s.depth_c};
        if (starts_with_any(wall.spec, {"ew40", "ew30", "ew20", "ew15"})) {
            m_writer.write_line(7, 1, 2, a_from.x, a_to.x, a_from.y, a_to.y);
            m_writer.write_line(7, 1, 2, b_from.x, b_to.x, b_from.y, b_to.y);
        } else {
            draw_wall_hatch(b_from, a_from, b_to, a_to);
        }
        m_writer.write_text(wall_multiplier_text(wall.spec), m_label_height, m_label_height, 5,
                            (a_from.x + a_to.x) / 2, (a_from.y + a_to.y) / 2, 0);
    }
}
