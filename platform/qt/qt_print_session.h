// The print session over a QPrinter: the system's printers or a PDF file.
#pragma once

#include <QPainter>
#include <QString>
#include <memory>

#include "platform/print.h"
#include "platform/qt/qt_canvas.h"

class QPrinter;
class atomic_file;

// Each document is one print job of the printer. Paper and orientation are set on the
// printer's page layout before each page, so they change page by page; the margins of the
// layout stay as the printer has them (a PDF output file gets none), and the canvas origin is
// the top-left corner of the printable area. With PDF output the first document goes to the
// printer's output file and each further document of the session to the same name with
// "_2", "_3", ... before the extension, so that no document overwrites another. Each PDF
// is printed into the atomic writer's temporary file beside its target and moved into place
// when its document ends whole; a cancelled or failed document leaves the earlier file as it
// was and no temporary file.
class qt_print_session : public print_session {
public:
    explicit qt_print_session(QPrinter& printer);
    ~qt_print_session() override;

    canvas& page_canvas() override { return m_canvas; }

protected:
    page_metrics metrics_for(const page_setup& setup) const override;
    bool begin_document(const std::string& name) override;
    bool begin_page(const page_setup& setup) override;
    void finish_page() override;
    void finish_document() override;
    void drop_document() override;

private:
    void apply_setup(const page_setup& setup);
    void place_pdf(bool complete);
    QPrinter& m_printer;
    QPainter m_painter;
    qt_canvas m_canvas;
    QString m_output_file;
    QString m_target;                    // the PDF file of the open document
    std::unique_ptr<atomic_file> m_pdf;  // where that document is printed until it ends
    std::size_t m_refusals_at_start = 0;
    int m_documents = 0;
    bool m_first_page = true;
};
