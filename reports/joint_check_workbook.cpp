// The joint-check workbook ("継手検定.xlsx"): the question, the output path and the check of
// the previous workbook, the joints reloaded and judged, then the four sheets, each from its
// table (reports/joint_check_tables.cpp) with its headings, marks, sort, frames, formats and
// page setup, and the save with its end message and output times.
#include "reports/joint_check_workbook.h"

#include "model/document.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/workbook_report.h"

namespace {

constexpr const char* question = "検定出力実行しますか？\r※エクセルファイルは上書きされます！";
constexpr const char* mincho = "ＭＳ 明朝";

// ---- shared steps of the sheets ------------------------------------------------------------

// A text into every cell of a range ("A1", "H4:I4").
void put(excel_worksheet& sheet, const std::string& range, const std::string& text) {
    sheet.GetRange(range).SetValue2(make_string_variant(text));
}

// A range whose "#" stands for the last data row ("E7:I#").
std::string to_row(const std::string& range, int last_row) {
    return replace_all(range, "#", strprintf("%d", last_row));
}

struct frame_range {
    const char* range;
    int weight;
};

void draw_frames(excel_worksheet& sheet, const std::vector<frame_range>& frames, int last_row) {
    for (const frame_range& f : frames)
        sheet.GetRange(to_row(f.range, last_row)).BorderAround(xlContinuous, f.weight, 1);
}

// Red text on yellow for the failing cells; the table's first cell is A(first_row).
void mark_failing(excel_worksheet& sheet, const marked_table& table, int first_row) {
    for (const cell_position& p : table.failing) {
        const std::string cell =
            make_column_letters(p.column + 1) + strprintf("%d", first_row + p.row);
        excel_range range = sheet.GetRange(cell);
        range.GetFont().SetColorIndex(3);
        range.GetInterior().SetColorIndex(6);
    }
}

// The table from A7, its failing cells marked; with a key column it is then sorted by it,
// whole rows with their formats, so that the marks stay with their rows.
std::string put_table(excel_worksheet& sheet, const marked_table& table, int key_column) {
    const std::string last = make_column_letters(table.cells.columns());
    const std::string data = "A7:" + last + strprintf("%d", table.cells.rows() + 6);
    sheet.GetRange(data).SetValue2(table.cells);
    mark_failing(sheet, table, 7);
    if (key_column > 0) {
        sheet.Activate();
        sheet.GetRange(data).Sort(sheet.GetRange(make_column_letters(key_column) + "7"),
                                  xlAscending);
    }
    return data;
}

void set_usual_page(excel_application& excel, excel_worksheet& sheet, const std::string& area) {
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea(area);
    page.SetPrintTitleRows("$1:$6");
    set_usual_margins(excel, page);
    fit_to_one_page_wide(page);
}

// ---- 引張検定 ----------------------------------------------------------------------------------

void write_tension_headings(excel_worksheet& sheet, int nc) {
    const bool compression = nc == 20;
    auto at = [](int column, int row) {
        return make_column_letters(column) + strprintf("%d", row);
    };
    put(sheet, "A1",
        compression ? "継手の検定(引張り、圧縮、せん断)" : "継手の検定(引張り、せん断)");
    const struct {
        const char* cell;
        const char* text;
    } cells[] = {
        {"A4", "部材位置"},
        {"A6", "部材No"},
        {"B6", "断面記号"},
        {"C6", "通り"},
        {"D6", "端部"},
        {"E3", "　　継手耐力"},
        {"E5", "種別"},
        {"E6", "(mm)"},
        {"F4", "本"},
        {"F5", "数"},
        {"F6", "(本)"},
        {"G4", "角度"},
        {"G6", "度"},
        {"H4:I4", "短期耐力"},
        {"H5", "引張"},
        {"I5", "せん断"},
        {"J3", "　　応力（短期換算、最大値）"},
        {"J4", "　引張り応力"},
        {"K5", "*COSθ"},
        {"L5", "*SINθ"},
    };
    for (const auto& c : cells) put(sheet, c.cell, c.text);
    if (compression) {
        put(sheet, "M4", "　圧縮応力");
        put(sheet, "N5", "*SINθ");
    }
    const int shear = nc - 5, ratio = nc - 4, verdict = nc - 3;
    put(sheet, "H6:" + at(shear, 6), "(kN)");
    put(sheet, at(shear, 4), "せん断力");
    put(sheet, at(ratio, 3), "検");
    put(sheet, at(ratio, 4), "定");
    put(sheet, at(ratio, 5), "比");
    put(sheet, at(verdict, 4), "合");
    put(sheet, at(verdict, 5), "否");
    put(sheet, at(nc, 6), "T^2+Q^2検定比");
    put(sheet, at(nc + 1, 6), "トせん断耐力圧縮");
}

const std::vector<frame_range> tension_frames_18 = {
    {"E7:I#", xlThin},     {"N7:N#", xlThin},     {"O7:O#", xlThin},     {"M7:M#", xlThin},
    {"A7:O#", xlThin},     {"B6", xlHairline},    {"C6", xlHairline},    {"F4:F6", xlHairline},
    {"G4:G6", xlHairline}, {"H4:H6", xlHairline}, {"K5:K6", xlHairline}, {"E3:I6", xlThin},
    {"J3:M5", xlThin},     {"E3:M3", xlThin},     {"A6:M6", xlThin},     {"M4:M6", xlThin},
    {"N3:N6", xlThin},     {"J4:L4", xlThin},     {"A3:O6", xlThin},
};
const std::vector<frame_range> tension_frames_20 = {
    {"E7:I#", xlThin},     {"P7:P#", xlThin},     {"Q7:Q#", xlThin},     {"M7:N#", xlThin},
    {"A7:Q#", xlThin},     {"B6", xlHairline},    {"C6", xlHairline},    {"F4:F6", xlHairline},
    {"G4:G6", xlHairline}, {"H4:H6", xlHairline}, {"K5:K6", xlHairline}, {"E3:I6", xlThin},
    {"M5:M6", xlThin},     {"J3:O5", xlThin},     {"E3:O3", xlThin},     {"A6:O6", xlThin},
    {"O4:O6", xlThin},     {"P3:P6", xlThin},     {"J4:L4", xlThin},     {"A3:Q6", xlThin},
    {"M4:N4", xlThin},     {"M4:N6", xlThin},
};

void write_tension_sheet(excel_application& excel, excel_worksheet& sheet,
                         const marked_table& table, int nc) {
    const int last_row = table.cells.rows() + 6;
    const std::string data = put_table(sheet, table, nc - 2);
    set_grid(sheet.GetRange(data), xlHairline);
    draw_frames(sheet, nc == 20 ? tension_frames_20 : tension_frames_18, last_row);
    excel_range values =
        sheet.GetRange("H7:" + make_column_letters(nc + 1) + strprintf("%d", last_row));
    values.SetNumberFormat("0.00");
    values.SetShrinkToFit(true);
    const std::string verdict = make_column_letters(nc - 3);
    sheet.GetRange("D:G").SetColumnWidth(4.75);
    sheet.GetRange(make_column_letters(nc - 4) + ":" + verdict).SetColumnWidth(4.13);
    sheet.GetRange("H:" + make_column_letters(nc - 5)).SetColumnWidth(7.5);
    set_sheet_fonts(sheet, mincho, "15");
    set_usual_page(excel, sheet, "$A:$" + verdict);
}

// ---- 曲げ検定 ----------------------------------------------------------------------------------

void write_bending_headings(excel_worksheet& sheet, const CveskplotDoc& doc) {
    put(sheet, "A1",
        doc.m_bend_compression == 1 ? "継手の検定(曲げ、引張り、圧縮)"
                                    : "継手の検定(曲げ、引張り)");
    const struct {
        const char* cell;
        const char* text;
    } cells[] = {
        {"A4", "部材位置"}, {"A6", "部材No"},
        {"B6", "断面記号"}, {"C6", "通り"},
        {"D6", "端部"},     {"E3", "継手耐力"},
        {"E5", "種別"},     {"E6", "(mm)"},
        {"F4", "本"},       {"F5", "数"},
        {"F6", "(本)"},     {"G4:H4", "短期耐力"},
        {"G5", "引張"},     {"G6", "(kN)"},
        {"H5", "曲げ"},     {"H6", "(kN・m)"},
        {"I4", "中心間"},   {"I5", "距離"},
        {"I6", "(m)"},      {"J3", "応力（短期換算、最大値）"},
        {"J4", "荷重"},     {"J5", "ケース"},
        {"K4", "引張り"},   {"K5", "応力"},
        {"K6", "(kN)"},     {"L4", "圧縮"},
        {"L5", "応力"},     {"L6", "(kN)"},
        {"M4", "曲げ"},     {"M5", "応力"},
        {"M6", "(kN・m)"},  {"N3", "検"},
        {"N4", "定"},       {"N5", "比"},
        {"O4", "合"},       {"O5", "否"},
    };
    for (const auto& c : cells) put(sheet, c.cell, c.text);
}

void write_bending_sheet(excel_application& excel, excel_worksheet& sheet,
                         const marked_table& table) {
    const int last_row = table.cells.rows() + 6;
    const std::string data = put_table(sheet, table, 16);
    set_grid(sheet.GetRange(data), xlHairline);
    draw_frames(sheet,
                {{"E7:I#", xlThin},
                 {"J7:M#", xlThin},
                 {"N7:N#", xlThin},
                 {"A7:O#", xlThin},
                 {"B6", xlHairline},
                 {"C6", xlHairline},
                 {"F4:F6", xlHairline},
                 {"H4:H6", xlHairline},
                 {"K4:K6", xlHairline},
                 {"E3:I3", xlThin},
                 {"E4:I5", xlThin},
                 {"A6:D6", xlThin},
                 {"E6:I6", xlThin},
                 {"J3:M3", xlThin},
                 {"J4:M6", xlThin},
                 {"J6:M6", xlThin},
                 {"N3:N6", xlThin},
                 {"A3:O6", xlThin}},
                last_row);
    excel_range values = sheet.GetRange(to_row("G7:O#", last_row));
    values.SetNumberFormat("0.00");
    values.SetShrinkToFit(true);
    sheet.GetRange("D:F").SetColumnWidth(4.75);
    sheet.GetRange("N:O").SetColumnWidth(4.13);
    sheet.GetRange("G:M").SetColumnWidth(7.5);
    set_sheet_fonts(sheet, mincho, "15");
    set_usual_page(excel, sheet, "$A:$O");
}

// ---- 柱頭柱脚チェック ------------------------------------------------------------------------

void write_column_head_foot_sheet(excel_application& excel, excel_worksheet& sheet,
                                  const marked_table& table) {
    put(sheet, "A1", "継手の検定(柱頭、柱脚の引張りせん断による検討)");
    const struct {
        const char* cell;
        const char* text;
    } cells[] = {
        {"A4", "部材位置"}, {"A6", "部材No"},
        {"B6", "節点番号"}, {"C6", "断面記号"},
        {"D6", "端部"},     {"E3", "　　継手耐力"},
        {"E5", "種別"},     {"E6", "(mm)"},
        {"F4", "本"},       {"F5", "数"},
        {"F6", "(本)"},     {"G4:H4", "短期耐力"},
        {"G5", "引張"},     {"H5", "せん断"},
        {"G6:I6", "(kN)"},  {"I3", "　応力（短期換算、最大値）"},
        {"I4", "　引張り"}, {"J4", "せん断算定式"},
        {"K4", "荷重"},     {"K5", "case"},
        {"L4", "せん断"},   {"L6", "(kN)"},
        {"M3", "検"},       {"M4", "定"},
        {"M5", "比"},       {"N4", "合"},
        {"N5", "否"},       {"O6", "T^2+Q^2"},
        {"P6", "CASE"},     {"Q6", "OKNG"},
    };
    for (const auto& c : cells) put(sheet, c.cell, c.text);
    const int last_row = table.cells.rows() + 6;
    put_table(sheet, table, 0);
    sheet.GetRange(to_row("G7:Q#", last_row)).SetNumberFormat("0.00");
    // The grid is given a weight with no line style first, which draws thin continuous lines.
    set_grid(sheet.GetRange(to_row("A7:N#", last_row)), xlThin);
    set_grid(sheet.GetRange("A6:I6"), xlThin);
    draw_frames(sheet,
                {{"A3:D5", xlThin},
                 {"E3:H3", xlThin},
                 {"E3:H3", xlThin},
                 {"F4:F5", xlThin},
                 {"H4:H5", xlThin},
                 {"I3:J3", xlThin},
                 {"I4:I5", xlThin},
                 {"K3:K6", xlThin},
                 {"M3:M6", xlThin},
                 {"L3:N6", xlThin},
                 {"L6", xlThin}},
                last_row);
    sheet.GetRange(to_row("A4:N#", last_row)).SetShrinkToFit(true);
    set_sheet_fonts(sheet, mincho, "15");
    const struct {
        const char* columns;
        double width;
    } widths[] = {{"A:K", 6.5}, {"E:F", 4.38}, {"D:D", 3.5},
                  {"K:K", 6.0}, {"M:N", 4.0},  {"J:J", 40.0}};
    for (const auto& w : widths) sheet.GetRange(w.columns).SetColumnWidth(w.width);
    set_usual_page(excel, sheet, "$A:$N");
}

// ---- 最大応力 ----------------------------------------------------------------------------------

void write_max_stress_headings(excel_worksheet& sheet, const CveskplotDoc& doc,
                               const std::vector<stress_entry>& entries) {
    const int e_count = static_cast<int>(entries.size());
    excel_cells cells = sheet.GetCells();
    auto text = [&](int row, int column, const std::string& value) {
        cells.SetItem(row, column, make_string_variant(value));
    };
    text(1, 1, "最大応力の比較（応力値を短期換算し比較する)");
    text(3, 1, "部材No");
    text(3, 2, "断面記号");
    text(3, 3, "部");
    text(4, 3, "材");
    text(5, 3, "端");
    const int first[3] = {4, e_count + 5, 2 * e_count + 6};  // each group's first column
    text(3, first[0], "引張り応力の比較");
    text(3, first[1], "圧縮応力の比較");
    text(3, first[2], "せん断応力の比較");
    for (int group = 0; group < 3; ++group) {
        for (int e = 0; e < e_count; ++e) {
            const stress_entry& entry = entries[e];
            text(4, first[group] + e,
                 entry.factor > 1.0 ? "短期換算" : doc.m_case_name[entry.load_case]);
            text(5, first[group] + e, "(kN)");
        }
        text(4, first[group] + e_count, "最大値");
        text(5, first[group] + e_count, "(kN)");
    }
}

void write_max_stress_sheet(excel_application& excel, excel_worksheet& sheet,
                            const CveskplotDoc& doc, const std::vector<stress_entry>& entries,
                            const variant_table& table) {
    const int e_count = static_cast<int>(entries.size());
    write_max_stress_headings(sheet, doc, entries);
    const int last_row = table.rows() + 5;
    const std::string z = make_column_letters(3 * e_count + 6);
    auto rows_to_last = [&](const std::string& first, const std::string& column) {
        return first + ":" + column + strprintf("%d", last_row);
    };
    sheet.GetRange(rows_to_last("A6", z)).SetValue2(table);
    sheet.GetRange(rows_to_last("D6", z)).SetNumberFormat("0.00");
    set_grid(sheet.GetRange(rows_to_last("A6", z)), xlHairline);
    auto frame = [&](const std::string& range, int weight) {
        sheet.GetRange(range).BorderAround(xlContinuous, weight, 1);
    };
    for (int column = 4; column <= 3 * e_count + 6; ++column) {
        const std::string letters = make_column_letters(column);
        frame(letters + "4:" + letters + "5", xlHairline);
    }
    frame(rows_to_last("A6", "A"), xlThin);
    frame(rows_to_last("C6", "C"), xlThin);
    for (int maximum : {e_count + 4, 2 * e_count + 5, 3 * e_count + 6}) {
        const std::string x = make_column_letters(maximum);
        frame("D3:" + x + "3", xlThin);
        frame("D4:" + x + "5", xlThin);
        frame(rows_to_last("D6", x), xlThin);
    }
    frame("B3:B5", xlThin);
    frame("A3:" + z + "5", xlThin);
    sheet.GetRange(rows_to_last("A4", z)).SetShrinkToFit(true);
    set_sheet_fonts(sheet, mincho, "15");
    sheet.GetRange("A:B").SetColumnWidth(6.5);
    sheet.GetRange("C:C").SetColumnWidth(3.5);
    sheet.GetRange("D:" + z).SetColumnWidth(6.5);

    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea("$A:$" + z);
    page.SetPrintTitleRows("$1:$5");
    page.SetPaperSize(xlPaperA4);
    if (e_count <= 6) {
        page.SetZoom(make_long_variant(50));
        page.SetOrientation(xlPortrait);
        set_usual_margins(excel, page);
    } else {
        fit_to_one_page_wide(page);
        page.SetOrientation(xlLandscape);
        set_margins(excel, page, 0.393, 0.59, 0.787, 0.787);
    }
}

}  // namespace

