// The keyboard and mouse tools of the view: arrow-key scrolling, Ctrl+F and Ctrl+T, the
// hit test on the last drawn positions, the connection-angle tool that stores joint angle
// codes, and the node-picking tool that saves a node path or grid lines.
#include <cmath>
#include <limits>
#include <string>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "platform/typed_numbers.h"
#include "platform/ui.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

constexpr int pick_reach = 250;

std::string node_prompt(int count) { return "節点" + std::to_string(count) + "を指示"; }

}  // namespace

int connection_angle_code(double h, double l) {
    int m = trunc_int(std::fabs(h - l));
    if (m >= 270)
        m -= 270;
    else if (m >= 180)
        m = 270 - m;
    else if (m >= 90)
        m -= 90;
    else
        m = 90 - m;
    if (l >= 180) l -= 180;
    if (h >= 180) h -= 180;
    int code = m;
    if (h == 90)
        code = 1;
    else if (h == 0)
        code = 2;
    if ((h == 0 && l == 90) || (h == 90 && l == 0) || std::fabs(l - h) < 0.5) code = 0;
    return code;
}

bool CveskplotView::tools_usable() const {
    return m_document && m_document->m_loaded == 1 && m_sheet_kind != 0;
}

void CveskplotView::redraw() {
    OnInitialUpdate();
    if (!m_host) return;
    m_host->invalidate();
    m_host->update_now();
}

void CveskplotView::set_prompt(const std::string& text) {
    if (m_host) m_host->set_status_text(text);
}

// ---- keys -------------------------------------------------------------------------------

void CveskplotView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    const display_change change(*this);
    if (!tools_usable()) return;
    if (m_host) m_host->frame_key_down(key, repeat, flags);
    const bool control = is_key_down(modifier_key::control);
    switch (key) {
    case VK_ESCAPE:
        if (m_connect_mode == 1) connection_key_escape();
        if (m_node_mode == 1) node_key_escape();
        return;
    case VK_LEFT:
        if (!control) scroll_by(-m_scroll_step, 0);
        return;
    case VK_RIGHT:
        if (!control) scroll_by(m_scroll_step, 0);
        return;
    case VK_UP:
        if (!control) scroll_by(0, m_scroll_step);
        return;
    case VK_DOWN:
        if (!control) scroll_by(0, -m_scroll_step);
        return;
    case VK_F:
        if (control) {
            Cedit input;
            if (run_modal(input) != IDOK) return;
            const typed_number member = read_typed_integer(input.m_value);
            if (member.fault != typed_fault::none) {
                message_box(typed_fault_message("部材番号", member.fault), MB_OK | MB_ICONWARNING);
                return;
            }
            mark_member(static_cast<int>(member.value), 1, 1);
        }
        return;
    case VK_T:
        if (control) start_node_tool();
        return;
    default: return;
    }
}

void CveskplotView::connection_key_escape() {
    if (m_pick_count == 0) {
        m_connect_mode = 0;
        set_prompt("レディ");
        redraw();
        m_document->write_side_file(5);
        m_document->judge_all_joints();
        return;
    }
    m_pick_node = m_pick_member = m_pick_end = 0;
    m_pick_angle = 0;
    m_pick_count = 0;
    set_prompt("接続１を指示");
    redraw();
}

void CveskplotView::node_key_escape() {
    if (m_pick_count <= 1) {
        m_pick_count = 0;
        m_node_mode = 0;
        set_prompt("レディ");
    } else {
        --m_pick_count;
        set_prompt(node_prompt(m_pick_count));
    }
    redraw();
}

void CveskplotView::scroll_by(int dx, int dy) {
    if (!m_host) return;
    m_scroll_pos = m_host->scroll_position();
    m_scroll_pos.x += dx;
    m_scroll_pos.y += dy;
    m_host->scroll_to(m_scroll_pos);
}

// Ctrl+T: a name for the node path ("x" or "y" for grid lines), or "wall" / "c" to set the
// grid lines at the walls or columns. Cancel ends the command.
void CveskplotView::start_node_tool() {
    set_prompt("節点１を指示");
    Cedit input;
    if (run_modal(input) != IDOK) {
        set_prompt("レディ");
        return;
    }
    m_new_sheet_name = trim(input.m_value);
    if (m_new_sheet_name.empty()) return;
    if (input.m_value == "wall") {
        if (message_box("壁位置に通りを設定しますか？", MB_YESNO) == IDYES) {
            m_document->grid_lines_from_walls();
            redraw();
        }
        return;
    }
    if (input.m_value == "c") {
        if (message_box("柱位置に通りを設定しますか？", MB_YESNO) == IDYES) {
            m_document->grid_lines_from_columns();
            redraw();
        }
        return;
    }
    m_pick_count = 1;
    m_node_mode = 1;
    redraw();
}

// ---- hit test ---------------------------------------------------------------------------

