// One sheet of the joint drawing: every member as a line (sills dotted, floor members
// left out) with a tick across it 200 mm inside each restrained end, and the joint labels
// of both ends beside it; then the grid, the name and the title.
#include "dxf/dxf_geometry.h"
#include "dxf/joint_drawing.h"
#include "model/document.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

bool all_codes_set(const member_data& m, int end) {
    const int* c = m.end_code + 3 * end;
    return c[0] != 0 && c[1] != 0 && c[2] != 0;
}

bool is_girder_symbol(const std::string& symbol) {
    return starts_with_any(symbol, {"g", "mg", "hg", "mh"});
}

// An end's label: made only when the end has a joint length or a joint code.
std::string end_label(const member_data& m, int end) {
    if (m.joint_length[end] > 0 || !m.joint_type[end].empty())
        return m.make_joint_label(end == 0 ? 11 : 22);
    return "";
}

}  // namespace

void dxf_joint_drawing::draw_sheet(int projection, int index, double angle) {
    if (projection < 1 || projection > 4) return;
    dxf_sheet sheet = begin_sheet(projection, index, angle);
    for_each_member(sheet, [&](int member, const dxf_member_ends& e) {
        draw_joint_member(projection, member, e);
    });
    const char* title = projection == 3 ? "継手伏図　1/100" : "通り継手軸図　1/100";
    finish_sheet(sheet, sheet.name + title, 5750);
}

// A member is labelled on a plan only when no elevation or member-file sheet drawn before
// it in this export has labelled it.
void dxf_joint_drawing::draw_joint_member(int projection, int member, const dxf_member_ends& e) {
    member_data& m = m_doc.m_member[member];
    const std::string symbol = to_lower_ascii(m.symbol);
    dxf_point p_i{e.x1, e.y1}, p_j{e.x2, e.y2};
    if (starts_with_any(symbol, {"dg", "dc"})) {
        m_writer.write_line(10, 3, 7, p_i.x, p_j.x, p_i.y, p_j.y);
    } else if (!starts_with_any(symbol, {"sr", "sb", "yb", "sa", "sgr", "gbr"})) {
        if (!m_options.m_old_joint) draw_end_ticks(m, p_i, p_j);
        m_writer.write_line(10, 1, 7, p_i.x, p_j.x, p_i.y, p_j.y);
    }
    if (projection != 3 || m.joint_labelled) draw_joint_labels(member, p_i.x, p_i.y, p_j.x, p_j.y);
    if (projection != 3) m.joint_labelled = 0;
}

// Each restrained end (all three codes set) moves 200 mm inwards and gets a 200-mm tick
// across the member there.
void dxf_joint_drawing::draw_end_ticks(const member_data& m, dxf_point& p_i, dxf_point& p_j) {
    const double length = distance(p_i, p_j);
    const dxf_point along =
        length == 0 ? dxf_point{} : dxf_point{(p_j.x - p_i.x) / length, (p_j.y - p_i.y) / length};
    const dxf_point across =
        100 * direction(Cdxf_writer::segment_angle(p_i.x, p_i.y, p_j.x, p_j.y) + 90);
    auto tick = [&](dxf_point& end, double sign) {
        end = end + (200 * sign) * along;
        const dxf_point from = end + across, to = end - across;
        m_writer.write_line(10, 1, 7, from.x, to.x, from.y, to.y);
    };
    if (all_codes_set(m, 0)) tick(p_i, 1);
    if (all_codes_set(m, 1)) tick(p_j, -1);
}

void dxf_joint_drawing::draw_joint_labels(int member, double x1, double y1, double x2, double y2) {
    const member_data& m = m_doc.m_member[member];
    const joint_mark_places places = joint_mark_outline(x1, y1, x2, y2);
    const bool i_first = places.order == 1;
    const int first_end = i_first ? 0 : 1, second_end = 1 - first_end;
    const std::string label_a = end_label(m, first_end), label_b = end_label(m, second_end);
    const dxf_point first = i_first ? dxf_point{x1, y1} : dxf_point{x2, y2};
    const dxf_point second = i_first ? dxf_point{x2, y2} : dxf_point{x1, y1};
    const double a = Cdxf_writer::segment_angle(first.x, first.y, second.x, second.y);

    dxf_point at_a = places.first, at_b = places.second;
    int align_a = places.first_alignment, align_b = places.second_alignment;
    if (!m_options.m_old_joint) {
        // beside the member at its ends, A on the one side and B on the other
        const dxf_point offset = 50 * direction(a + 90);
        at_a = first + offset, align_a = 1;
        at_b = second - offset, align_b = 9;
    } else if (is_girder_symbol(m.symbol)) {
        for (int end : {first_end, second_end}) {
            const std::string& code = m.joint_type[end];
            if (code == "'(1)" || code == "'(2)") continue;
            if (!m_doc.has_parallel_member(member, end == 0 ? m.node_i : m.node_j)) continue;
            const dxf_point& p = end == first_end ? first : second;
            if (end == first_end) {
                joint_mark_anchor(1, p.x, p.y, a, at_a, align_a);
            } else {
                joint_mark_anchor(2, p.x, p.y, a, at_b, align_b);
            }
        }
    }
    m_writer.write_text(label_a, m_label_height, 0, align_a, at_a.x, at_a.y, a);
    m_writer.write_text(label_b, m_label_height, 0, align_b, at_b.x, at_b.y, a);
}
