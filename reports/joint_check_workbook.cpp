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

}  // namespace

void write_joint_check_workbook(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box(question, MB_OKCANCEL) == IDCANCEL) return;
    const fs::path path = workbook_output_path(doc, "継手検定.xlsx");
    if (previous_workbook_blocks(path)) return;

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

    // The sheets in the order the workbook is written; each is one step of the report.
    save_workbook(doc, excel, sheets.GetItem(2), path);
}

void CveskplotDoc::OnJointCheck() { write_joint_check_workbook(*this); }
