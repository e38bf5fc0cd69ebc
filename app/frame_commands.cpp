// Commands of the main frame that start the table editor, the dialogs, the initialisations
// of the joint data, the reports and the exports. Each is filled in with what it starts.
#include "app/main_frame.h"

#include "app/print_refresh.h"
#include "dxf/dxf_export.h"
#include "model/dialog_data.h"
#include "reports/eccentricity_workbook.h"
#include "reports/section_check_workbook.h"
#include "rules/open_model.h"

namespace {

// A sheet table of `mode` 1 to 4: on OK the print tables follow the new sheets and the view
// is refreshed.
void edit_sheet_table(CMainFrame& frame, int mode) {
    CveskplotDoc* document = frame.active_document();
    if (!document || document->m_loaded == 0) return;
    if (frame.run_table_editor(mode) != IDOK) return;
    refresh_print_tables(*document);
    frame.refresh_view();
}

// A table whose OK is followed by a refresh of the view (`refresh` true) or by nothing.
void edit_table(CMainFrame& frame, int mode, bool refresh) {
    CveskplotDoc* document = frame.active_document();
    if (!document || document->m_loaded == 0) return;
    if (frame.run_table_editor(mode) == IDOK && refresh) frame.refresh_view();
}

}  // namespace

// Table editor on the X grid lines (mode 1), then the print tables and a refresh.
void CMainFrame::OnEditXLines() { edit_sheet_table(*this, 1); }
// Table editor on the Y grid lines (mode 2).
void CMainFrame::OnEditYLines() { edit_sheet_table(*this, 2); }
// Table editor on the floor levels (mode 3).
void CMainFrame::OnEditFloors() { edit_sheet_table(*this, 3); }
// Table editor on the member-file sheets (mode 4).
void CMainFrame::OnEditMemberFiles() { edit_sheet_table(*this, 4); }
// Table editor on the joints (mode 5, 13 with Ctrl, 10 with Ctrl and Shift), display item 212.
void CMainFrame::OnEditJoints() {
    const bool control = is_key_down(modifier_key::control);
    const bool shift = is_key_down(modifier_key::shift);
    edit_joints(control ? (shift ? 10 : 13) : 5);
}
// The view shows the joint table's end marks (display item 212), also after キャンセル.
void CMainFrame::edit_joints(int mode) {
    if (!model_loaded()) return;
    m_grid_mode = mode;
    if (m_view) m_view->set_item(212);
    if (run_table_editor(mode) == IDOK) refresh_view();
}
// The table editor over one table, run modally through the modal driver.
int CMainFrame::run_table_editor(int mode) {
    m_grid_mode = mode;
    if (!m_document) return IDCANCEL;
    Cfgriddlg_run editor;
    editor.document = m_document;
    editor.mode = mode;
    return run_modal(editor) == IDOK ? IDOK : IDCANCEL;
}
// Table editor on the storey heights (mode 6); no refresh afterwards.
void CMainFrame::OnEditStoreyHeights() { edit_table(*this, 6, false); }
// Table editor on the RC bar data (mode 11).
void CMainFrame::OnEditRcBeams() { edit_table(*this, 11, true); }
// Table editor on the walls (mode 12).
void CMainFrame::OnEditWalls() { edit_table(*this, 12, true); }
// The calculation-conditions dialog: its buttons run the table editor and recompute the
// members; the view is refreshed however the dialog closes.
void CMainFrame::OnCalcConditions() {
    if (!model_loaded()) return;
    Ccont_dlg dialog;
    dialog.run_table_editor = [this](int mode) { return run_table_editor(mode); };
    dialog.recalc_members = [this]() { m_document->recalc_members(); };
    run_modal(dialog);
    refresh_view();
}
// The batch-print settings dialog over a copy of the print tables; on OK the copy is stored
// and "_pt.txt" written.
void CMainFrame::OnBatchPrintSettings() {
    if (!model_loaded()) return;
    Cprintsetup dialog;
    dialog.load(*m_document);
    if (run_modal(dialog) != IDOK) return;
    dialog.store(*m_document);
    m_document->write_side_file(10);
}
// Automatic initial anchor data, after two questions and the backup of "_ank.txt".
void CMainFrame::OnAnchorInit() {
    if (m_document) m_document->run_initial_joint_data(ID_ANCHOR_INIT);
}
// Automatic initial joint shapes, after two questions and the backup of "_ank.txt".
void CMainFrame::OnJointShapeInit() {
    if (m_document) m_document->run_initial_joint_data(ID_JOINT_SHAPE_INIT);
}
// The calculation and output settings of "_moji.txt" and the recomputations after them.
void CMainFrame::OnCalcSettings() {
    if (!model_loaded()) return;
    Cmoji_dlg dialog;
    dialog.m_value = m_document->moji_dialog_values();
    if (run_modal(dialog) != IDOK) return;
    if (!m_document->store_moji_settings(dialog.m_value)) return;
    recompute_after_settings(*m_document);
    refresh_view();
}
// The DXF export (the hardware drawing with Shift held).
void CMainFrame::OnDxfOutput() { dxf_output(is_key_down(modifier_key::shift)); }
void CMainFrame::dxf_output(bool hardware) {
    if (!m_document) return;
    if (hardware) {
        output_hardware_dxf(*m_document);
    } else {
        output_dxf(*m_document);
    }
}
// The eccentricity workbook: the report object makes its own loaded test and question.
void CMainFrame::OnEccentricityReport() {
    if (!m_document) return;
    ecc_report report{};  // value-initialised: the smallest drift denominators start at 0
    report.write_workbook(*m_document);
}
// The section-check workbook, after its question and the recomputation of the members.
void CMainFrame::OnSectionCheck() {
    if (!m_document || m_document->m_loaded == 0) return;
    if (message_box("断面算定を実行しますか？\r※エクセルファイルは上書きされます！", MB_OKCANCEL) ==
        IDCANCEL)
        return;
    m_document->recalc_members();
    write_section_check_workbook(*m_document);
}
