// The wall and floor magnification workbook ("在来.xlsx", document command 1077): one sheet
// "壁床倍" listing the bearing-wall braces ("gr"), the floor members ("sgr", "sr", "sb", "yb",
// "sa") and the wall elements with the force of every selected x or y load case beside their
// capacity, the check ratio and the verdict.
#include "model/table_rows.h"
#include "reports/wall_floor_workbook.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/workbook_report.h"
#include "rules/joint_codes.h"

namespace {

constexpr const char* question = "在来継手出力実行しますか？\r※エクセルファイルは上書きされます！";
constexpr const char* font_name = "ＭＳ 明朝";

// A plan brace "sbr…" begins with "sb" as well but is no floor member: it is not listed.
bool is_listed_member(const std::string& symbol) {
    return starts_with_any(symbol, {"gr", "sgr", "sr", "sb", "yb", "sa"}) &&
           !starts_with(symbol, "sbr");
}

bool is_floor_member(const std::string& symbol) {
    return contains(symbol, "sgr") || contains(symbol, "sr") || contains(symbol, "sb") ||
           contains(symbol, "yb") || contains(symbol, "sa");
}

cell_variant dash() { return make_string_variant("-"); }

cell_variant verdict(double ratio) {
    return make_string_variant(round_two_decimals(ratio) < 1.0 ? "OK" : "NG");
}

const std::string& case_name(const CveskplotDoc& doc, int k) {
    static const std::string none;
    return k >= 0 && k < static_cast<int>(doc.m_case_name.size()) ? doc.m_case_name[k] : none;
}

}  // namespace

double round_two_decimals(double x) {
    const double whole = std::floor(std::fabs(x) * 100.0 + 0.5);
    return (x < 0 ? -whole : whole) / 100.0;
}

void CveskplotDoc::OnWallFloorCheck() {
    wall_floor_report report{};
    report.write_workbook(*this);
}

void wall_floor_report::select_cases(const CveskplotDoc& doc) {
    cases.assign(1, 0);
    for (int k = 1; k <= doc.m_case_count; ++k) {
        const std::string& name = case_name(doc, k);
        if (is_wall_floor_workbook_case(name)) cases.push_back(k);
    }
    case_count = static_cast<int>(cases.size()) - 1;
    column_count = case_count + 11;
}

std::vector<int> wall_floor_report::listed_elements(const CveskplotDoc& doc) const {
    std::vector<int> rows;
    for (int i : doc.m_member.indices()) {
        if (is_listed_member(doc.m_member[i].symbol)) rows.push_back(i);
    }
    for (int w : doc.m_wall.indices()) {
        if (!starts_with(doc.m_wall[w].spec, "0.")) rows.push_back(-w);
    }
    return rows;
}

void wall_floor_report::fill_ratios(CveskplotDoc& doc) const {
    for (int index : listed_elements(doc)) {
        double largest = 0.0;
        if (index > 0) {
            member_data& m = doc.m_member[index];
            const bool floor = is_floor_member(m.symbol);
            for (int k = 1; k <= case_count; ++k) {
                const int c = cases[k];
                const std::string& name = case_name(doc, c);
                if (!floor) {
                    largest =
                        std::max(largest, check_ratio(case_value(m.gr_force, c), m.gr_capacity));
                    continue;
                }
                if (names_x_direction(name))
                    largest = std::max(
                        largest, check_ratio(case_value(m.floor_force[0], c), m.floor_capacity[0]));
                if (names_y_direction(name))
                    largest = std::max(
                        largest, check_ratio(case_value(m.floor_force[1], c), m.floor_capacity[1]));
            }
            m.wall_floor_ratio = largest;
        } else {
            wall_data& w = doc.m_wall[-index];
            // A wall without capacity has the ratio 0.
            for (int k = 1; k <= case_count && w.capacity != 0.0; ++k) {
                largest = std::max(
                    largest, check_ratio(std::fabs(case_value(w.force, cases[k])), w.capacity));
            }
            w.check_ratio = largest;
        }
    }
}

cell_variant wall_floor_report::member_cell(const CveskplotDoc& doc, int column, int member) const {
    const member_data& m = doc.m_member[member];
    const bool floor = is_floor_member(m.symbol);
    const int c = column + 1;  // sheet column
    const int last = column_count;
    if (c == 1) return make_long_variant(m.number);
    if (c == 2) return make_string_variant(m.symbol);
    if (c == 3) return floor ? dash() : make_double_variant(m.gr_span);
    if (c == 4) return floor ? make_double_variant(m.floor_extent[0]) : dash();
    if (c == 5) return floor ? make_double_variant(m.floor_extent[1]) : dash();
    if (c > 5 && c <= 5 + case_count) {
        const int k = cases[c - 5];
        if (!floor) return make_double_variant(case_value(m.gr_force, k));
        return make_double_variant(
            case_value(m.floor_force[names_x_direction(case_name(doc, k)) ? 0 : 1], k));
    }
    if (c == last - 5) {
        if (!floor) return make_double_variant(std::min(m.gr_multiplier, 7.0));
        if (starts_with(m.symbol, "sb"))
            return make_string_variant("床倍率" + strprintf("%1.1f", m.floor_spec / 10.0));
        if (starts_with(m.symbol, "sa"))
            return make_string_variant("床倍率" + strprintf("%1.2f", m.floor_spec / 100.0));
        return make_long_variant(m.floor_spec);
    }
    if (c == last - 4) return floor ? dash() : make_double_variant(m.gr_capacity);
    if (c == last - 3) return floor ? make_double_variant(m.floor_capacity[0]) : dash();
    if (c == last - 2) return floor ? make_double_variant(m.floor_capacity[1]) : dash();
    if (c == last - 1) return make_double_variant(round_two_decimals(m.wall_floor_ratio));
    if (c == last) return verdict(m.wall_floor_ratio);
    return {};
}

