// Tests of the print dialog's starting point: fresh PDF names, the question before numbered
// files of an earlier print are written over, and the real print dialog of a single sheet
// opening on the sheet's paper.
#include <gtest/gtest.h>

#include <QAction>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <fstream>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/print_setup.h"
#include "app/view_binding.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/temp_folder.h"
#include "support/ui_script.h"

namespace {

void touch(const fs::path& path) { std::ofstream(path) << "%PDF-1.4\n"; }

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

TEST(PrintSetup, FreshPdfNamesOverwriteNoEarlierPrint) {
    const struct {
        std::vector<const char*> existing;
        const char* fresh;
    } cases[] = {
        {{}, "house.pdf"},
        {{"house.pdf"}, "house (2).pdf"},
        {{"house_2.pdf"}, "house (2).pdf"},  // a batch whose first file was removed
        {{"house.pdf", "house_2.pdf", "house (2).pdf"}, "house (3).pdf"},
        {{"house.pdf", "house (2)_3.pdf"}, "house (3).pdf"},
        {{"house_x.pdf", "house_1.pdf", "houses.pdf"}, "house.pdf"},  // not numbered files of it
    };
    for (const auto& c : cases) {
        temp_folder folder;
        for (const char* name : c.existing) touch(folder.path() / name);
        EXPECT_EQ(fresh_pdf_name(q(folder.path() / "house.pdf")), q(folder.path() / c.fresh))
            << c.existing.size();
    }
}

TEST(PrintSetup, NumberedFilesOfAnEarlierPrintAreAskedAbout) {
    ensure_qt_application();
    temp_folder folder;
    for (const char* name : {"house.pdf", "house_2.pdf", "house_10.pdf", "house_3.pdf"})
        touch(folder.path() / name);
    EXPECT_EQ(existing_numbered_files(q(folder.path() / "house.pdf")),
              (QStringList{q(folder.path() / "house_2.pdf"), q(folder.path() / "house_3.pdf"),
                           q(folder.path() / "house_10.pdf")}));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(q(folder.path() / "house.pdf"));
    const std::string question =
        "次のファイルは既にあります。上書きしますか？\rhouse_2.pdf\rhouse_3.pdf\rhouse_10.pdf";
    scripted_ui ui;
    ui.expect_prompt(question, IDCANCEL).expect_prompt(question, IDOK);
    EXPECT_FALSE(confirm_numbered_files(printer));
    EXPECT_TRUE(confirm_numbered_files(printer));
    printer.setOutputFileName(q(folder.path() / "other.pdf"));
    EXPECT_TRUE(confirm_numbered_files(printer));  // nothing to ask
    expect_script_done(ui);
}

// The real program and its real print dialog: opened on the shown sheet's paper, with a PDF
// name beside the model that writes over no earlier print.
TEST(PrintSetup, RealDialogOfASingleSheetOpensOnItsPaper) {
    ensure_qt_application();
    sample_house house;
    touch(house.folder.path() / "house.pdf");
    touch(house.folder.path() / "house_2.pdf");
    CveskplotApp app;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, []() {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(20);
    ASSERT_TRUE(app.InitInstance({"veskplot", q(house.model)}));
    CveskplotView& view = app.view()->view();
    ASSERT_EQ(view.m_sheet_kind, 1);
    const int sheet_type = app.document()->m_xline[view.m_sheet_index].sheet_type;
    const bool a4 = sheet_type == 0 || sheet_type == 1;
    const bool landscape = !(sheet_type == 1 || sheet_type == 3);

    QPrinter& printer = app.printer();
    printer.setPageSize(QPageSize(a4 ? QPageSize::A3 : QPageSize::A4));  // the other paper
    QPageSize::PageSizeId shown_paper = QPageSize::Custom;
    QPageLayout::Orientation shown_orientation = QPageLayout::Portrait;
    QString shown_file;
    bool was_print_dialog = false;
    closer.disconnect();
    QObject::connect(&closer, &QTimer::timeout, [&]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* print = qobject_cast<QPrintDialog*>(dialog)) {
            was_print_dialog = true;
            shown_paper = print->printer()->pageLayout().pageSize().id();
            shown_orientation = print->printer()->pageLayout().orientation();
            shown_file = print->printer()->outputFileName();
        }
        dialog->reject();
    });
    app.main_window()->command_action(ID_FILE_PRINT)->trigger();
    ASSERT_TRUE(was_print_dialog);
    EXPECT_EQ(shown_paper, a4 ? QPageSize::A4 : QPageSize::A3) << sheet_type;
    EXPECT_EQ(shown_orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Without a system printer (as here) Qt prints to PDF.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(shown_file, q(house.folder.path() / "house (2).pdf"));
    }
}

}  // namespace
