// The view printing the sample house through the QPrinter print session into PDF files:
// a single sheet, and a batch of all sheets with title pages, mixed paper, orientation
// changing page by page and two half-page sheets on one page. The PDF pages are rendered
// with pdftoppm and compared with what a recording session printed for the same jobs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/document.h"
#include "model/model_fixture.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_print_session.h"
#include "qt_app.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/temp_folder.h"
#include "view/view.h"
#include "view/view_fixture.h"
#include "view/view_host.h"

namespace {

QString output_folder() {
    const QString folder = QStringLiteral(VESK_BINARY_DIR "/test-output");
    QDir().mkpath(folder);
    return folder;
}

// The sample house copied into a temporary folder and loaded.
struct loaded_house {
    sample_house sample;
    fake_frame frame;
    CveskplotDoc doc;
    bool loaded = false;

    loaded_house() {
        doc.m_frame = &frame;
        scripted_ui ui;
        loaded = open_model(doc, sample.model);
    }
};

class null_host : public view_host {
public:
    void invalidate() override {}
    void update_now() override {}
    void set_scroll_sizes(int, int) override {}
    void frame_key_down(unsigned, unsigned, unsigned) override {}
    combo_box* zoom_selector() override { return nullptr; }
    combo_box* display_item_selector() override { return nullptr; }
};

// A PDF printer writing `name` in the output folder, old outputs of that name removed.
std::unique_ptr<QPrinter> pdf_printer(const QString& name, QPageLayout::Orientation orientation) {
    for (const QString& file : QDir(output_folder()).entryList({name + "*.pdf", name + "*.png"}))
        QFile::remove(output_folder() + "/" + file);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(output_folder() + "/" + name + ".pdf");
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation);
    return printer;
}

// The pages of a PDF rendered by pdftoppm at the given resolution.
std::vector<QImage> pdf_pages(const QString& pdf, int dots_per_inch = 30) {
    const QString prefix = pdf.left(pdf.size() - 4);
    QProcess render;
    render.start("pdftoppm", {"-r", QString::number(dots_per_inch), "-png", pdf, prefix});
    render.waitForFinished(120000);
    std::vector<QImage> pages;
    const QFileInfo info(pdf);
    QStringList files =
        QDir(info.path()).entryList({info.completeBaseName() + "-*.png"}, QDir::Files, QDir::Name);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const auto number = [](const QString& s) {
            return s.section('-', -1).section('.', 0, 0).toInt();
        };
        return number(a) < number(b);
    });
    for (const QString& file : files) pages.emplace_back(info.path() + "/" + file);
    return pages;
}

// Width and height of the paper of a setup at 30 dots per inch.
QSize pixels_of(const page_setup& setup) {
    return {static_cast<int>(std::lround(paper_width(setup) / 254.0 * 30)),
            static_cast<int>(std::lround(paper_height(setup) / 254.0 * 30))};
}

bool near_size(const QSize& a, const QSize& b) {
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

// Share of non-white pixels of an image.
double ink(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) ++dark;
    return static_cast<double>(dark) / (image.width() * image.height());
}

bool page_has_text(const recorded_page& page, const std::string& text) {
    return std::any_of(page.operations.begin(), page.operations.end(),
                       [&](const recorded_operation& op) {
                           return op.kind == operation_kind::text && op.text == text;
                       });
}

TEST(PrintPdf, SingleSheetOnTheDialogsPaper) {
    ensure_qt_application();
    loaded_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    null_host host;
    CveskplotView view(&house.doc, &host);
    view.m_sheet_kind = 2;
    view.m_sheet_index = 1;
    view.m_item = 5;  // with the moment diagrams
    auto printer = pdf_printer("print_single", QPageLayout::Landscape);
    {
        qt_print_session session(*printer);
        view.print_through(session);
        EXPECT_TRUE(session.refused_calls().empty());
    }
    const auto pages = pdf_pages(output_folder() + "/print_single.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(
        near_size(pages[0].size(), pixels_of({paper_size::a4, page_orientation::landscape})));
    EXPECT_GT(ink(pages[0]), 0.002) << "the sheet is drawn";
}

