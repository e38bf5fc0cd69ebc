// The display commands of the view, the white mask over the margins of a printed page of a
// multi-page sheet, and the connection strokes at member ends.
#include <array>

#include "model/document.h"
#include "view/primitives.h"
#include "view/sheet_types.h"
#include "view/view.h"

namespace {

struct display_command {
    int command_id;
    int item;
};

// The size is part of the type: a further row needs a larger number to compile, while a number
// that is too large adds zero rows that would match command 0. The item numbers must agree with
// those in the handlers below.
constexpr std::array<display_command, 14> display_commands{{
    {ID_NODE_NUMBERS, 1},
    {ID_MEMBER_NUMBERS, 2},
    {ID_SECTION_SYMBOLS, 3},
    {ID_AXIAL_SHEAR, 4},
    {ID_BENDING, 5},
    {ID_REACTION_FORCES, 6},
    {ID_REACTION_MOMENTS, 7},
    {ID_DISPLACEMENTS, 8},
    {ID_RATIO_LONG, 9},
    {ID_RATIO_SHORT, 10},
    {ID_JOINT_LENGTHS, 11},
    {ID_CONNECTION_STROKES, 12},
    {ID_JOINT_CHECK_RATIOS, 13},
    {ID_NODE_JOINT_VALUES, 1112},
}};

}  // namespace

void CveskplotView::choose_display_item(int item) {
    // The item is part of the display list's key, so the next paint after a change records the
    // sheet anew instead of replaying the old list.
    m_item = item;
    OnInitialUpdate();
    if (m_host) {
        m_host->invalidate();
        m_host->update_now();
    }
}

bool CveskplotView::OnCommand(int command_id) {
    // This object lives until the function returns, so it spans the change of item as well as
    // tool_command().
    const display_change change(*this);
    for (const display_command& command : display_commands) {
        if (command.command_id == command_id) {
            choose_display_item(command.item);
            return true;
        }
    }
    // Commands that are not in the table belong to the tools, and their answer tells the caller
    // whether the command was handled.
    return tool_command(command_id);
}

void CveskplotView::OnNodeNumbers() { choose_display_item(1); }
void CveskplotView::OnMemberNumbers() { choose_display_item(2); }
void CveskplotView::OnSectionSymbols() { choose_display_item(3); }
void CveskplotView::OnAxialShear() { choose_display_item(4); }
void CveskplotView::OnBending() { choose_display_item(5); }
void CveskplotView::OnReactionForces() { choose_display_item(6); }
void CveskplotView::OnReactionMoments() { choose_display_item(7); }
void CveskplotView::OnDisplacements() { choose_display_item(8); }
void CveskplotView::OnRatioLong() { choose_display_item(9); }
void CveskplotView::OnRatioShort() { choose_display_item(10); }
void CveskplotView::OnJointLengths() { choose_display_item(11); }
void CveskplotView::OnConnectionStrokes() { choose_display_item(12); }
void CveskplotView::OnJointCheckRatios() { choose_display_item(13); }
void CveskplotView::OnNodeJointValues() { choose_display_item(1112); }

// ---- margin mask ------------------------------------------------------------------------

void CveskplotView::mask_margins(canvas& dc, int sheet_type) {
    const sheet_type_info& type = sheet_type_of(sheet_type);
    const int width = trunc_int(type.page_width * zoom_factor());
    const int height = trunc_int(type.page_height * zoom_factor());
    // Pages 2 and 4 form the right column and pages 1 and 2 the lower row; sheet type 5 has only
    // page 1 as its lower page.
    const bool right_page = m_page == 2 || m_page == 4;
    const bool lower_page = sheet_type == 5 ? m_page == 1 : (m_page == 1 || m_page == 2);
    const brush white = brush::solid(white_color);
    dc.set_map_mode(map_mode::lometric);
    // In lometric mode y grows upwards, so the page reaches from 0 down to -height. The top and
    // left masks stop 100 short of their margins on every page.
    dc.fill_rectangle(0, 0, width, 100 - m_margin_top, white);
    dc.fill_rectangle(0, 0, m_margin_left - 100, -height, white);
    dc.fill_rectangle(width - m_margin_right + (right_page ? 100 : 0), 0, width, -height, white);
    // The bottom mask is 100 shorter on a lower page only, as the right mask is on a right page.
    // With height 2970 and bottom margin 150 it starts at -2920 on a lower page and at -2820 on
    // the others.
    dc.fill_rectangle(0, -height + m_margin_bottom - (lower_page ? 100 : 0), width, -height, white);
}

// ---- connection strokes -----------------------------------------------------------------

namespace {

// The stroke of one member end E whose other end is O.
void draw_end_stroke(canvas& dc, point end, point other, int angle_code, double incline) {
    const double b = direction_angle(end.x, end.y, other.x, other.y);
    // The stroke is centred 80 units from the end, measured along the member towards the other
    // end.
    point p{end.x + trunc_int(cos_degrees(b) * 80), end.y + trunc_int(sin_degrees(b) * 80)};
    const double o = direction_angle(other.x, other.y, end.x, end.y);
    // Code 1 stands for the member's incline and code 2 for its complement to 90; any other code
    // is itself the angle in degrees from the member's direction.
    double t = angle_code;
    if (angle_code == 1) t = incline;
    if (angle_code == 2) t = 90 - incline;
    // The sign depends on the quadrant of o: code 1 flips in the first and third, the other codes
    // in the second and fourth. Code 2 with incline 30 gives 60; at o 135 it becomes -60, so the
    // stroke lies at 75 degrees. Directions exactly along an axis are not flipped.
    if (angle_code == 1) {
        if ((o > 0 && o < 90) || (o > 180 && o < 270)) t = -t;
    } else if ((o > 90 && o < 180) || (o > 270 && o < 360)) {
        t = -t;
    }
    // At angle 0 the stroke would lie on the member's own line and be hidden by it, so it is moved
    // 12 units to the side: left for an upright member, up for a level one.
    if (t == 0) {
        if (o == 90 || o == 270) {
            p.x -= 12;
        } else if (o == 0 || o == 180) {
            p.y += 12;
        } else {
            p.x += trunc_int(cos_degrees(o + 90) * 12);
            p.y += trunc_int(sin_degrees(o + 90) * 12);
        }
    }
    // The stroke reaches 15 units to either side of p, 30 in all.
    draw_red_dash(dc, p.x + trunc_int(cos_degrees(t + o) * 15),
                  p.y + trunc_int(sin_degrees(t + o) * 15),
                  p.x + trunc_int(cos_degrees(t + o - 180) * 15),
                  p.y + trunc_int(sin_degrees(t + o - 180) * 15));
}

}  // namespace

void CveskplotView::draw_end_marks(canvas& dc, int x1, int y1, int x2, int y2, int member_index,
                                   int mode) {
    if (!m_document || !m_document->m_member.holds(member_index)) return;
    const member_data& member = m_document->m_member[member_index];
    const point ends[2] = {{x1, y1}, {x2, y2}};
    for (int e = 0; e < 2; ++e) {
        joint_end_snapshot joint{member.joint_angle[e], member.joint_length[e],
                                 member.joint_count[e]};
        // Mode 2 draws from the joint values kept in the snapshot instead of the member's present
        // ones.
        if (mode == 2) joint = member.joint_snapshot[e];
        // An end without a joint gets no stroke. Both values must truncate to 0 for that; a count
        // of 1 with length 0 is still drawn.
        if (trunc_int(joint.length) == 0 && trunc_int(joint.count) == 0) continue;
        draw_end_stroke(dc, ends[e], ends[1 - e], joint.angle, member.incline);
    }
}
