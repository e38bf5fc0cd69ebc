// The frame's launchers of the table editor: the mode each command opens, the view's
// display item and refresh, the print tables carried over after a grid-line edit, and the
// editor run modally by the program's own modal driver.
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QtTest/QTest>

#include "app/frame_link.h"
#include "app/main_frame.h"
#include "app/modal_driver.h"
#include "app/print_refresh.h"
#include "app/table_editor_fixture.h"
#include "dialogs/table_editor.h"
#include "model/dialog_data.h"
#include "qt/qt_app.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"

namespace {

class recording_view : public frame_view {
public:
    int shown_item = -1;
    int refreshes = 0;
    void set_sheet(int, int) override {}
    void set_item(int value) override { shown_item = value; }
    int item() const override { return shown_item; }
    void set_stress_state(int) override {}
    void refresh() override { ++refreshes; }
    bool command(int) override { return false; }
};

class EditorLaunch : public ::testing::Test {
protected:
    sample_house house;
    scripted_ui ui;
    CveskplotDoc doc;
    recording_view view;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<frame_link> link;

    temp_folder settings_folder;

    void SetUp() override {
        ensure_qt_application();
        use_settings_folder(settings_folder.path());
        frame = std::make_unique<CMainFrame>([](int) { return false; });
        link = std::make_unique<frame_link>(*frame);
        doc.m_frame = link.get();
        frame->set_document(&doc);
        frame->set_view(&view, nullptr);
        ASSERT_TRUE(open_model(doc, house.model));
    }
    void TearDown() override {
        expect_script_done(ui);
        restore_user_settings_path();
    }

    // The editor is answered by a real editor over the document: `edit` changes its grid,
    // then OK (true) or キャンセル.
    void expect_editor(int mode, std::function<void(Cfgriddlg&)> edit, bool ok) {
        ui.expect_dialog("Cfgriddlg", [=](modal_dialog& dialog) {
            auto& run = dynamic_cast<Cfgriddlg_run&>(dialog);
            EXPECT_EQ(run.mode, mode);
            Cfgriddlg editor(*run.document, run.mode);
            editor.OnInitDialog();
            if (edit) edit(editor);
            if (!ok) return IDCANCEL;
            editor.OnOK();
            return IDOK;
        });
    }
    std::string side_bytes(const std::string& suffix) const {
        return read_file_bytes(house.folder.path() / ("house" + suffix)).value_or("<missing>");
    }
};

}  // namespace

TEST_F(EditorLaunch, EachCommandOpensItsModeAndRefreshesAsItShould) {
    struct launch_case {
        int command;
        bool control, shift;
        int mode;
        bool refresh_on_ok;
    };
    const launch_case cases[] = {
        {1001, false, false, 1, true},   {1003, false, false, 2, true},
        {1005, false, false, 3, true},   {1012, false, false, 4, true},
        {1027, false, false, 5, true},   {1027, false, true, 5, true},
        {1027, true, false, 13, true},   {1027, true, true, 10, true},
        {1050, false, false, 6, false},  {32794, false, false, 11, true},
        {32797, false, false, 12, true},
    };
    for (const launch_case& c : cases) {
        set_key_down_for_tests(modifier_key::control, c.control);
        set_key_down_for_tests(modifier_key::shift, c.shift);
        view.refreshes = 0;
        expect_editor(c.mode, nullptr, true);
        frame->OnCommand(c.command);
        set_key_down_for_tests(modifier_key::control, false);
        set_key_down_for_tests(modifier_key::shift, false);
        EXPECT_EQ(frame->m_grid_mode, c.mode) << c.command;
        EXPECT_EQ(view.refreshes > 0, c.refresh_on_ok) << c.command;
    }
}

TEST_F(EditorLaunch, JointTableShowsItsDisplayItemAlsoAfterCancel) {
    view.shown_item = 0;
    view.refreshes = 0;
    expect_editor(5, nullptr, false);
    frame->edit_joints(5);
    EXPECT_EQ(view.shown_item, 212);
    EXPECT_EQ(view.refreshes, 0);
}

