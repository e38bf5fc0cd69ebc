// The sheet view inside the main window: the window paints and forwards input to the view,
// the view reaches the window and the frame through its host, the frame sets its state.
#include "app/view_binding.h"

#include <cmath>
#include <system_error>

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

#include "app/application.h"
#include "app/print_setup.h"
#include "platform/qt/qt_print_session.h"

view_binding::view_binding(CveskplotDoc& document, CMainFrame& frame)
    : m_frame(frame), m_view(&document, this), m_window(new view_host_widget(&frame)) {
    m_frame.set_view(this, m_window);
    m_window->set_client(this);
}

view_binding::~view_binding() = default;

void view_binding::set_sheet(int sheet_kind, int sheet_index) {
    m_view.m_sheet_kind = sheet_kind;
    m_view.m_sheet_index = sheet_index;
}

void view_binding::set_item(int item) { m_view.m_item = item; }

void view_binding::set_stress_state(int load_case) { m_view.m_stress_state = load_case; }

void view_binding::refresh() {
    m_view.OnInitialUpdate();
    invalidate();
    update_now();
}

bool view_binding::command(int id) { return m_view.OnCommand(id); }

void view_binding::draw(canvas& dc) { m_view.paint_window(dc); }

void view_binding::drop_display_list() { m_view.drop_display_list(); }

text_size view_binding::scroll_size() const { return m_view.scroll_size(); }

void view_binding::key_down(unsigned key, unsigned repeat, unsigned flags) {
    m_view.OnKeyDown(key, repeat, flags);
}

// The window point plus the scroll position, in the view's lometric units.
void view_binding::mouse(mouse_action action, unsigned flags, point client) {
    const point scroll = m_window->device_scroll_position();
    const point logical{
        static_cast<int>(std::lround((client.x + scroll.x) * 254.0 / m_window->dots_per_inch_x())),
        -static_cast<int>(
            std::lround((client.y + scroll.y) * 254.0 / m_window->dots_per_inch_y()))};
    switch (action) {
    case mouse_action::left_down: m_view.OnLButtonDown(flags, logical); return;
    case mouse_action::right_down: m_view.OnRButtonDown(flags, logical); return;
    case mouse_action::left_double_click: m_view.OnLButtonDblClk(flags, logical); return;
    }
}

void view_binding::wheel(unsigned flags, int delta) { m_frame.OnMouseWheel(flags, delta); }

void view_binding::invalidate() { m_window->invalidate(); }

void view_binding::update_now() { m_window->update_now(); }

void view_binding::set_scroll_sizes(int, int) { m_window->update_scroll_sizes(); }

void view_binding::frame_key_down(unsigned key, unsigned repeat, unsigned flags) {
    m_frame.OnKeyDown(key, repeat, flags);
}

combo_box* view_binding::zoom_selector() { return m_frame.selector_combo(selector_zoom); }

combo_box* view_binding::display_item_selector() {
    return m_frame.selector_combo(selector_display_item);
}

// The framework's print command: the print dialog on the application's printer, then the
// view prints through a session on it. A single sheet's dialog opens on the sheet's paper;
// a PDF's default name overwrites no earlier print.
void view_binding::print_command() {
    CveskplotApp* application = CveskplotApp::instance();
    QPrinter fallback;
    QPrinter& printer = application ? application->printer() : fallback;
    page_setup shown;
    if (m_view.m_print_mode == 0 && m_view.shown_sheet_paper(shown)) preset_page(printer, shown);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QString wanted = printer.outputFileName();
        if (wanted.isEmpty()) wanted = default_pdf_name();
        printer.setOutputFileName(fresh_pdf_name(wanted));
    }
    QPrintDialog dialog(&printer, &m_frame);
    if (dialog.exec() != QDialog::Accepted) return;
    if (m_view.m_print_mode != 0 && !confirm_numbered_files(printer)) return;
    const QString chosen = printer.outputFileName();
    {
        qt_print_session session(printer);
        m_view.print_through(session);
    }
    // The session names further documents after the chosen file; the next print starts there.
    if (!chosen.isEmpty()) printer.setOutputFileName(chosen);
}

// Beside the model under its name ("house.pdf"), or "print.pdf" in the working folder.
QString view_binding::default_pdf_name() const {
    const CveskplotDoc* document = m_view.GetDocument();
    if (document && !document->m_path.empty()) {
        std::error_code error;
        fs::path pdf = fs::absolute(document->m_path, error);
        if (error) pdf = document->m_path;
        pdf.replace_extension(".pdf");
        return QString::fromStdString(path_to_utf8(pdf));
    }
    return QDir::current().filePath(QStringLiteral("print.pdf"));
}

void view_binding::set_status_text(const std::string& text) { m_frame.set_status_text(text); }

point view_binding::scroll_position() const { return m_window->scroll_position(); }

void view_binding::scroll_to(point logical) { m_window->scroll_to(logical); }
