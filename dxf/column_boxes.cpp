// Column boxes of the plans, the sizes of the frame members around a wall panel (so that the
// wall's lines stop at the members' faces) and the 45-degree hatch of wall panels.
#include <cmath>

#include "dxf/dxf_geometry.h"
#include "dxf/section_drawing.h"
#include "model/document.h"

using namespace dxf_geometry;

namespace {

struct box_style {
    int layer, line_type, outline_colour, diagonal_colour;
};

box_style box_style_of(int kind) {
    switch (kind) {
    case 1: return {8, 1, 6, 6};
    case 3: return {2, 1, 4, 0};
    case 4: return {2, 3, 2, 2};
    default: return {8, 3, 6, 6};
    }
}

bool on_axis(double angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

}  // namespace

void dxf_section_drawing::draw_column_box(int type, int kind, double x, double y, double width,
                                          double depth, double angle) {
    const double hx = 500 * width;
    double left = x - hx, right = x + hx, bottom = 0, top = 0;
    if (type == 1) {
        bottom = y - 1000 * depth;
        top = y;
    } else if (type == 2) {
        bottom = y - 500 * depth;
        top = y + 500 * depth;
    } else {
        left = right = bottom = top = y;
    }
    dxf_point top_left{left, top}, top_right{right, top};
    dxf_point bottom_left{left, bottom}, bottom_right{right, bottom};
    if (!on_axis(angle)) {
        const double c = cos_deg(angle), s = sin_deg(angle);
        for (dxf_point* p : {&top_left, &top_right, &bottom_left, &bottom_right}) {
            const double dx = p->x - x, dy = p->y - y;
            *p = {x + dx * c - dy * s, y + dx * s + dy * c};
        }
    }
    const box_style st = box_style_of(kind);
    auto edge = [&](dxf_point a, dxf_point b, int colour) {
        m_writer.write_line(st.layer, st.line_type, colour, a.x, b.x, a.y, b.y);
    };
    edge(top_left, top_right, st.outline_colour);
    edge(bottom_left, bottom_right, st.outline_colour);
    edge(top_left, bottom_left, st.outline_colour);
    edge(top_right, bottom_right, st.outline_colour);
    edge(top_left, bottom_right, st.diagonal_colour);
    edge(top_right, bottom_left, st.diagonal_colour);
}

namespace {

// Run and rise of a node in the panel's plane.
struct run_rise {
    double run = 0, rise = 0;
};

run_rise panel_coordinates(const CveskplotDoc& doc, int projection, int node_number) {
    const double x = doc.node_coordinate(1, node_number);
    const double y = doc.node_coordinate(2, node_number);
    const double z = doc.node_coordinate(3, node_number);
    switch (projection) {
    case 1: return {y, z};
    case 2: return {x, z};
    case 4: return {std::sqrt(x * x + y * y), z};
    default: return {x, y};
    }
}

}  // namespace

wall_panel_sizes dxf_section_drawing::node_half_sizes(int projection, int node_a, int node_b,
                                                      int node_c, int node_d) const {
    auto section_of = [this](int member) -> const section_data& {
        return section_entry(member ? m_doc.find_section(m_doc.m_member[member].symbol) : 0);
    };
    auto side_size = [&](int from, int to) {
        const int member = m_doc.nodes_connected(from, to);
        if (member == 0) return 0.0;
        const section_data& s = section_of(member);
        return 1000 * (projection == 1 ? s.depth() : s.width()) / 2;
    };
    wall_panel_sizes sizes;
    sizes.side_bd = side_size(node_b, node_d);
    sizes.side_ac = side_size(node_a, node_c);

    const int top = m_doc.nodes_connected(node_c, node_d);
    if (top == 0) return sizes;
    const double h = section_of(top).depth();
    const run_rise c = panel_coordinates(m_doc, projection, node_c);
    const run_rise d = panel_coordinates(m_doc, projection, node_d);
    double k = 1, s = 0;
    const double run = d.run - c.run, rise = d.rise - c.rise;
    // A plumb member (no run) is measured as a level one: its slope has no finite value.
    if (!nearly_equal(c.rise, d.rise, 0.001) && run != 0) {
        k = std::sqrt(run * run + rise * rise) / run;
        s = rise / run;
    }
    sizes.depth_c = 1000 * h * k - sizes.side_ac * s;
    sizes.depth_d = 1000 * h * k + sizes.side_bd * s;
    return sizes;
}

void dxf_section_drawing::draw_wall_hatch(dxf_point p1, dxf_point p2, dxf_point p3, dxf_point p4) {
    const dxf_point reach_end = Cdxf_writer::intersect_lines(p1.x, p1.y, p1.x - 100, p1.y + 100,
                                                             p3.x, p3.y, p3.x - 100, p3.y - 100);
    const double reach = distance(p1, reach_end);
    if (reach > 10000 || reach <= 200) return;
    auto cut = [](dxf_point q, dxf_point a, dxf_point b) {
        return Cdxf_writer::intersect_lines(q.x, q.y, q.x + 100, q.y + 100, a.x, a.y, b.x, b.y);
    };
    for (double length = 200; length < reach; length += 200) {
        const dxf_point q = p1 + length * direction(135);
        const dxf_point bottom = cut(q, p1, p2), left = cut(q, p3, p2);
        const dxf_point right = cut(q, p1, p4), top = cut(q, p3, p4);
        const dxf_point from = bottom.x > left.x ? bottom : left;
        const dxf_point to = right.y < top.y ? right : top;
        m_writer.write_line(7, 1, 2, from.x, to.x, from.y, to.y);
    }
}