void write_joint_check_workbook(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box(question, MB_OKCANCEL) == IDCANCEL) return;
    const fs::path path = workbook_output_path(doc, "継手検定.xlsx");
    if (previous_workbook_blocks(path)) return;
    const long_work work("継手検定の書き出し");
    report_progress("継手の一覧", 0.0);

    excel_application excel;
    excel.SetVisible(true);
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    ensure_sheet_count(sheets, 4);
    sheets.GetItem(2).SetName("引張検定");
    sheets.GetItem(1).SetName("最大応力");
    sheets.GetItem(3).SetName("柱頭柱脚チェック");
    sheets.GetItem(4).SetName("曲げ検定");
    // A side file that cannot be read has been reported; the joints the members hold serve.
    doc.read_ank_file();
    excel_worksheet tension = sheets.GetItem(2);
    const int nc = tension_sheet_columns(doc);
    write_tension_headings(tension, nc);
    excel_worksheet bending = sheets.GetItem(4);
    write_bending_headings(bending, doc);
    const std::vector<joint_end_row> list = build_joint_end_list(doc);

    // The sheets in the order they are written, a step of the long work each (the save
    // reports its own).
    report_progress("引張検定", 0.05);
    write_tension_sheet(excel, tension, build_tension_check_table(doc, list), nc);
    freeze_heading_rows(excel, tension, 6);
    excel_worksheet max_stresses = sheets.GetItem(1);
    freeze_heading_rows(excel, max_stresses, 5);

    report_progress("曲げ検定", 0.15);
    write_bending_sheet(excel, bending, build_bending_check_table(doc, list));
    freeze_heading_rows(excel, bending, 6);

    report_progress("柱頭柱脚チェック", 0.25);
    excel_worksheet column_ends = sheets.GetItem(3);
    write_column_head_foot_sheet(excel, column_ends,
                                 build_column_head_foot_table(doc, build_column_end_list(doc)));

    report_progress("最大応力", 0.3);
    const std::vector<stress_entry> entries = stress_entries(doc);
    write_max_stress_sheet(excel, max_stresses, doc, entries,
                           build_joint_max_stress_table(doc, entries));

    save_workbook(doc, excel, tension, path);
}

void CveskplotDoc::OnJointCheck() { write_joint_check_workbook(*this); }
