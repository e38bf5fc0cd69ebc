// The frame around a sheet: grid bubbles with their dimension chains, floor levels, the
// marks of node-path sheets on plans, the node dimension chain of node-path sheets, and the
// title block (sheet name and page, date and file name, display-item title and legend).
#include <algorithm>
#include <utility>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "view/primitives.h"
#include "view/sheet_types.h"
#include "view/view.h"

namespace {

template <typename Entry>
const Entry* entry_at(const one_based_table<Entry>& table, int index) {
    if (!in_range(table.entries(), index)) return nullptr;
    return &table[index];
}

double path_start(const CveskplotDoc& doc, int k, int sheet) {
    const std::vector<double>& values = doc.m_node_path_start[k];
    return sheet >= 0 && sheet < static_cast<int>(values.size()) ? values[sheet] : 0.0;
}

bool has_letter(const std::string& text, char lower, char upper) {
    return text.find(lower) != std::string::npos || text.find(upper) != std::string::npos;
}

}  // namespace

std::string CveskplotView::sheet_name(int plane, int index) const {
    const CveskplotDoc& doc = *m_document;
    if (m_sheet_kind == 4 || plane == 4) {
        const member_sheet* sheet = entry_at(doc.m_member_sheet, index);
        return sheet ? sheet->name : "";
    }
    const grid_line* line = nullptr;
    if (plane == 1) line = entry_at(doc.m_xline, index);
    if (plane == 2) line = entry_at(doc.m_yline, index);
    if (plane == 3) line = entry_at(doc.m_floor, index);
    return line ? line->name : "";
}

void CveskplotView::draw_sheet_frame(canvas& dc, int plane, int sheet_type, int index, double angle,
                                     double scale) {
    if (!m_document) return;
    int width = sheet_width(sheet_type);
    int height = sheet_height(sheet_type);
    if (m_print_mode >= 1) {
        // a multi-page sheet puts its frame on one paper page
        const sheet_type_info& type = sheet_type_of(sheet_type);
        width = trunc_int(type.page_width * zoom_factor());
        height = trunc_int(type.page_height * zoom_factor());
    }
    sheet_drawing sheet;
    sheet.plane = plane;
    sheet.index = index;
    sheet.sheet_type = sheet_type;
    sheet.angle = angle;
    sheet.scale = scale;
    draw_bubble_row(dc, sheet, height);
    if (plane == 1 || plane == 2 || plane == 4) draw_floor_column(dc, sheet, width);
    if (plane == 3) {
        draw_y_line_column(dc, sheet, width);
        draw_member_sheet_marks(dc, sheet);
    }
    draw_node_chain(dc, sheet, height);
    draw_title_block(dc, sheet_name(plane, index), width, height);
}

// Bubbles of the grid lines crossing the sheet along its bottom, with their spacings.
void CveskplotView::draw_bubble_row(canvas& dc, const sheet_drawing& sheet, int height) {
    const CveskplotDoc& doc = *m_document;
    int kind = 0;
    if (sheet.plane == 1) kind = 2;
    if (sheet.plane == 2 || sheet.plane == 3) kind = 1;
    if (kind == 0) return;
    const one_based_table<grid_line>& lines = kind == 1 ? doc.m_xline : doc.m_yline;
    const int count = lines.rows();
    const int y = 300 - height;
    const bool dimensions = sheet.plane == 3 || trunc_int(sheet.angle) == 0;
    int previous_x = 0;
    for (int k = 1; k <= count; ++k) {
        const int x = to_sheet(sheet, lines[k].coord, 0, 0).x;
        if (k > 1 && dimensions) draw_dimension_h(dc, x, previous_x, y, k, kind);
        draw_bubble(dc, x, y, lines[k].name);
        previous_x = x;
    }
}

// Floor levels down the right-hand side with the heights between the drawn ones.
void CveskplotView::draw_floor_column(canvas& dc, const sheet_drawing& sheet, int width) {
    const CveskplotDoc& doc = *m_document;
    const int count = doc.m_floor.rows();
    const int x = width - m_margin_right;
    const int size = trunc_int(25 * zoom_factor());
    int previous_k = 0, previous_y = 0;
    for (int k = 1; k <= count; ++k) {
        const grid_line& floor = doc.m_floor[k];
        if (floor.print_flag != 0) continue;
        const int y = to_sheet(sheet, 0, floor.coord, 0).y;
        if (previous_k > 0) draw_dimension_v(dc, x, y, previous_y, k, 3, k - previous_k);
        draw_text(dc, x + 50, y + 2, strprintf("%s", floor.name.c_str()), size, 0,
                  anchor_bottom_left);
        previous_k = k;
        previous_y = y;
    }
}

// On plans the Y lines down the right-hand side as bubbles with their spacings.
void CveskplotView::draw_y_line_column(canvas& dc, const sheet_drawing& sheet, int width) {
    const CveskplotDoc& doc = *m_document;
    const int count = doc.m_yline.rows();
    const int x = width - m_margin_right;
    int previous_y = 0;
    for (int k = 1; k <= count; ++k) {
        const int y = to_sheet(sheet, 0, doc.m_yline[k].coord, 0).y;
        if (k > 1) draw_dimension_v(dc, x, y, previous_y, k, 2, 1);
        draw_bubble(dc, x + 150, y, doc.m_yline[k].name);
        previous_y = y;
    }
}