cell_variant wall_floor_report::wall_cell(const CveskplotDoc& doc, int column, int wall) const {
    const wall_data& w = doc.m_wall[wall];
    const int c = column + 1;
    const int last = column_count;
    if (c == 1) return make_long_variant(w.number);
    if (c == 2) return make_string_variant(w.spec);
    if (c == 3) return make_double_variant(w.length);
    if (c == 4 || c == 5) return dash();
    if (c > 5 && c <= 5 + case_count) return make_double_variant(case_value(w.force, cases[c - 5]));
    if (c == last - 5) return make_double_variant(std::min(w.multiplier, 7.0));
    if (c == last - 4) return make_double_variant(w.capacity);
    if (c == last - 3 || c == last - 2) return dash();
    if (c == last - 1) return make_double_variant(round_two_decimals(w.check_ratio));
    if (c == last) return verdict(w.check_ratio);
    return {};
}

namespace {

void write_headings(excel_cells cells, const CveskplotDoc& doc, const wall_floor_report& report) {
    const int c = report.column_count;
    auto put = [&](int row, int column, const std::string& text) {
        cells.SetItem(row, column, make_string_variant(text));
    };
    // The units first: later headings replace them where they share a cell.
    for (int column = 3; column <= 5; ++column) put(5, column, "(m)");
    for (int column = 6; column <= c - 2; ++column) put(5, column, "(kN)");
    put(5, c - 5, "床種別");
    put(5, c - 1, "比");
    put(5, c, "定");
    put(1, 1, "壁、床倍率の検定");
    put(3, 6, "応力(gr,sgr×cosθ)");
    put(3, c - 5, "耐力");
    put(3, c - 1, "検");
    put(4, 1, "部材No");
    put(4, 2, "断面記号");
    put(4, 3, "壁長");
    put(4, 4, "床長x");
    put(4, 5, "床長y");
    for (int k = 1; k <= report.case_count; ++k) put(4, 5 + k, case_name(doc, report.cases[k]));
    put(4, c - 5, "壁倍率／");
    put(4, c - 4, "壁耐力");
    put(4, c - 3, "床耐力x");
    put(4, c - 2, "床耐力y");
    put(4, c - 1, "定");
    put(4, c, "判");
}

void write_frames(excel_worksheet& sheet, int c) {
    auto frame = [&](const std::string& first, const std::string& last) {
        sheet.GetRange(first, last).BorderAround(xlContinuous, xlThin, 1);
    };
    const std::string last = make_column_letters(c);
    frame("A3", "A5");
    frame("C3", "C5");
    frame("E3", "E5");
    for (int column = 6; column <= c - 2; ++column) {
        const std::string letters = make_column_letters(column);
        frame(letters + "4", letters + "5");
    }
    frame(make_column_letters(c - 1) + "3", make_column_letters(c - 1) + "5");
    frame("A3", last + "5");
    frame("F3", make_column_letters(c - 6) + "3");
    frame(make_column_letters(c - 5) + "3", make_column_letters(c - 2) + "3");
}

}  // namespace

void wall_floor_report::write_workbook(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box(question, MB_OKCANCEL) == IDCANCEL) return;
    const fs::path path = workbook_output_path(doc, "在来.xlsx");
    if (previous_workbook_blocks(path)) return;
    const long_work work("壁、床倍率の検定の書き出し");
    report_progress("検定比", 0.0);
    select_cases(doc);
    fill_ratios(doc);
    const std::vector<int> rows = listed_elements(doc);
    const int listed = static_cast<int>(rows.size());
    const int c = column_count;
    variant_table table(listed + 1, c);
    for (int r = 0; r < listed; ++r) {
        for (int column = 0; column < c; ++column) {
            table.set(
                r, column,
                rows[r] > 0 ? member_cell(doc, column, rows[r]) : wall_cell(doc, column, -rows[r]));
        }
    }

    report_progress("書式", 0.3);
    excel_application excel;
    excel.SetVisible(true);
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    ensure_sheet_count(sheets, 2);
    excel_worksheet sheet = sheets.GetItem(1);
    sheet.SetName("壁床倍");

    const std::string last = make_column_letters(c);
    const std::string bottom = strprintf("%d", 6 + listed);
    excel_range body = sheet.GetRange("A6", last + bottom);
    body.SetValue2(table);
    set_grid(body, xlThin);
    write_headings(sheet.GetCells(), doc, *this);
    write_frames(sheet, c);
    sheet.GetRange("B6", last + bottom).SetNumberFormat("0.00");
    const std::string caption = "E4:" + make_column_letters(c - 6) + "4";
    sheet.GetRange(caption, caption).SetShrinkToFit(true);
    const std::string ratio = make_column_letters(c - 1);
    sheet.GetRange(ratio + "4", ratio + bottom).SetShrinkToFit(true);
    sheet.GetRange(ratio + ":" + last).SetColumnWidth(4.0);
    set_font(sheet.GetRange("A:" + last), font_name, "10");
    set_font(sheet.GetRange("A1:A1"), font_name, "15");

    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintTitleRows("$1:$5");
    page.SetPrintArea("$A:$" + last);
    fit_to_one_page_wide(page);
    set_usual_margins(excel, page);
    save_workbook(doc, excel, sheet, path);
}
