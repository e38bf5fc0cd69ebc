// The hardware drawing's sheets: posts found by their ends coinciding in plan, stacked posts
// at one point taken together (the foot label of the lowest end below, the head label of
// the highest end above), the walls 300 mm short at both ends, bubbles and the name.
#include "dxf/hardware_drawing.h"

#include <algorithm>
#include <vector>

#include "dxf/dxf_geometry.h"
#include "model/document.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

// A post end: its level and its hardware label.
struct post_end {
    double z = 0;
    std::string label;
};

// Plan points of a member's ends (mm, without the sheet's origin) and their levels (m).
struct plan_member {
    double x_i = 0, x_j = 0, y_i = 0, y_j = 0, z_i = 0, z_j = 0;
    bool is_post() const { return nearly_equal(x_i, x_j, 5) && nearly_equal(y_i, y_j, 5); }
};

plan_member plan_member_of(const CveskplotDoc& doc, int member) {
    plan_member p;
    doc.get_member_sheet_coords(p.x_i, p.x_j, p.y_i, p.y_j, p.z_i, p.z_j, member, 0, 2);
    p.x_i *= 1000, p.x_j *= 1000, p.y_i *= 1000, p.y_j *= 1000;
    return p;
}

std::string hardware_label(const member_data& m, int end) {
    return m.joint_type[end].empty() ? "-" : m.joint_type[end];
}

void add_ends(std::vector<post_end>& ends, const member_data& m, const plan_member& p) {
    ends.push_back({p.z_i, hardware_label(m, 0)});
    ends.push_back({p.z_j, hardware_label(m, 1)});
}

std::string shown_label(std::string label) {
    if (label == "(り×2)") label = "リx2";
    std::erase(label, '(');
    std::erase(label, ')');
    return label;
}

}  // namespace

void dxf_hardware_drawing::draw_hardware_sheet(int index, int family) {
    m_sheet_kind = family == 0 ? 3 : 4;
    dxf_sheet sheet = begin_sheet(3, index, 0);
    draw_posts(sheet);
    draw_hardware_walls(sheet);
    if (sheet.max_x == 0) return;
    draw_plan_grid_bubbles(sheet, sheet.min_y - 2650);
    m_writer.write_text(sheet.name, 2000, 2000, 1, m_origin_x, sheet.min_y - 6000, 0);
    m_writer.write_line(10, 1, 2, m_title_x, sheet.max_x, sheet.min_y - 4000, sheet.min_y - 4000);
    m_origin_x = m_title_x = sheet.max_x + 10000;
}

// A post not yet drawn starts a group, unless it is a sill ("dc", "dg"); every later post at
// its point joins the group whatever its symbol.
void dxf_hardware_drawing::draw_posts(dxf_sheet& sheet) {
    std::vector<int> members;
    std::vector<plan_member> plans;
    for (int k : m_doc.m_member.indices()) {
        if (!member_on_sheet(sheet, k)) continue;
        members.push_back(k);
        plans.push_back(plan_member_of(m_doc, k));
    }
    std::vector<unsigned char> visited(members.size(), 0);
    for (std::size_t a = 0; a < members.size(); ++a) {
        const member_data& post = m_doc.m_member[members[a]];
        const plan_member& p = plans[a];
        if (visited[a] || starts_with_any(post.symbol, {"dc", "dg"}) || !p.is_post()) continue;
        visited[a] = 1;
        std::vector<post_end> ends;
        add_ends(ends, post, p);
        for (std::size_t b = a + 1; b < members.size(); ++b) {
            const plan_member& o = plans[b];
            if (!o.is_post() || !nearly_equal(p.x_i, o.x_i, 5) || !nearly_equal(p.y_i, o.y_i, 5))
                continue;
            visited[b] = 1;
            add_ends(ends, m_doc.m_member[members[b]], o);
        }
        auto by_level = [](const post_end& x, const post_end& y) { return x.z < y.z; };
        const post_end& lowest = *std::min_element(ends.begin(), ends.end(), by_level);
        const post_end& highest = *std::max_element(ends.begin(), ends.end(), by_level);
        const dxf_member_ends at{p.x_i + m_origin_x, p.y_i, p.x_j + m_origin_x, p.y_j};
        take_in_extents(sheet, at);
        draw_hardware_symbol(lowest.label, highest.label, at.x1, at.y1);
    }
}

// Corners 1 and 2 of each wall in plan, joined 300 mm short of both.
void dxf_hardware_drawing::draw_hardware_walls(const dxf_sheet& sheet) {
    for (int w : m_doc.m_wall.indices()) {
        if (!wall_on_sheet(sheet, w)) continue;
        double h[4] = {}, v[4] = {}, d[4] = {};
        m_doc.get_wall_sheet_coords(h, v, d, w, 3, sheet.index);
        const dxf_point c1{1000 * h[0] + m_origin_x, 1000 * v[0]};
        const dxf_point c2{1000 * h[1] + m_origin_x, 1000 * v[1]};
        const dxf_point along = direction(Cdxf_writer::segment_angle_fine(c1.x, c1.y, c2.x, c2.y));
        const dxf_point from = c1 + 300 * along, to = c2 - 300 * along;
        m_writer.write_line(3, 1, 3, from.x, to.x, from.y, to.y);
    }
}

// A 600 mm square; two different labels below and above a middle line, one label alone in
// its middle.
void dxf_hardware_drawing::draw_hardware_symbol(std::string lower, std::string upper, double x,
                                                double y) {
    m_writer.write_line(3, 1, 3, x - 300, x + 300, y + 300, y + 300);
    m_writer.write_line(3, 1, 3, x + 300, x + 300, y + 300, y - 300);
    m_writer.write_line(3, 1, 3, x - 300, x + 300, y - 300, y - 300);
    m_writer.write_line(3, 1, 3, x - 300, x - 300, y + 300, y - 300);
    lower = shown_label(lower);
    upper = shown_label(upper);
    if (lower == upper) {
        m_writer.write_text(lower, 300, 300, 5, x, y, 0);
        return;
    }
    m_writer.write_line(3, 1, 3, x - 300, x + 300, y, y);
    m_writer.write_text(lower, 300, 300, 5, x, y - 150, 0);
    m_writer.write_text(upper, 300, 300, 5, x, y + 150, 0);
}
