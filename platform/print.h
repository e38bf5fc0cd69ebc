// Print sessions: print documents and pages on a printer whose paper and orientation can
// change page by page; plus a recording session that keeps documents, pages and what each
// page drew, for the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

// Paper codes and orientations as the printer's device mode numbers them.
enum class paper_size { a3 = 8, a4 = 9 };
enum class page_orientation { portrait = 1, landscape = 2 };

struct page_setup {
    paper_size paper = paper_size::a4;
    page_orientation orientation = page_orientation::portrait;
    bool operator==(const page_setup&) const = default;
};

// Width and height of the paper as it lies, in 0.1 mm.
int paper_width(const page_setup& setup);
int paper_height(const page_setup& setup);

// Sizes of the page a setup gives, in 0.1 mm. The canvas origin (0, 0) of a page is the
// top-left corner of the printable area, which lies printable_left and printable_top from
// the paper's corner (the physical offsets of the device).
struct page_metrics {
    int paper_width = 0;
    int paper_height = 0;
    int printable_left = 0;
    int printable_top = 0;
    int printable_width = 0;
    int printable_height = 0;
};

// A print job as the printer driver sees it:
//   set_page_setup      writes the device mode (paper and orientation);
//   reset_device        applies the device mode to the pages started after it (ResetDC);
//                       refused while a page is open;
//   start_document      StartDoc with the document's name; refused while one is open;
//   start_page/end_page StartPage/EndPage inside a document;
//   end_document        EndDoc, ending an open page first;
//   abort_document      AbortDoc: the open document is dropped.
// A refused call returns false, changes nothing and is noted in refused_calls. The canvas
// keeps its drawing state across pages and documents, as a printer device context does;
// what is drawn outside a page is lost.
class print_session {
public:
    explicit print_session(page_setup initial = {});
    virtual ~print_session() = default;
    print_session(const print_session&) = delete;
    print_session& operator=(const print_session&) = delete;

    void set_page_setup(const page_setup& setup) { m_requested = setup; }
    const page_setup& requested_setup() const { return m_requested; }
    bool reset_device();
    // The setup of the open page, or of the next page to start.
    const page_setup& active_setup() const { return m_active; }
    page_metrics metrics() const { return metrics_for(m_active); }

    bool start_document(const std::string& name);
    bool end_document();
    bool start_page();
    bool end_page();
    void abort_document();

    bool document_open() const { return m_document_open; }
    bool page_open() const { return m_page_open; }
    const std::vector<std::string>& refused_calls() const { return m_refused; }
    // Number of successful reset_device calls.
    int device_resets() const { return m_resets; }

    virtual canvas& page_canvas() = 0;

protected:
    // Default: the whole paper is printable.
    virtual page_metrics metrics_for(const page_setup& setup) const;
    virtual bool begin_document(const std::string& name) = 0;
    virtual bool begin_page(const page_setup& setup) = 0;
    virtual void finish_page() = 0;
    virtual void finish_document() = 0;
    virtual void drop_document() = 0;

private:
    bool refuse(const char* call);
    page_setup m_requested;
    page_setup m_active;
    bool m_document_open = false;
    bool m_page_open = false;
    std::vector<std::string> m_refused;
    int m_resets = 0;
};

// ---- recording session ------------------------------------------------------------------

struct recorded_page {
    page_setup setup;
    std::vector<recorded_operation> operations;
};

struct recorded_document {
    std::string name;
    std::vector<recorded_page> pages;
    bool ended = false;    // end_document was called
    bool aborted = false;  // abort_document was called
};

// Keeps every document with its pages; each page holds the operations drawn on it. The
// canvas is a recording_canvas at 254 dots per inch (one device pixel per 0.1 mm).
class recording_print_session : public print_session {
public:
    // The printable area lies printable_left and printable_top in from every edge.
    explicit recording_print_session(page_setup initial = {}, int printable_left = 0,
                                     int printable_top = 0);

    canvas& page_canvas() override { return m_canvas; }
    recording_canvas& recorder() { return m_canvas; }

    const std::vector<recorded_document>& documents() const { return m_documents; }
    // Operations drawn while no page was open.
    std::vector<recorded_operation> stray_operations() const;

protected:
    page_metrics metrics_for(const page_setup& setup) const override;
    bool begin_document(const std::string& name) override;
    bool begin_page(const page_setup& setup) override;
    void finish_page() override;
    void finish_document() override;
    void drop_document() override;

private:
    void keep_stray();
    recording_canvas m_canvas;
    int m_printable_left;
    int m_printable_top;
    std::vector<recorded_document> m_documents;
    std::vector<recorded_operation> m_stray;
};
