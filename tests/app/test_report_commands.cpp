// The CSV and clipboard report commands in the program: the beam stress summary's options
// dialog with real widgets and events, and its drive through the frame on the sample house,
// where the failing members show on the sheet; a clipboard report on the system clipboard;
// the open-folder command through the desktop services.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QtTest/QTest>

#include "app/application.h"
#include "app/frame_link.h"
#include "app/main_frame.h"
#include "app/modal_driver.h"
#include "app/program_fixture.h"
#include "app/selector_bar.h"
#include "platform/qt/view_host_widget.h"
#include "dialogs/beam_summary_dialog.h"
#include "model/dialog_data.h"
#include "platform/files.h"
#include "platform/text.h"
#include "qt/modal_helpers.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"

namespace {

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

TEST(BeamSummaryDialog, OpensClearAndOkStoresTheBoxes) {
    ensure_qt_application();
    const struct {
        bool axial, weak_axis, ok;
        int m_axial, m_weak_axis;
    } cases[] = {
        {true, false, true, 1, 0},  {false, true, true, 0, 1}, {true, true, true, 1, 1},
        {false, false, true, 0, 0}, {true, true, false, 0, 0},  // キャンセル stores nothing
    };
    for (const auto& c : cases) {
        dlg_MQmax data;
        beam_summary_dialog dialog(data);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
        EXPECT_FALSE(dialog.axial_box()->isChecked());
        EXPECT_FALSE(dialog.weak_axis_box()->isChecked());
        EXPECT_EQ(dialog.axial_box()->text(), QStringLiteral("軸力出力"));
        EXPECT_EQ(dialog.weak_axis_box()->text(), QStringLiteral("弱軸出力"));
        for (QWidget* box : {static_cast<QWidget*>(dialog.axial_box()),
                             static_cast<QWidget*>(dialog.weak_axis_box())}) {
            EXPECT_LE(box->sizeHint().width(), box->width());  // the whole text shows
        }
        if (c.axial) click(dialog.axial_box());
        if (c.weak_axis) click(dialog.weak_axis_box());
        click(button_named(&dialog, c.ok ? QStringLiteral("OK") : QStringLiteral("キャンセル")));
        EXPECT_EQ(dialog.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(data.m_axial, c.m_axial);
        EXPECT_EQ(data.m_weak_axis, c.m_weak_axis);
    }
}

// Red pixels of the view's window: the marks of display item 151 (the highlighted dash is
// RGB 255, 74, 88).
int red_pixels(view_host_widget* window) {
    const QImage image = window->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 120 && colour.blue() < 120) ++count;
        }
    return count;
}

// The program on the sample house; the scripted user answers the prompts and hands the
// options dialog on to the real one.
class ReportCommands : public HouseInProgramTest {
protected:
    void show_y_line(int index) {
        QComboBox* yline = frame->dialog_bar()->combo(selector_yline);
        yline->setCurrentIndex(index);
        emit yline->activated(index);
    }
};

TEST_F(ReportCommands, BeamSummaryMarksTheFailingMembersOnTheSheet) {
    show_y_line(0);
    const int before = red_pixels(frame->view_window());
    const fs::path path = side_file_path(house.model, "_MQmax.CSV");
    // Cancel first: no file, the view as it was.
    ui.expect_dialog("dlg_MQmax", [this](modal_dialog& dialog) {
        on_next_modal(
            [](QWidget* modal) { click(button_named(modal, QStringLiteral("キャンセル"))); });
        return qt_driver.run_modal(dialog);
    });
    frame->OnCommand(ID_BEAM_SUMMARY);
    expect_script_done(ui);
    EXPECT_FALSE(file_exists(path));
    EXPECT_NE(frame->active_view()->item(), 151);

    ui.expect_dialog("dlg_MQmax", [this](modal_dialog& dialog) {
          on_next_modal([](QWidget* modal) { click(button_named(modal, QStringLiteral("OK"))); });
          return qt_driver.run_modal(dialog);
      }).expect_prompt("梁の曲げせん断の最大値が出力されました。");
    frame->OnCommand(ID_BEAM_SUMMARY);
    expect_script_done(ui);
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(frame->active_view()->item(), 151);
    int failing_on_y1 = 0;
    for (int i : doc->m_member.indices()) {
        if (doc->m_member[i].beam_check_ratio >= 1.0 && doc->m_member_on_sheet[2][1][i])
            ++failing_on_y1;
    }
    ASSERT_GT(failing_on_y1, 0);
    // the window shows the marks once it has painted the sheet again
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return red_pixels(frame->view_window()) > before + 50 * failing_on_y1;
    })) << red_pixels(frame->view_window())
        << " red pixels";

    // Again with an option: every ratio 0, the marks go.
    ui.expect_dialog("dlg_MQmax", [this](modal_dialog& dialog) {
          on_next_modal([](QWidget* modal) {
              click(modal->findChild<QCheckBox*>(QStringLiteral("1098")));
              click(button_named(modal, QStringLiteral("OK")));
          });
          return qt_driver.run_modal(dialog);
      }).expect_prompt("梁の曲げせん断の最大値が出力されました。");
    frame->OnCommand(ID_BEAM_SUMMARY);
    expect_script_done(ui);
    EXPECT_TRUE(QTest::qWaitFor([&] { return red_pixels(frame->view_window()) == before; }))
        << red_pixels(frame->view_window()) << " red pixels";
}

// The text a clipboard report shows is the text the system clipboard then holds (with the
// clipboard's CR LF line ends).
TEST_F(ReportCommands, TrussSummaryPutsItsMessageOnTheSystemClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    std::string shown;
    {
        scripted_ui watcher;  // takes the one message box of the command
        frame->OnCommand(ID_TRUSS_SUMMARY);
        ASSERT_EQ(watcher.prompts().size(), 1u);
        shown = watcher.prompts()[0];
    }
    EXPECT_EQ(shown.rfind("長期／部材", 0), 0u) << shown;
    const fs::path path = side_file_path(house.model, "_truss.CSV");
    EXPECT_NE(shown.find(path_to_utf8(path) + "にまとめ応力が出力されました"), std::string::npos);
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), replace_all(shown, "\n", "\r\n"));
}

// Takes the URLs the desktop services would open.
class url_catcher : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

// The program's frame service is the Qt one: the folder goes to the desktop services as a
// local-file URL (caught here before a file manager would start).
TEST_F(ReportCommands, OpenFolderGoesToTheDesktopServices) {
    ASSERT_NE(dynamic_cast<frame_link*>(doc->m_frame), nullptr);
    url_catcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    frame->OnCommand(ID_OPEN_FOLDER);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(fs::path(catcher.urls[0].toLocalFile().toStdString()), house.folder.path());
    expect_script_done(ui);
}

}  // namespace

#include "test_report_commands.moc"