// The view's drawing of its current sheet as the window shows it, on a white image of the
// given size at the given resolution.
QImage screen_drawing(CveskplotView& view, QSize size, int dots_per_inch) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dots_per_metre = static_cast<int>(std::lround(dots_per_inch / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    QPainter painter(&image);
    qt_canvas dc(painter);
    view.paint_window(dc);
    return image;
}

// Share of the dark pixels of `from` that have an inked pixel of `to` within two pixels (a
// thin line may come out lighter on one device than on the other).
double dark_pixels_matched(const QImage& from, const QImage& to) {
    const auto shade_below = [](const QImage& image, int x, int y, int shade) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               qGray(image.pixel(x, y)) < shade;
    };
    int count = 0, matched = 0;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            if (!shade_below(from, x, y, 160)) continue;
            ++count;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = shade_below(to, x + dx, y + dy, 240);
            if (near) ++matched;
        }
    return count > 0 ? static_cast<double>(matched) / count : 0.0;
}

// Ctrl+P prints the sheet as the window shows it at every zoom: the zoom scales the whole
// sheet (members, walls, nodes, texts, bubbles, dimensions), the page holds what the window
// shows from the sheet's top-left corner. The prints follow each other on one printer, as
// the program's printer serves every print of a session.
TEST(PrintPdf, SingleSheetPrintsWhatTheWindowShowsAtEveryZoom) {
    ensure_qt_application();
    loaded_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    fake_view_host host;
    CveskplotView view(&house.doc, &host);
    view.m_sheet_kind = 1;
    view.m_sheet_index = 1;
    view.m_item = 2;  // member numbers: texts along every member
    constexpr int dots_per_inch = 50;
    auto printer = pdf_printer("print_zoom", QPageLayout::Landscape);
    for (const char* zoom : {"100", "90", "150", "70"}) {
        SCOPED_TRACE(zoom);
        host.select_zoom(zoom);
        const QString pdf = output_folder() + "/print_zoom_" + zoom + ".pdf";
        printer->setOutputFileName(pdf);
        {
            qt_print_session session(*printer);
            view.print_through(session);
            EXPECT_TRUE(session.refused_calls().empty());
        }
        const auto pages = pdf_pages(pdf, dots_per_inch);
        ASSERT_EQ(pages.size(), 1u);
        const QImage screen = screen_drawing(view, pages[0].size(), dots_per_inch);
        EXPECT_GT(ink(screen), 0.005) << "the window shows the sheet";
        EXPECT_GT(dark_pixels_matched(screen, pages[0]), 0.98)
            << "what the window shows is printed";
        EXPECT_GT(dark_pixels_matched(pages[0], screen), 0.98) << "nothing else is printed";
    }
}