// On plans, where each node-path sheet starts: a short stroke and its circled name.
void CveskplotView::draw_member_sheet_marks(canvas& dc, const sheet_drawing& sheet) {
    const CveskplotDoc& doc = *m_document;
    const int count = doc.m_member_sheet.rows();
    const int r = trunc_int(25 * zoom_factor());
    for (int s = 1; s <= count; ++s) {
        const member_sheet& path = doc.m_member_sheet[s];
        if (path.direction != 3) continue;
        const double first_x = path_start(doc, 0, s), second_x = path_start(doc, 1, s);
        const double first_y = path_start(doc, 2, s), second_y = path_start(doc, 3, s);
        const double theta = calc_segment_angle(second_x, second_y, first_x, first_y);
        const point a = to_sheet(sheet, first_x, first_y, 0);
        const point m{a.x + trunc_int(60 * cos_degrees(theta)),
                      a.y + trunc_int(60 * sin_degrees(theta))};
        draw_line(dc, m.x, m.y, m.x - trunc_int(50 * cos_degrees(theta)),
                  m.y - trunc_int(50 * sin_degrees(theta)));
        if (path.name.empty()) continue;
        fill_white_circle(dc, m.x, m.y, r);
        draw_text(dc, m.x, m.y, path.name, r, 0, anchor_centre);
    }
}

// On a node-path sheet, the spacings of the nodes where crossing node paths meet it.
void CveskplotView::draw_node_chain(canvas& dc, const sheet_drawing& sheet, int height) {
    const CveskplotDoc& doc = *m_document;
    if (m_sheet_kind != 4) return;
    const member_sheet* path = entry_at(doc.m_member_sheet, sheet.index);
    if (!path || path->direction != 3) return;
    const bool x_sheet = has_letter(path->name, 'x', 'X');
    const bool y_sheet = !x_sheet && has_letter(path->name, 'y', 'Y');
    if (!x_sheet && !y_sheet) return;
    const std::vector<std::vector<unsigned char>>& on_sheet = doc.m_node_on_sheet[4];
    if (sheet.index >= static_cast<int>(on_sheet.size()) ||
        sheet.index >= static_cast<int>(doc.m_node_path_position.size()))
        return;
    const std::vector<unsigned char>& flags = on_sheet[sheet.index];
    const std::vector<double>& positions = doc.m_node_path_position[sheet.index];
    std::vector<double> chain;
    const int count = std::min({doc.m_node.rows(), static_cast<int>(flags.size()) - 1,
                                static_cast<int>(positions.size()) - 1});
    for (int n = 1; n <= count; ++n) {
        if (flags[n] == 0) continue;
        const node_data& node = doc.m_node[n];
        const bool crossing = x_sheet ? has_letter(node.path_name[1], 'y', 'Y')
                                      : has_letter(node.path_name[0], 'x', 'X');
        if (crossing) chain.push_back(positions[n]);
    }
    std::sort(chain.begin(), chain.end());
    const int y = 300 - height;
    int previous_x = 0;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const int x = to_sheet(sheet, chain[k], 0, 0).x;
        if (k > 0) draw_dimension(dc, x, previous_x, y, chain[k] - chain[k - 1]);
        previous_x = x;
    }
}

// ---- title block ------------------------------------------------------------------------

std::string CveskplotView::item_title() const {
    const CveskplotDoc& doc = *m_document;
    std::string title = m_item_text;
    if (m_item < 4 || m_item > 8) return title;
    const int state = m_stress_state;
    const std::string name = state >= 0 && state < static_cast<int>(doc.m_case_name.size())
                                 ? doc.m_case_name[state]
                                 : "";
    std::string duration = "短期";
    if (is_short_term_display_case(name)) duration.clear();
    if (doc.m_short_display == 1) duration = "短期";
    if (is_nvalue_case(name)) return title + " (" + name + ")";
    if (state > 1) return title + " " + duration + "(" + name + ")";
    return title + " (" + name + ")";
}

std::string CveskplotView::item_legend() const {
    const CveskplotDoc& doc = *m_document;
    switch (m_item) {
    case 4:
        if (m_stress_state > doc.m_case_count)
            return doc.m_unit_system +
                   "　　上段:軸力(+)圧縮／(-)引張 　下段：(せん断)　各ケース短期換算の最大値";
        return doc.m_unit_system + "　　上段:軸力(+)圧縮,(-)引張 　　下段：(せん断)";
    case 5:
    case 6:
    case 7:
    case 8: return doc.m_unit_system;
    case 9:
    case 10: return "上段：N+M検定比 　　下段:(せん断検定比)";
    case 11: return "L長さ(mm)×本数";
    default: return "";
    }
}

void CveskplotView::draw_title_block(canvas& dc, const std::string& name, int width, int height) {
    const CveskplotDoc& doc = *m_document;
    const int y0 = 200 - height;
    const local_time now = current_local_time();
    const std::string date = strprintf("%04d/%02d/%02d", now.year, now.month, now.day);
    std::string page_part;
    if (m_print_mode > 1 && !m_page_text.empty())
        page_part = strprintf("(%d/", m_page) + m_page_text;
    draw_text(dc, width - 150, y0 + 32, name + "通り" + page_part, 30, 0, anchor_bottom_right);
    const std::string file_line = m_print_mode > 1 ? date + " " + doc.m_file_name : doc.m_file_name;
    draw_text(dc, width - 150, y0, file_line, 30, 0, anchor_bottom_right);

    m_item_text.clear();
    combo_box* items = m_host ? m_host->display_item_selector() : nullptr;
    if (m_item >= 1 && m_item <= 8 && items && m_item < items->count())
        m_item_text = items->text(m_item);
    draw_text(dc, m_margin_left, y0, item_legend(), 30, 0, anchor_top_left);
    if (m_item > 0) draw_text(dc, m_margin_left, y0, item_title(), 50, 0, anchor_bottom_left);
}
