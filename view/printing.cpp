// Printing of the view: the framework's print loop on a print session, the single sheet,
// the batch job list with title pages, paper and orientation per sheet, split sheets and
// half-page pairs, and the print commands.
#include <algorithm>
#include <string>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/table_rows.h"
#include "platform/command_ids.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "view/primitives.h"
#include "view/sheet_types.h"
#include "view/view.h"

namespace {

// Paper, orientation and page count of a sheet_type; false (row unchanged) for a type
// without its own paper.
bool paper_of_type(int sheet_type, CveskplotView::paper_row& row) {
    const sheet_type_info& type = sheet_type_of(sheet_type);
    if (!type.has_paper) return false;
    row = {type.paper, type.pages()};
    return true;
}

constexpr int half_page_upper = 7;
constexpr int half_page_lower = 77;

}  // namespace

bool CveskplotView::tool_command(int command_id) {
    switch (command_id) {
    case ID_FILE_PRINT: OnFilePrint(); return true;
    case ID_BATCH_PRINT_ALL: OnBatchPrintAll(); return true;
    case ID_DATA_DUMP: OnDataDump(); return true;
    case ID_CONNECTION_INPUT: OnConnectionInput(); return true;
    case ID_DEFLECTION_400: OnDeflection400(); return true;
    case ID_DEFLECTION_600: OnDeflection600(); return true;
    case ID_DEFLECTION_INPUT: OnDeflectionInput(); return true;
    default: return false;
    }
}

std::string CveskplotView::item_title(int code) const {
    const CveskplotDoc* doc = m_document;
    switch (code) {
    case 1: return doc && doc->m_show_node_coords != 0 ? "節点番号、節点座標" : "節点番号";
    case 2: return "部材番号";
    case 3: return "断面記号";
    case 4:
        return doc && m_stress_state > doc->m_case_count ? "部材最大応力(軸力、せん断、短期換算)"
                                                         : "部材応力(軸力、せん断)";
    case 5: return "部材応力(曲げ)";
    case 6: return "支点反力（鉛直、水平)";
    case 7: return "支点反力（曲げ）";
    case 8: return "節点変位";
    case 9: return "検定比(長期)";
    case 10: return "検定比(短期)";
    case 11: return "継手長";
    case 12: return "継手検定比";
    case 13: return "Ｎ値計算結果";
    default: return "";
    }
}

// ---- the framework's print loop ---------------------------------------------------------

void CveskplotView::print_through(print_session& session) {
    const display_change change(*this);
    int max_page = 1;
    if (!OnPreparePrinting(max_page)) return;
    OnBeginPrinting(session);
    // Batch printing opens a document per display item itself; the framework's document
    // would stay empty and come out as a blank page, so it is not started then.
    if (m_print_mode != 2) {
        session.start_document(m_document ? m_document->m_file_name : std::string());
        session.start_page();
    }
    OnPrint(session.page_canvas());
    if (session.page_open()) session.end_page();
    if (session.document_open()) session.end_document();
    OnEndPrinting();
}

void CveskplotView::OnPrint(canvas& dc) {
    dc.set_map_mode(map_mode::lometric);
    switch (m_print_mode) {
    case 2:
        if (m_print_session) print_batch(*m_print_session);
        break;
    case 3: print_data_dump(dc); break;
    default: print_single(dc); break;
    }
    if (m_print_session && m_print_session->document_open()) m_print_session->end_document();
}

// Mode 0: the sheet on screen, on the paper of the print dialog.
void CveskplotView::print_single(canvas& dc) {
    if (!m_document || m_document->m_loaded != 1 || m_sheet_kind == 0) return;
    const CveskplotDoc& doc = *m_document;
    const auto type_of = [this](const auto& table) {
        return in_range(table.entries(), m_sheet_index) ? table[m_sheet_index].sheet_type : 1;
    };
    int sheet_type = 1;
    switch (m_sheet_kind) {
    case 1: sheet_type = type_of(doc.m_xline); break;
    case 2: sheet_type = type_of(doc.m_yline); break;
    case 3: sheet_type = type_of(doc.m_floor); break;
    case 4: sheet_type = type_of(doc.m_member_sheet); break;
    default: break;
    }
    draw_job_sheet(dc, sheet_type);
}