TEST(PrintPdf, BatchOfAllSheetsWithTitlesMixedPaperAndHalfPages) {
    ensure_qt_application();
    loaded_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    CveskplotDoc& doc = house.doc;
    ASSERT_GE(doc.m_floor.count(), 2);
    ASSERT_GE(doc.m_xline.count(), 2);
    ASSERT_GE(doc.m_yline.count(), 2);
    // the sample's sheets are all A4 landscape: mix the paper
    doc.m_xline[1].sheet_type = 3;  // A3 portrait
    doc.m_xline[2].sheet_type = 2;  // A3 landscape
    doc.m_yline[1].sheet_type = 4;  // A4 landscape on two pages
    doc.m_yline[2].sheet_type = 1;  // A4 portrait
    doc.m_floor[1].sheet_type = 7;  // two half-page sheets in a row
    doc.m_floor[2].sheet_type = 7;
    for (print_row& row : doc.m_print_item) row.flag = 0;
    doc.m_print_item[1].flag = 1;
    doc.m_print_item[3].flag = 1;
    doc.build_print_jobs();
    ASSERT_GT(doc.m_print_job.count(), 10);

    null_host host;
    CveskplotView view(&doc, &host);
    recording_print_session recorded;
    view.m_print_mode = 2;
    view.print_through(recorded);
    ASSERT_EQ(recorded.documents().size(), 2u);
    EXPECT_TRUE(recorded.refused_calls().empty());

    auto printer = pdf_printer("print_batch", QPageLayout::Portrait);
    {
        qt_print_session session(*printer);
        view.m_print_mode = 2;
        view.print_through(session);
        EXPECT_TRUE(session.refused_calls().empty());
    }
    const QString files[2] = {output_folder() + "/print_batch.pdf",
                              output_folder() + "/print_batch_2.pdf"};
    std::set<std::pair<paper_size, page_orientation>> seen;
    bool half_pair = false;
    for (int d = 0; d < 2; ++d) {
        const recorded_document& document = recorded.documents()[d];
        const auto pages = pdf_pages(files[d]);
        ASSERT_EQ(pages.size(), document.pages.size()) << files[d].toStdString();
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const page_setup& setup = document.pages[p].setup;
            seen.insert({setup.paper, setup.orientation});
            EXPECT_TRUE(near_size(pages[p].size(), pixels_of(setup)))
                << "document " << d << " page " << p + 1 << ": " << pages[p].width() << "x"
                << pages[p].height();
            EXPECT_GT(ink(pages[p]), 0.0005) << "document " << d << " page " << p + 1;
        }
        EXPECT_TRUE(page_has_text(document.pages[0], view.item_title(d == 0 ? 1 : 3)));
        for (const recorded_page& page : document.pages)
            if (page_has_text(page, "FL1通り") && page_has_text(page, "FL2通り")) half_pair = true;
    }
    EXPECT_TRUE(half_pair) << "the two type-7 floors share one page";
    EXPECT_TRUE(seen.count({paper_size::a3, page_orientation::portrait}));
    EXPECT_TRUE(seen.count({paper_size::a3, page_orientation::landscape}));
    EXPECT_TRUE(seen.count({paper_size::a4, page_orientation::portrait}));
    EXPECT_TRUE(seen.count({paper_size::a4, page_orientation::landscape}));
}

// A device that refuses its second page, as a printer failing part-way through a job.
class failing_session : public qt_print_session {
public:
    using qt_print_session::qt_print_session;

protected:
    bool begin_page(const page_setup& setup) override {
        return ++m_pages < 2 && qt_print_session::begin_page(setup);
    }

private:
    int m_pages = 0;
};

// Prints one page with a line into the session's document; false when a page was refused.
bool print_pages(print_session& session, int pages) {
    bool all = session.start_document("keep");
    for (int p = 0; p < pages; ++p) {
        if (!session.start_page()) {
            all = false;
            continue;
        }
        session.page_canvas().move_to(100, -100);
        session.page_canvas().line_to(1000, -1000);
        session.end_page();
    }
    return all;
}

// A print that is cancelled or fails part-way leaves the earlier PDF byte for byte and no
// temporary file; only a whole print replaces it.
TEST(PrintPdf, FailedOrCancelledPrintKeepsTheEarlierPdf) {
    ensure_qt_application();
    const QString pdf = output_folder() + "/print_keep.pdf";
    auto printer = pdf_printer("print_keep", QPageLayout::Portrait);
    {
        qt_print_session session(*printer);
        ASSERT_TRUE(print_pages(session, 1));
        session.end_document();
    }
    const auto earlier = read_file_bytes(pdf.toStdString());
    ASSERT_TRUE(earlier && earlier->rfind("%PDF", 0) == 0);
    auto leftovers = [] {
        return QDir(output_folder()).entryList({".print_keep*"}, QDir::Files | QDir::Hidden);
    };

    {  // cancelled after a page
        qt_print_session session(*printer);
        ASSERT_TRUE(print_pages(session, 1));
        session.abort_document();
    }
    EXPECT_EQ(read_file_bytes(pdf.toStdString()), earlier);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(printer->outputFileName(), pdf) << "the printer keeps the chosen file";

    {  // the second of three pages fails: reported, nothing replaced
        scripted_ui ui;
        ui.expect_prompt("PDFファイルを書き込めませんでした\n" + pdf.toStdString());
        {
            failing_session session(*printer);
            EXPECT_FALSE(print_pages(session, 3));
            session.end_document();
        }
        expect_script_done(ui);
    }
    EXPECT_EQ(read_file_bytes(pdf.toStdString()), earlier);
    EXPECT_TRUE(leftovers().isEmpty());

    {  // a whole print of three pages replaces it
        qt_print_session session(*printer);
        ASSERT_TRUE(print_pages(session, 3));
    }
    EXPECT_NE(read_file_bytes(pdf.toStdString()), earlier);
    EXPECT_EQ(pdf_pages(pdf).size(), 3u);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(printer->outputFileName(), pdf);
}