TEST_F(EditorLaunch, NothingOpensWithoutAModel) {
    doc.m_loaded = 0;
    for (int command : {1001, 1003, 1005, 1012, 1027, 1050, 32794, 32797})
        frame->OnCommand(command);
    frame->edit_joints(13);
}

TEST_F(EditorLaunch, UnchangedXLinesKeepThePrintSelectionAndWriteItAgain) {
    ASSERT_GT(doc.m_sheet_row_count, 0);
    doc.m_sheet_select[3][2].flag = 0;
    doc.m_sheet_select[12][1].flag = 0;
    const std::vector<print_row> order = doc.m_print_order;
    std::filesystem::remove(house.folder.path() / "house_pt.txt");
    expect_editor(1, nullptr, true);
    frame->OnEditXLines();
    EXPECT_EQ(doc.m_sheet_select[3][2].flag, 0);
    EXPECT_EQ(doc.m_sheet_select[12][1].flag, 0);  // every item is carried over
    for (int r = 1; r <= doc.m_sheet_row_count; ++r)
        EXPECT_EQ(doc.m_print_order[r].text, order[r].text);
    EXPECT_NE(side_bytes("_pt.txt"), "<missing>");
}

TEST_F(EditorLaunch, AddedPrintedLineJoinsEveryItemAndTheOrderIsRebuilt) {
    const int rows = doc.m_sheet_row_count;
    doc.m_sheet_select[1][1].flag = 0;  // X1, item 1
    expect_editor(
        1,
        [](Cfgriddlg& editor) {
            editor.grid().SetTextMatrix(5, 0, "X5");
            editor.grid().SetTextMatrix(5, 1, "12");
            editor.grid().SetTextMatrix(5, 2, "0");
            editor.grid().SetTextMatrix(5, 3, "0");
        },
        true);
    frame->OnEditXLines();
    ASSERT_EQ(doc.m_sheet_row_count, rows + 1);
    EXPECT_EQ(doc.m_sheet_select[0][5].text, "X5");
    EXPECT_EQ(doc.m_sheet_select[1][1].flag, 0);
    for (int item = 1; item <= 12; ++item) EXPECT_EQ(doc.m_sheet_select[item][5].flag, 1) << item;
    for (int r = 1; r <= doc.m_sheet_row_count; ++r)
        EXPECT_EQ(doc.m_print_order[r].text, doc.m_sheet_select[0][r].text);
}

TEST_F(EditorLaunch, PrintTablesAreRebuiltAlsoWhenNothingPrintedBefore) {
    for (int i = 1; i <= doc.m_xline.count(); ++i) doc.m_xline[i].print_flag = 1;
    for (int i = 1; i <= doc.m_yline.count(); ++i) doc.m_yline[i].print_flag = 1;
    for (int i = 1; i <= doc.m_floor.count(); ++i) doc.m_floor[i].print_flag = 1;
    for (int i = 1; i <= doc.m_member_sheet.count(); ++i) doc.m_member_sheet[i].print_flag = 1;
    doc.count_printable_sheets();
    ASSERT_EQ(doc.m_sheet_row_count, 0);
    doc.m_xline[2].print_flag = 0;
    ASSERT_TRUE(refresh_print_tables(doc));
    EXPECT_EQ(doc.m_sheet_row_count, 1);
    EXPECT_EQ(doc.m_sheet_select[0][1].text, "X2");
    EXPECT_EQ(doc.m_print_order[1].text, "X2");
    EXPECT_NE(side_bytes("_pt.txt"), "<missing>");
}

TEST_F(EditorLaunch, TheProgramsModalDriverRunsTheEditor) {
    qt_modal_driver driver;
    install_modal_driver(&driver);
    doc.m_sheet_kind = 1;
    doc.m_sheet_index = 1;
    bool grid_shown = false;
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        caption = modal->windowTitle();
        auto* editor = qobject_cast<Cfgriddlg*>(modal);
        ASSERT_NE(editor, nullptr);
        grid_shown = editor->grid().isVisible();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK")) button->click();
    });
    EXPECT_EQ(frame->run_table_editor(5), IDOK);
    install_modal_driver(&ui);
    EXPECT_EQ(caption, QStringLiteral("通り編集"));
    EXPECT_TRUE(grid_shown);
}