// The current sheet with a sheet type: member-file sheets by direction and plan angle.
void CveskplotView::draw_job_sheet(canvas& dc, int sheet_type) {
    const CveskplotDoc& doc = *m_document;
    if (m_sheet_kind == 4) {
        member_sheet sheet;
        if (in_range(doc.m_member_sheet.entries(), m_sheet_index))
            sheet = doc.m_member_sheet[m_sheet_index];
        draw_sheet(dc, sheet.plane(), m_sheet_index, sheet_type, sheet.angle);
        return;
    }
    draw_sheet(dc, m_sheet_kind, m_sheet_index, sheet_type, 0.0);
}

// ---- batch printing ---------------------------------------------------------------------

void CveskplotView::print_batch(print_session& session) {
    if (!m_document) return;
    const CveskplotDoc& doc = *m_document;
    const long_work work("連続印刷");
    if (session.document_open()) session.end_document();
    paper_row paper{session.requested_setup(), 1};
    int previous_type = -1;  // no page of a sheet pending
    const int jobs = doc.m_print_job.rows();
    for (int j : doc.m_print_job.indices()) {
        const print_job job = doc.m_print_job[j];
        report_progress(item_title(job.display_item) + strprintf(" %d/%d", j, jobs),
                        double(j - 1) / jobs);
        m_sheet_kind = job.sheet_kind;
        m_sheet_index = job.sheet_index;
        m_item = job.display_item;
        m_stress_state = job.load_case;
        paper_of_type(job.sheet_type, paper);
        if (job.sheet_kind == 0) {
            session.set_page_setup(paper.setup);
            if (previous_type == half_page_upper) session.end_page();
            session.reset_device();
            if (job.display_item >= 2 && session.document_open()) session.end_document();
            session.start_document(item_title(job.display_item));
            session.start_page();
            draw_text(session.page_canvas(), 300, -600, item_title(job.display_item), 90, 0,
                      anchor_top_left);
            session.end_page();
            previous_type = -1;
            continue;
        }
        if (!session.document_open()) session.start_document(item_title(job.display_item));
        for (m_page = 1; m_page <= paper.pages; ++m_page)
            print_sheet_job(session, job.sheet_type, paper, previous_type);
        m_page = 1;
    }
    if (previous_type == half_page_upper) session.end_page();
}

// One page of a sheet job; a second half-page sheet goes on the lower half of the page
// the first one left open.
void CveskplotView::print_sheet_job(print_session& session, int sheet_type, const paper_row& paper,
                                    int& previous_type) {
    m_page_text.clear();
    session.set_page_setup(paper.setup);
    if (previous_type == half_page_upper) {
        if (sheet_type == half_page_upper) {
            sheet_type = half_page_lower;
        } else {
            session.end_page();
            session.reset_device();
        }
    } else {
        session.reset_device();
    }
    previous_type = sheet_type;
    if (sheet_type != half_page_lower) session.start_page();
    if (paper.pages > 1) m_page_text = strprintf("%d)", paper.pages);
    draw_job_sheet(session.page_canvas(), sheet_type);
    if (sheet_type != half_page_upper) session.end_page();
}

// ---- commands ---------------------------------------------------------------------------

void CveskplotView::OnFilePrint() {
    m_print_mode = 0;
    if (m_host) m_host->print_command();
}

// The screen shows a sheet type above 3 as type 2 (A3 landscape); so does the preset.
bool CveskplotView::shown_sheet_paper(page_setup& setup) {
    if (!m_document || m_document->m_loaded != 1 || m_sheet_kind == 0) return false;
    paper_row row;
    if (!paper_of_type(current_sheet_type(false), row)) return false;
    setup = row.setup;
    return true;
}

void CveskplotView::OnBatchPrintAll() {
    if (!m_document || m_document->m_loaded != 1) return;
    m_document->recalc_members();
    m_document->build_print_jobs();
    if (m_document->m_print_job.count() <= 0) {
        message_box("印刷する項目がありません", MB_OK);
        return;
    }
    // The batch walks the view through its jobs; afterwards the screen shows again what it
    // showed, so the next single print prints that sheet.
    const int sheet_kind = m_sheet_kind;
    const int sheet_index = m_sheet_index;
    const int item = m_item;
    const int stress_state = m_stress_state;
    const std::string page_text = m_page_text;
    m_print_mode = 2;
    waku advertisement;
    run_modal(advertisement);
    if (m_host) m_host->print_command();
    m_print_mode = 0;
    m_sheet_kind = sheet_kind;
    m_sheet_index = sheet_index;
    m_item = item;
    m_stress_state = stress_state;
    m_page_text = page_text;
    OnInitialUpdate();
    if (m_host) {
        m_host->invalidate();
        m_host->update_now();
    }
}