// A PDF is printed into a temporary file that the print creates itself under a name no one
// can guess: links planted beside the PDF under the names of the process id and a counter
// make the print overwrite no other file.
TEST(PrintPdf, PlantedLinksBesideThePdfAreNeverWrittenThrough) {
    ensure_qt_application();
    const QString pdf = output_folder() + "/print_planted.pdf";
    auto printer = pdf_printer("print_planted", QPageLayout::Portrait);
    temp_folder elsewhere;
    const fs::path victim = elsewhere.path() / "victim.txt";
    ASSERT_TRUE(write_file_bytes(victim, "keep me"));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QStringList planted;
    for (int counter = 0; counter < 64; ++counter) {
        planted << ".print_planted.pdf." + pid + "." + QString::number(counter) + ".tmp";
        fs::create_symlink(victim, (output_folder() + "/" + planted.back()).toStdString());
    }
    {
        qt_print_session session(*printer);
        ASSERT_TRUE(print_pages(session, 1));
    }
    EXPECT_EQ(read_file_bytes(victim), "keep me");
    EXPECT_EQ(pdf_pages(pdf).size(), 1u);
    QStringList left =
        QDir(output_folder())
            .entryList({".print_planted*"}, QDir::Files | QDir::Hidden | QDir::System);
    left.sort();
    planted.sort();
    EXPECT_EQ(left, planted);
    for (const QString& link : planted) QFile::remove(output_folder() + "/" + link);
}

TEST(PrintPdf, DataDumpOfTheSampleListing) {
    ensure_qt_application();
    loaded_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    CveskplotDoc& doc = house.doc;
    doc.m_case_output.assign(doc.m_case_count + 1, 0);
    doc.m_case_output[1] = 1;
    null_host host;
    CveskplotView view(&doc, &host);
    recording_print_session recorded;
    view.m_print_mode = 3;
    view.print_through(recorded);
    ASSERT_EQ(recorded.documents().size(), 2u) << "input and results";
    auto printer = pdf_printer("print_dump", QPageLayout::Portrait);
    {
        qt_print_session session(*printer);
        view.m_print_mode = 3;
        view.print_through(session);
    }
    const auto input = pdf_pages(output_folder() + "/print_dump.pdf");
    const auto results = pdf_pages(output_folder() + "/print_dump_2.pdf");
    EXPECT_EQ(input.size(), recorded.documents()[0].pages.size());
    EXPECT_EQ(results.size(), recorded.documents()[1].pages.size());
    for (const auto* pages : {&input, &results})
        for (const QImage& page : *pages)
            EXPECT_TRUE(
                near_size(page.size(), pixels_of({paper_size::a4, page_orientation::portrait})));

    // only the result sections of load case 1 are printed
    const std::string other = doc.m_case_name[2];
    bool other_case = false, first_case = false;
    for (const recorded_page& page : recorded.documents()[1].pages)
        for (const recorded_operation& op : page.operations) {
            if (op.kind != operation_kind::text) continue;
            if (op.text.find(other) != std::string::npos && op.text.find(other) > 0)
                other_case = true;
            if (op.text.find(doc.m_case_name[1]) != std::string::npos &&
                op.text.find(doc.m_case_name[1]) > 0)
                first_case = true;
        }
    EXPECT_TRUE(first_case);
    EXPECT_FALSE(other_case) << other;
}

}  // namespace
