// The view class itself: construction, initial update and scroll sizes, OnDraw, the
// printer set-up hooks, the zoom factor and the paper sizes of the sheet types.
#include "view/view.h"

#include <algorithm>

#include "model/document.h"
#include "platform/text.h"
#include "view/primitives.h"
#include "view/sheet_types.h"

namespace {

// sheet_type of entry `index` of a sheet table; 0 outside the table.
template <typename Entry>
int stored_sheet_type(const one_based_table<Entry>& table, int index) {
    if (!in_range(table.entries(), index)) return 0;
    return table[index].sheet_type;
}

}  // namespace

CveskplotView::CveskplotView(CveskplotDoc* document, view_host* host)
    : m_document(document), m_host(host) {}

double CveskplotView::zoom_factor() const {
    if (m_print_mode != 0) return 1.0;
    combo_box* zoom = m_host ? m_host->zoom_selector() : nullptr;
    if (!zoom) return 1.0;
    const int selection = zoom->current_selection();
    if (selection < 0) return 1.0;
    return to_double(zoom->text(selection)) / 100.0;
}

int CveskplotView::sheet_width(int sheet_type) const {
    return trunc_int(sheet_type_of(sheet_type).width * zoom_factor());
}

int CveskplotView::sheet_height(int sheet_type) const {
    return trunc_int(sheet_type_of(sheet_type).height * zoom_factor());
}

// Text sizes stay within a metre on paper, whatever "_moji.txt" holds.
int CveskplotView::text_size_of(int moji_value) const {
    return std::clamp(trunc_int(moji_value * m_zoom), -10000, 10000);
}

// The stored sheet_type of the current sheet (1 for an unknown kind), reduced to 0..3.
// With reset_index an index above its table's count is set to 0 first.
int CveskplotView::current_sheet_type(bool reset_index) {
    const CveskplotDoc& doc = *m_document;
    int sheet_type = 1;
    if (m_sheet_kind >= 1 && m_sheet_kind <= 4) {
        const int counts[5] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(),
                               doc.m_member_sheet.count()};
        if (reset_index && (m_sheet_index > counts[m_sheet_kind] || m_sheet_index < 0))
            m_sheet_index = 0;
        switch (m_sheet_kind) {
        case 1: sheet_type = stored_sheet_type(doc.m_xline, m_sheet_index); break;
        case 2: sheet_type = stored_sheet_type(doc.m_yline, m_sheet_index); break;
        case 3: sheet_type = stored_sheet_type(doc.m_floor, m_sheet_index); break;
        default: sheet_type = stored_sheet_type(doc.m_member_sheet, m_sheet_index); break;
        }
    }
    return sheet_type > 3 ? 2 : sheet_type;
}

void CveskplotView::OnInitialUpdate() {
    const display_change change(*this);
    m_print_mode = 0;
    m_window_marks.clear();  // a redraw removes what was drawn directly on the window
    if (m_sheet_kind == 0 || !m_document) {
        m_scroll_size = {100, 100};
        if (m_host) m_host->set_scroll_sizes(100, 100);
        return;
    }
    const CveskplotDoc& doc = *m_document;
    const bool empty = (m_sheet_kind == 1 && doc.m_xline.count() <= 0) ||
                       (m_sheet_kind == 2 && doc.m_yline.count() <= 0) ||
                       (m_sheet_kind == 3 && doc.m_floor.count() <= 0) ||
                       (m_sheet_kind == 4 && doc.m_member_sheet.count() <= 0);
    if (empty) {
        m_sheet_kind = 0;
        return;
    }
    const int sheet_type = current_sheet_type(false);
    m_scroll_size = {sheet_width(sheet_type), sheet_height(sheet_type)};
    if (m_host) m_host->set_scroll_sizes(m_scroll_size.width, m_scroll_size.height);
}

void CveskplotView::OnDraw(canvas& dc) {
    if (draw_current_sheet(dc)) replay_operations(dc, m_window_marks);
}

bool CveskplotView::draw_current_sheet(canvas& dc) {
    if (!m_document || m_document->m_loaded != 1 || m_sheet_kind == 0) return false;
    draw_job_sheet(dc, current_sheet_type(true));
    return true;
}

// ---- printing -------------------------------------------------------------------------

bool CveskplotView::OnPreparePrinting(int& max_page) {
    // printing is one framework page; the paper pages are made by the printing code
    max_page = 1;
    return true;
}

void CveskplotView::OnBeginPrinting(print_session& session) {
    const display_change change(*this);
    m_print_session = &session;
    if (m_print_mode == 0) return;
    page_setup setup = session.requested_setup();
    if (m_print_mode == 2) {
        const int sheet_type = m_document && m_document->m_print_job.holds(1)
                                   ? m_document->m_print_job[1].sheet_type
                                   : -1;
        switch (sheet_type) {
        case 0:
        case 4:
        case 5: setup = {paper_size::a4, page_orientation::landscape}; break;
        case 1:
        case 7:
        case 8: setup = {paper_size::a4, page_orientation::portrait}; break;
        case 2:
        case 6: setup = {paper_size::a3, page_orientation::landscape}; break;
        case 3: setup = {paper_size::a3, page_orientation::portrait}; break;
        default: break;
        }
    } else if (m_print_mode == 3) {
        setup = {paper_size::a4, page_orientation::portrait};
    }
    session.set_page_setup(setup);
    session.reset_device();
}

void CveskplotView::OnEndPrinting() {
    const display_change change(*this);
    m_print_mode = 0;
    m_print_session = nullptr;
}

// ---- input ----------------------------------------------------------------------------
// The keys and buttons of the picking tools are in view/view_tools.cpp.

void CveskplotView::OnLButtonDblClk(unsigned /*flags*/, point /*logical*/) {
    const display_change change(*this);
}
