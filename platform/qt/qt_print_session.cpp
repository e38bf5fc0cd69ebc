// Print documents and pages on a QPrinter, with the page layout set page by page.
#include "platform/qt/qt_print_session.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrinter>
#include <cmath>

#include "platform/files.h"
#include "platform/ui.h"

namespace {

// Runs each print document as one painter job on the QPrinter. begin_document must come before the
// first begin_page, because it sets the flag that makes that page start the painter; later pages
// only ask the printer for a new sheet. The canvas is attached to the painter from begin_page
// until finish_page. For PDF output the printer is pointed at a temporary file meanwhile, and both
// ways of closing a document, finishing and dropping, remove that file and give the printer its
// own output name back.
page_setup setup_of(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    page_setup setup;
    setup.paper = layout.pageSize().id() == QPageSize::A3 ? paper_size::a3 : paper_size::a4;
    setup.orientation = layout.orientation() == QPageLayout::Landscape ? page_orientation::landscape
                                                                       : page_orientation::portrait;
    return setup;
}

// Works on a copy of the current layout, so the margins carry over and only paper and orientation
// change.
QPageLayout layout_for(const QPageLayout& current, const page_setup& setup) {
    QPageLayout layout = current;
    layout.setPageSize(QPageSize(setup.paper == paper_size::a3 ? QPageSize::A3 : QPageSize::A4));
    layout.setOrientation(setup.orientation == page_orientation::landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    return layout;
}

// Rounds to the nearest tenth instead of cutting off: 4.23 mm gives 42, 209.97 mm gives 2100.
int tenths(double millimetres) { return static_cast<int>(std::lround(millimetres * 10.0)); }

// With "out/plan.v2.pdf" and number 2 the result is "out/plan.v2_2.pdf": only the last extension
// is split off. A name without an extension gets no trailing dot.
QString numbered_file(const QString& path, int number) {
    if (number <= 1) return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return info.path() + "/" + info.completeBaseName() + "_" + QString::number(number) + suffix;
}

fs::path path_of(const QString& file) { return utf8_to_path(file.toStdString()); }

void report_unwritten(const QString& pdf) {
    message_box("PDFファイルを書き込めませんでした\n" + pdf.toStdString(), MB_OK);
}

}  // namespace

qt_print_session::qt_print_session(QPrinter& printer)
    : print_session(setup_of(printer)),
      m_printer(printer),
      m_output_file(printer.outputFileName()) {
    // Keeps the painter's origin at the corner of the printable area rather than of the paper.
    // With the zero margins set below for PDF the two coincide.
    m_printer.setFullPage(false);
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        m_printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
}

// An open document has to be ended here: once this destructor has run, virtual calls from the base
// class no longer reach the hooks of this class.
qt_print_session::~qt_print_session() {
    if (document_open()) end_document();
}

// Computes on a copied layout, so asking for metrics leaves the printer as it is. A4 landscape
// without margins gives paper and printable area of 2970 by 2100 at 0, 0.
page_metrics qt_print_session::metrics_for(const page_setup& setup) const {
    const QPageLayout layout = layout_for(m_printer.pageLayout(), setup);
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    page_metrics metrics;
    metrics.paper_width = tenths(paper.width());
    metrics.paper_height = tenths(paper.height());
    metrics.printable_left = tenths(printable.left());
    metrics.printable_top = tenths(printable.top());
    metrics.printable_width = tenths(printable.width());
    metrics.printable_height = tenths(printable.height());
    return metrics;
}

void qt_print_session::apply_setup(const page_setup& setup) {
    m_printer.setPageLayout(layout_for(m_printer.pageLayout(), setup));
}

bool qt_print_session::begin_document(const std::string& name) {
    m_printer.setDocName(QString::fromStdString(name));
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        m_target = numbered_file(m_output_file, m_documents + 1);
        m_pdf = std::make_unique<atomic_file>(path_of(m_target));
        const fs::path temporary = m_pdf->temporary_path();
        if (temporary.empty()) {
            m_pdf.reset();
            report_unwritten(m_target);
            return false;
        }
        m_printer.setOutputFileName(QString::fromStdString(path_to_utf8(temporary)));
    }
    m_refusals_at_start = refused_calls().size();
    ++m_documents;
    m_first_page = true;
    return true;
}

// The painter starts the print job with its first page; later pages come from newPage.
// The printer's paint engine outlives the painter and keeps the transform, pen and brush
// of the last job; a new painter sends only what it changes, so the first lines of every
// later job would be drawn through the last text's transform. Its whole state is sent anew.
bool qt_print_session::begin_page(const page_setup& setup) {
    apply_setup(setup);
    if (m_first_page) {
        if (!m_painter.begin(&m_printer)) return false;
        m_painter.paintEngine()->setDirty(QPaintEngine::AllDirty);
        m_first_page = false;
    } else if (!m_printer.newPage()) {
        return false;
    }
    m_canvas.attach(&m_painter);
    return true;
}

void qt_print_session::finish_page() { m_canvas.attach(nullptr); }

// A document is whole when every page of it could be started and the printer ended it.
void qt_print_session::finish_document() {
    m_canvas.attach(nullptr);
    // A document without a started page has an inactive painter and counts as ended.
    const bool ended = !m_painter.isActive() || m_painter.end();
    place_pdf(ended && refused_calls().size() == m_refusals_at_start);
}

void qt_print_session::drop_document() {
    m_canvas.attach(nullptr);
    if (m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
    m_pdf.reset();  // removes the temporary file
    m_printer.setOutputFileName(m_output_file);
}

// Moves the printed PDF over its target; an incomplete document or a failed write keeps
// the earlier file and is reported. A document without pages printed nothing to place.
void qt_print_session::place_pdf(bool complete) {
    if (!m_pdf) return;
    const bool printed = !m_first_page;
    const bool placed = complete && (!printed || m_pdf->commit());
    m_pdf.reset();  // an uncommitted temporary file goes with it
    m_printer.setOutputFileName(m_output_file);
    if (!placed) report_unwritten(m_target);
}
