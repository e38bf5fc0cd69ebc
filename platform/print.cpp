// The state of a print job shared by every print session, and the recording session.
#include "platform/print.h"

#include <utility>

int paper_width(const page_setup& setup) {
    const int short_side = setup.paper == paper_size::a3 ? 2970 : 2100;
    const int long_side = setup.paper == paper_size::a3 ? 4200 : 2970;
    return setup.orientation == page_orientation::landscape ? long_side : short_side;
}

int paper_height(const page_setup& setup) {
    const int short_side = setup.paper == paper_size::a3 ? 2970 : 2100;
    const int long_side = setup.paper == paper_size::a3 ? 4200 : 2970;
    return setup.orientation == page_orientation::landscape ? short_side : long_side;
}

print_session::print_session(page_setup initial) : m_requested(initial), m_active(initial) {}

bool print_session::refuse(const char* call) {
    m_refused.emplace_back(call);
    return false;
}

page_metrics print_session::metrics_for(const page_setup& setup) const {
    page_metrics metrics;
    metrics.paper_width = paper_width(setup);
    metrics.paper_height = paper_height(setup);
    metrics.printable_width = metrics.paper_width;
    metrics.printable_height = metrics.paper_height;
    return metrics;
}

bool print_session::reset_device() {
    if (m_page_open) return refuse("reset_device");
    m_active = m_requested;
    ++m_resets;
    return true;
}

bool print_session::start_document(const std::string& name) {
    if (m_document_open) return refuse("start_document");
    if (!begin_document(name)) return refuse("start_document");
    m_document_open = true;
    return true;
}

bool print_session::start_page() {
    if (!m_document_open || m_page_open) return refuse("start_page");
    if (!begin_page(m_active)) return refuse("start_page");
    m_page_open = true;
    return true;
}

bool print_session::end_page() {
    if (!m_page_open) return refuse("end_page");
    finish_page();
    m_page_open = false;
    return true;
}

bool print_session::end_document() {
    if (!m_document_open) return refuse("end_document");
    if (m_page_open) end_page();
    finish_document();
    m_document_open = false;
    return true;
}

void print_session::abort_document() {
    if (!m_document_open) return;
    drop_document();
    m_page_open = false;
    m_document_open = false;
}

// ---- recording session ------------------------------------------------------------------

recording_print_session::recording_print_session(page_setup initial, int printable_left,
                                                 int printable_top)
    : print_session(initial), m_printable_left(printable_left), m_printable_top(printable_top) {}

page_metrics recording_print_session::metrics_for(const page_setup& setup) const {
    page_metrics metrics = print_session::metrics_for(setup);
    metrics.printable_left = m_printable_left;
    metrics.printable_top = m_printable_top;
    metrics.printable_width = metrics.paper_width - 2 * m_printable_left;
    metrics.printable_height = metrics.paper_height - 2 * m_printable_top;
    return metrics;
}

void recording_print_session::keep_stray() {
    for (recorded_operation& operation : m_canvas.take_operations()) {
        m_stray.push_back(std::move(operation));
    }
}

std::vector<recorded_operation> recording_print_session::stray_operations() const {
    std::vector<recorded_operation> result = m_stray;
    if (!page_open()) {
        result.insert(result.end(), m_canvas.operations().begin(), m_canvas.operations().end());
    }
    return result;
}

bool recording_print_session::begin_document(const std::string& name) {
    recorded_document document;
    document.name = name;
    m_documents.push_back(std::move(document));
    return true;
}

bool recording_print_session::begin_page(const page_setup& setup) {
    keep_stray();
    recorded_page page;
    page.setup = setup;
    m_documents.back().pages.push_back(std::move(page));
    return true;
}

void recording_print_session::finish_page() {
    m_documents.back().pages.back().operations = m_canvas.take_operations();
}

void recording_print_session::finish_document() {
    keep_stray();
    m_documents.back().ended = true;
}

void recording_print_session::drop_document() {
    if (page_open()) finish_page();
    m_documents.back().aborted = true;
}