void CveskplotView::pick_at(int* member, int* end, int* node, double* angle, int x, int y) {
    *member = *end = *node = 0;
    *angle = 0;
    if (!m_document) return;
    CveskplotDoc& doc = *m_document;
    const int node_count = doc.m_node.rows();
    int hit = 0;
    double nearest = std::numeric_limits<double>::max();
    for (int k = 1; k <= node_count; ++k) {
        const int nx = trunc_int(doc.m_node[k].sheet_pos[0]);
        const int ny = trunc_int(doc.m_node[k].sheet_pos[1]);
        if (nx == 0 && ny == 0) continue;  // not drawn on this sheet
        if (x < nx - pick_reach || x > nx + pick_reach) continue;
        if (y < ny - pick_reach || y > ny + pick_reach) continue;
        const double distance = point_distance(nx, ny, x, y);
        if (distance <= nearest) {
            nearest = distance;
            hit = k;
        }
    }
    if (hit == 0) return;
    const node_data& picked = doc.m_node[hit];
    *node = picked.number;
    if (m_connect_mode != 1) return;

    const int nx = trunc_int(picked.sheet_pos[0]);
    const int ny = trunc_int(picked.sheet_pos[1]);
    const double reference = direction_angle(nx, ny, x, y);
    const int member_count = doc.m_member.rows();
    int chosen = 0;
    double least = std::numeric_limits<double>::max();
    for (int i = 1; i <= member_count; ++i) {
        const member_data& m = doc.m_member[i];
        if (m.sheet_pos[0] == 0) continue;  // not drawn on this sheet
        if (m.node_i != picked.number && m.node_j != picked.number) continue;
        const int xi = trunc_int(m.sheet_pos[0]), xj = trunc_int(m.sheet_pos[1]);
        const int yi = trunc_int(m.sheet_pos[2]), yj = trunc_int(m.sheet_pos[3]);
        const bool at_i = m.node_i == picked.number;
        const double direction =
            at_i ? direction_angle(xi, yi, xj, yj) : direction_angle(xj, yj, xi, yi);
        const double difference = std::fabs(direction - reference);
        if (difference < least) {
            least = difference;
            chosen = i;
            *end = at_i ? 1 : 2;
            *angle = direction;
        }
    }
    if (chosen == 0) {
        *end = 0;
        return;
    }
    const member_data& m = doc.m_member[chosen];
    *member = m.number;
    draw_on_window([&](canvas& dc) {
        draw_red_dash(dc, trunc_int(m.sheet_pos[0]), trunc_int(m.sheet_pos[2]),
                      trunc_int(m.sheet_pos[1]), trunc_int(m.sheet_pos[3]));
    });
    show_window_marks();
}

// ---- buttons ----------------------------------------------------------------------------

void CveskplotView::OnLButtonDown(unsigned /*flags*/, point logical) {
    const display_change change(*this);
    if (!tools_usable() || (m_connect_mode != 1 && m_node_mode != 1)) return;
    int member = 0, end = 0, node = 0;
    double angle = 0;
    pick_at(&member, &end, &node, &angle, logical.x, logical.y);
    if (m_connect_mode == 1) {
        if (node != 0 && member != 0) connection_pick(member, end, node, angle);
        return;
    }
    if (node != 0) node_pick(node);
}

void CveskplotView::connection_pick(int member, int end, int node, double angle) {
    if (m_pick_count == 0) {
        m_pick_node = node;
        m_pick_member = member;
        m_pick_end = end;
        m_pick_angle = angle;
        m_pick_count = 1;
        set_prompt("接続２を指示");
        return;
    }
    const int code = connection_angle_code(angle, m_pick_angle);
    CveskplotDoc& doc = *m_document;
    const int first = doc.find_member(m_pick_member);
    if (first > 0 && m_pick_end >= 1 && m_pick_end <= 2)
        doc.m_member[first].joint_angle[m_pick_end - 1] = code;
    redraw();
    m_pick_count = 0;
    set_prompt("接続１を指示");
}

void CveskplotView::node_pick(int node) {
    const int picks = std::max(m_pick_count, 1);
    for (int k = 1; k < picks && k < static_cast<int>(m_picked_nodes.size()); ++k)
        if (m_picked_nodes[k] == node) return;
    if (static_cast<int>(m_picked_nodes.size()) <= picks) m_picked_nodes.resize(picks * 2 + 1, 0);
    m_picked_nodes[picks] = node;
    m_pick_count = picks + 1;
    set_prompt(node_prompt(m_pick_count));
    redraw();
}

void CveskplotView::OnRButtonDown(unsigned /*flags*/, point /*logical*/) {
    const display_change change(*this);
    if (!tools_usable()) return;
    if (m_connect_mode == 1) connection_key_escape();
    if (m_node_mode != 1) return;
    if (m_pick_count > 2) {
        std::string name = m_new_sheet_name;
        if (m_document->save_picked_nodes(m_pick_count, m_picked_nodes, name)) {
            m_new_sheet_name = name;
            message_box(name + "に保存", MB_OK);
        }
    }
    m_pick_count = 0;
    m_node_mode = 0;
    set_prompt("レディ");
    redraw();
}

void CveskplotView::OnConnectionInput() {
    if (!tools_usable()) return;
    m_item = 12;
    redraw();
    m_pick_node = m_pick_member = m_pick_end = 0;
    m_pick_angle = 0;
    m_pick_count = 0;
    m_connect_mode = 1;
    set_prompt("接続１を指示");
    redraw();
}
