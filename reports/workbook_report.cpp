// The steps that every workbook report shares (the skeleton of the four workbook writers).
#include "reports/workbook_report.h"

#include "model/document.h"
#include "platform/ui.h"

fs::path workbook_output_path(const CveskplotDoc& doc, const char* suffix) {
    return side_file_path(doc.m_path, suffix);
}

namespace {

void show_close_message(const fs::path& path) {
    message_box(path_to_utf8(path) + "\rファイルを閉じて下さい", MB_OK);
}

}  // namespace

bool previous_workbook_blocks(const fs::path& path) {
    if (!remove_old_workbook(path)) return false;
    show_close_message(path);
    return true;
}

void ensure_sheet_count(excel_worksheets& sheets, int count) {
    for (int k = 1; k < count; ++k) {
        if (sheets.GetCount() == k) sheets.Add(1);
    }
}

void set_margins(excel_application& excel, excel_page_setup& page, double left, double right,
                 double top, double bottom) {
    page.SetLeftMargin(excel.InchesToPoints(left));
    page.SetRightMargin(excel.InchesToPoints(right));
    page.SetTopMargin(excel.InchesToPoints(top));
    page.SetBottomMargin(excel.InchesToPoints(bottom));
}

void set_usual_margins(excel_application& excel, excel_page_setup& page) {
    set_margins(excel, page, 0.787, 0.787, 0.59, 0.393);
}

void set_grid(excel_range range, int weight) {
    excel_borders borders = range.GetBorders();
    borders.SetLineStyle(xlContinuous);
    borders.SetWeight(weight);
}

void set_font(excel_range range, const std::string& name, const std::string& size) {
    excel_font font = range.GetFont();
    font.SetSize(size);
    font.SetName(name);
}

void set_sheet_fonts(excel_worksheet sheet, const std::string& name,
                     const std::string& title_size) {
    set_font(sheet.GetUsedRange(), name, "10");
    set_font(sheet.GetRange("A1", "A1"), name, title_size);
}

void fit_to_one_page_wide(excel_page_setup& page) {
    page.SetZoom(make_bool_variant(false));
    page.SetFitToPagesTall(make_bool_variant(false));
}

void freeze_heading_rows(excel_application& excel, excel_worksheet sheet, int rows) {
    sheet.Activate();
    excel_window window = excel.GetWindow();
    window.SetSplitRow(rows);
    window.SetFreezePanes(true);
}

bool save_workbook(CveskplotDoc& doc, excel_application& excel, excel_worksheet sheet,
                   const fs::path& path, const std::string& note) {
    const bool saved = sheet.SaveAs(path);
    excel.Quit();
    if (!saved) {
        show_close_message(path);
        return false;
    }
    if (!note.empty()) message_box(note, MB_OK);
    message_box("complete!\rファイルは" + path_to_utf8(path) + "に保存されました", MB_OK);
    doc.update_output_times();
    return true;
}
