// Deflection marks: members of the shown sheet checked against a limit 1/n and marked
// directly on the window. Marks on the window are kept as recorded primitives that OnDraw
// draws over the sheet (the host's canvas already carries the scroll position) until the
// next redraw drops them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/load_case_rules.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "platform/typed_numbers.h"
#include "platform/ui.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

// Members the deflection check passes over: braces and floor and roof members.
bool without_deflection(const std::string& symbol) {
    for (const char* prefix : {"sgr", "sbr", "br", "gr", "sr", "sb", "yb", "sa"})
        if (starts_with(symbol, prefix)) return true;
    return false;
}

double vertical_displacement(const CveskplotDoc& doc, int node_number, int load_case) {
    const int k = doc.find_node(node_number);
    if (!doc.m_node.holds(k)) return 0;
    return case_value(doc.m_node[k].displacement[2], load_case);
}

void replay(canvas& dc, const recorded_operation& op) {
    dc.set_map_mode(op.mode);
    const pen previous_pen = dc.select_pen(op.selected_pen);
    const brush previous_brush = dc.select_brush(op.selected_brush);
    const font previous_font = dc.select_font(op.selected_font);
    const color previous_text = dc.set_text_color(op.text_color);
    const background_mode previous_background = dc.set_background_mode(op.background);
    draw_recorded(dc, op);
    dc.set_background_mode(previous_background);
    dc.set_text_color(previous_text);
    dc.select_font(previous_font);
    dc.select_brush(previous_brush);
    dc.select_pen(previous_pen);
}

}  // namespace

void draw_recorded(canvas& dc, const recorded_operation& op) {
    const std::vector<point>& p = op.points;
    switch (op.kind) {
    case operation_kind::line:
        if (p.size() >= 2) {
            dc.move_to(p[0].x, p[0].y);
            dc.line_to(p[1].x, p[1].y);
        }
        break;
    case operation_kind::polyline: dc.polyline(p); break;
    case operation_kind::polygon: dc.polygon(p); break;
    case operation_kind::rectangle:
        if (p.size() >= 2) dc.rectangle(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
    case operation_kind::ellipse:
        if (p.size() >= 2) dc.ellipse(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
    case operation_kind::arc:
        if (p.size() >= 4) dc.arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
        break;
    case operation_kind::fill:
        if (p.size() >= 2) dc.fill_rectangle(p[0].x, p[0].y, p[1].x, p[1].y, op.selected_brush);
        break;
    case operation_kind::text:
        if (!p.empty()) dc.text_out(p[0].x, p[0].y, op.text);
        break;
    }
}

void replay_operations(canvas& dc, const std::vector<recorded_operation>& operations) {
    if (operations.empty()) return;
    const map_mode previous_mode = dc.current_map_mode();
    for (const recorded_operation& op : operations) replay(dc, op);
    dc.set_map_mode(previous_mode);
}

void CveskplotView::draw_on_window(const std::function<void(canvas&)>& drawing) {
    recording_canvas window;
    window.set_map_mode(map_mode::lometric);
    drawing(window);
    for (recorded_operation& op : window.take_operations()) m_window_marks.push_back(std::move(op));
}

void CveskplotView::show_window_marks() {
    if (!m_host) return;
    m_host->invalidate();
    m_host->update_now();
}

// ---- marks ------------------------------------------------------------------------------

bool CveskplotView::record_member_mark(int member_number, int n, int flag) {
    if (!tools_usable()) return false;
    const CveskplotDoc& doc = *m_document;
    const int k = doc.find_member(member_number);
    if (!doc.m_member.holds(k)) return false;
    const member_data& member = doc.m_member[k];
    if (member.sheet_pos[0] == 0) return false;  // not drawn on this sheet
    const double xi = member.sheet_pos[0], xj = member.sheet_pos[1];
    const double yi = member.sheet_pos[2], yj = member.sheet_pos[3];
    const int x1 = trunc_int(xi), y1 = trunc_int(yi), x2 = trunc_int(xj), y2 = trunc_int(yj);
    draw_on_window([&](canvas& dc) {
        if (std::fabs(xi - xj) < 1 && std::fabs(yi - yj) < 1)
            draw_circle(dc, x1, y1, 20, 255, 0);  // seen end-on
        else if (flag == 1)
            draw_red_dash(dc, x1, y1, x2, y2);
        if (std::abs(n) > 1)
            draw_text(dc, trunc_int((xi + xj) / 2), trunc_int((yi + yj) / 2),
                      "1/" + strprintf("%d", n), 30, trunc_int(direction_angle(x1, y1, x2, y2)),
                      anchor_top_centre);
    });
    return true;
}

void CveskplotView::mark_member(int member_number, int n, int flag) {
    if (record_member_mark(member_number, n, flag)) show_window_marks();
}

void CveskplotView::check_deflection(double limit) {
    if (!tools_usable()) return;
    redraw();
    const CveskplotDoc& doc = *m_document;
    int load_case = 1;
    for (int k = 1; k <= doc.m_case_count && k < static_cast<int>(doc.m_case_name.size()); ++k)
        if (is_nvalue_case(doc.m_case_name[k])) load_case = k;
    const int count = doc.m_member.rows();
    bool marked = false;
    for (int i = 1; i <= count; ++i) {
        const member_data& member = doc.m_member[i];
        if (without_deflection(member.symbol)) continue;
        const double wi = vertical_displacement(doc, member.node_i, load_case);
        const double wj = vertical_displacement(doc, member.node_j, load_case);
        const double t = std::fabs(wi - wj);
        if (t == 0) continue;
        const double n = member.length / t;
        const int flag = limit > n && std::max(wi, wj) < 0 ? 1 : 2;
        marked = record_member_mark(member.number, trunc_int(n), flag) || marked;
    }
    if (marked) show_window_marks();
}

void CveskplotView::OnDeflection400() { check_deflection(400); }

void CveskplotView::OnDeflection600() { check_deflection(600); }

void CveskplotView::OnDeflectionInput() {
    Cedit input;
    if (run_modal(input) != IDOK) return;
    const typed_number limit = read_typed_number(input.m_value);
    if (limit.fault != typed_fault::none) {
        message_box(typed_fault_message("たわみ制限値", limit.fault), MB_OK | MB_ICONWARNING);
        return;
    }
    check_deflection(limit.value);
}