// The editor opens within the screen's available area (the test screen, 1024 x 768, is
// narrower than its usual 1100 x 650), its buttons in view; so does a placement kept from a
// larger screen.
TEST_F(EditorLaunch, TheEditorOpensWithinTheScreen) {
    qt_modal_driver driver;
    install_modal_driver(&driver);
    doc.m_sheet_kind = 1;
    doc.m_sheet_index = 1;
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    const QRect area = frame->screen()->availableGeometry();
    ASSERT_LT(area.width(), 1100);
    const auto in_view = [&area](const QWidget* widget) {
        return area.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    };
    for (const bool kept_placement : {false, true}) {
        SCOPED_TRACE(kept_placement);
        if (kept_placement)
            QSettings().setValue(QStringLiteral("table_editor/placement"),
                                 QRect(area.topLeft() + QPoint(10, 10), QSize(1900, 1000)));
        bool within = false;
        QStringList buttons_in_view;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<Cfgriddlg*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
            within = area.contains(editor->frameGeometry());
            for (QPushButton* button : editor->findChildren<QPushButton*>())
                if (in_view(button)) buttons_in_view << button->text();
            editor->OnCancel();
        });
        frame->run_table_editor(grid_x_lines);
        EXPECT_TRUE(within);
        EXPECT_TRUE(buttons_in_view.contains(QStringLiteral("行追加")));
        EXPECT_TRUE(buttons_in_view.contains(QStringLiteral("OK")));
    }
    install_modal_driver(&ui);
}

// The joint table of the first X line as the user sees it: the grid paints the cell colours.
// With VESK_EDITOR_SCREENSHOT set, the grab is saved there.
TEST_F(EditorLaunch, JointTablePaintsItsColours) {
    qt_modal_driver driver;
    install_modal_driver(&driver);
    doc.m_sheet_kind = 1;
    doc.m_sheet_index = 1;
    // Joint data as the automatic initialisations give it, so the check columns have values.
    ASSERT_TRUE(doc.set_initial_joint_shapes());
    ASSERT_TRUE(doc.set_initial_anchor_data());
    QImage image, scrolled;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<Cfgriddlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->resize(1280, 720);
        (void)QTest::qWaitForWindowExposed(editor);
        // the grid laid out for the new size
        EXPECT_TRUE(QTest::qWaitFor([editor] { return editor->grid().width() == 1280 - 30; }));
        image = editor->grab().toImage();
        // Scrolled to the right end, the fixed columns stay in view.
        QScrollBar* bar = editor->grid().horizontalScrollBar();
        bar->setValue(bar->maximum());
        EXPECT_GT(bar->value(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            scrolled = editor->grab().toImage();
            return scrolled != image;  // the scrolled columns are shown
        }));
        editor->OnCancel();
    });
    frame->edit_joints(5);
    install_modal_driver(&ui);
    ASSERT_FALSE(image.isNull());
    if (const char* path = std::getenv("VESK_EDITOR_SCREENSHOT")) {
        image.save(QString::fromLocal8Bit(path));
        scrolled.save(QString::fromLocal8Bit(path).replace(QStringLiteral(".png"),
                                                           QStringLiteral("_scrolled.png")));
    }
    // The first data row's fixed cells, left of the grid, look the same after scrolling.
    const QPoint fixed_cell(40, 50);
    EXPECT_EQ(scrolled.pixel(fixed_cell), image.pixel(fixed_cell));
    EXPECT_EQ(QColor(image.pixel(fixed_cell)), QColor(224, 224, 224));
    int warm = 0, cool = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            warm += pixel == qRgb(250, 240, 200);
            cool += pixel == qRgb(200, 255, 240);
        }
    EXPECT_GT(warm, 100);
    EXPECT_GT(cool, 100);
}
