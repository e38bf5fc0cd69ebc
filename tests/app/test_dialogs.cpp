// Tests of the Qt modal driver and its dialogs: the file-open filter, the input dialog, the
// output-case dialog, the DXF option dialogs and the advertisement window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>

#include "app/modal_driver.h"
#include "dialogs/advertisement_window.h"
#include "model/dialog_data.h"
#include "qt/modal_helpers.h"
#include "qt/qt_app.h"
#include "support/scripted_ui_check.h"
#include "support/temp_folder.h"
#include "support/ui_script.h"

namespace {

TEST(ModalDriver, FileFilterInQtForm) {
    const struct {
        const char* framework;
        const char* qt;
    } cases[] = {
        {"vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|", "vesk(*.dat) qel(*.w5e) (*.dat *.w5e)"},
        {"a|*.a|b|*.b;*.c||", "a (*.a);;b (*.b *.c)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qt_file_filter(c.framework).toStdString(), c.qt) << c.framework;
}

TEST(ModalDriver, FileOpenDialogReturnsTheChosenModel) {
    ensure_qt_application();
    temp_folder folder;
    const fs::path model = folder.path() / "house.dat";
    std::ofstream(model) << "START\n";
    qt_modal_driver driver;
    file_open_dialog data;
    data.default_extension = "dat";
    data.filter = "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|";
    QStringList filters;
    on_next_modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        dialog->selectFile(QString::fromStdString(model.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(driver.run_modal(data), IDOK);
    EXPECT_EQ(filters, QStringList{"vesk(*.dat) qel(*.w5e) (*.dat *.w5e)"});
    EXPECT_EQ(fs::canonical(data.chosen), fs::canonical(model));

    on_next_modal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    file_open_dialog cancelled;
    EXPECT_EQ(driver.run_modal(cancelled), IDCANCEL);
    EXPECT_TRUE(cancelled.chosen.empty());
}

TEST(ModalDriver, InputDialogReturnsTheTextAsTyped) {
    ensure_qt_application();
    qt_modal_driver driver;
    Cedit edit;
    edit.m_value = "0.125";
    QString caption, shown;
    on_next_modal([&](QWidget* modal) {
        caption = modal->windowTitle();
        auto* line = modal->findChild<QLineEdit*>(QStringLiteral("1008"));
        shown = line->text();
        line->setText(QStringLiteral(" 0.125 "));
        button_named(modal, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(driver.run_modal(edit), IDOK);
    EXPECT_EQ(caption, QStringLiteral("入力"));
    EXPECT_EQ(shown, QStringLiteral("0.125"));
    EXPECT_EQ(edit.m_value, " 0.125 ");

    on_next_modal([](QWidget* modal) {
        modal->findChild<QLineEdit*>()->setText(QStringLiteral("9"));
        button_named(modal, QStringLiteral("キャンセル"))->click();
    });
    EXPECT_EQ(driver.run_modal(edit), IDCANCEL);
    EXPECT_EQ(edit.m_value, " 0.125 ");
}

// Makes the dialog the active window, so that keys go to its focus widget; closes it when
// that fails.
bool activated(QWidget* modal) {
    modal->activateWindow();
    if (QTest::qWaitForWindowActive(modal)) return true;
    ADD_FAILURE() << "the dialog never became active";
    modal->close();
    return false;
}

// The edit that has the focus when a dialog opens holds its text selected: typing replaces
// it ("3.640000" then "5" gives "5", not "3.6400005").
TEST(ModalDriver, EditsOpenWithTheirTextSelected) {
    ensure_qt_application();
    qt_modal_driver driver;
    Cedit edit;
    edit.m_value = "3.640000";
    on_next_modal([](QWidget* modal) {
        if (!activated(modal)) return;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(driver.run_modal(edit), IDOK);
    EXPECT_EQ(edit.m_value, "5");

    Cmoji_dlg sizes;
    sizes.m_value.fill(17);
    sizes.m_value[5] = 50;
    on_next_modal([](QWidget* modal) {
        if (!activated(modal)) return;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the next edit too,
        QInputMethodEvent typed;  // what an input method commits: full-width digits
        typed.setCommitString(QStringLiteral("３０"));
        QApplication::sendEvent(QApplication::focusWidget(), &typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(driver.run_modal(sizes), IDOK);
    EXPECT_EQ(sizes.m_value[0], 25);
    EXPECT_EQ(sizes.m_value[1], 30);
}

TEST(ModalDriver, OutputCasesStartCheckedAndShowTheAdvertisementAfterOk) {
    ensure_qt_application();
    qt_modal_driver driver;
    scripted_ui ui;  // answers the advertisement window that follows OK
    Cveskout_dlg cases;
    cases.case_names = {"", "長期", "地震EX", "地震EY"};
    cases.checked = {0, 0, 0, 0};

    // All checked at first; clear all, check one, OK.
    ui.expect_dialog("waku", nullptr);
    QStringList listed;
    int checked_at_start = 0;
    on_next_modal([&](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>(QStringLiteral("1013"));
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            if (list->item(i)->checkState() == Qt::Checked) ++checked_at_start;
        }
        button_named(modal, QStringLiteral("全解除"))->click();
        list->item(1)->setCheckState(Qt::Checked);
        button_named(modal, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(driver.run_modal(cases), IDOK);
    EXPECT_EQ(listed, (QStringList{"長期", "地震EX", "地震EY"}));
    EXPECT_EQ(checked_at_start, 3);
    EXPECT_EQ(cases.checked, (std::vector<int>{0, 0, 1, 0}));
    expect_script_done(ui);

    // None checked still ends with OK; キャンセル changes nothing and shows no advertisement.
    ui.expect_dialog("waku", nullptr);
    on_next_modal([](QWidget* modal) {
        button_named(modal, QStringLiteral("全解除"))->click();
        button_named(modal, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(driver.run_modal(cases), IDOK);
    EXPECT_EQ(cases.checked, (std::vector<int>{0, 0, 0, 0}));
    on_next_modal([](QWidget* modal) {
        button_named(modal, QStringLiteral("全チェック"))->click();
        button_named(modal, QStringLiteral("キャンセル"))->click();
    });
    EXPECT_EQ(driver.run_modal(cases), IDCANCEL);
    EXPECT_EQ(cases.checked, (std::vector<int>{0, 0, 0, 0}));
    expect_script_done(ui);
}

TEST(ModalDriver, DxfOptionsShowTheirValuesAndStoreThemOnOkOnly) {
    ensure_qt_application();
    qt_modal_driver driver;
    scripted_ui ui;
    dlg_dxf options;
    options.m_toori = 0;
    options.m_dodai = 5;  // not 1: shown unticked
    options.m_g_bd = 180;
    std::vector<bool> ticks;
    QStringList numbers;
    on_next_modal([&](QWidget* modal) {
        for (const char* id : {"1098", "1099", "1100", "1101", "1102"})
            ticks.push_back(modal->findChild<QCheckBox*>(QString::fromLatin1(id))->isChecked());
        for (const char* id : {"1008", "1021", "1022"})
            numbers << modal->findChild<QLineEdit*>(QString::fromLatin1(id))->text();
        // a figure that is no whole number keeps the dialog open on its edit
        modal->findChild<QLineEdit*>(QStringLiteral("1021"))->setText(QStringLiteral("1.5"));
        button_named(modal, QStringLiteral("OK"))->click();
        EXPECT_TRUE(modal->isVisible());
        modal->findChild<QLineEdit*>(QStringLiteral("1021"))->setText(QStringLiteral(" 210 "));
        modal->findChild<QCheckBox*>(QStringLiteral("1099"))->setChecked(true);
        button_named(modal, QStringLiteral("OK"))->click();
    });
    ui.expect_prompt("整数を入力してください。");
    EXPECT_EQ(driver.run_modal(options), IDOK);
    expect_script_done(ui);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(numbers, (QStringList{"105", "180", "1"}));
    EXPECT_EQ(options.m_toori, 1);
    EXPECT_EQ(options.m_dodai, 0);
    EXPECT_EQ(options.m_g_bd, 210);

    // Escape cancels and stores nothing; the dialog has no Cancel button
    on_next_modal([](QWidget* modal) {
        EXPECT_EQ(button_named(modal, QStringLiteral("キャンセル")), nullptr);
        modal->findChild<QCheckBox*>(QStringLiteral("1098"))->setChecked(false);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(driver.run_modal(options), IDCANCEL);
    EXPECT_EQ(options.m_dan, 1);
}

TEST(ModalDriver, DxfJointOptionsStoreTheirTicks) {
    ensure_qt_application();
    qt_modal_driver driver;
    dlg_dxf_ank options;
    QString caption;
    on_next_modal([&](QWidget* modal) {
        caption = modal->windowTitle();
        EXPECT_TRUE(modal->findChild<QCheckBox*>(QStringLiteral("1098"))->isChecked());
        EXPECT_FALSE(modal->findChild<QCheckBox*>(QStringLiteral("1099"))->isChecked());
        modal->findChild<QCheckBox*>(QStringLiteral("1098"))->setChecked(false);
        modal->findChild<QCheckBox*>(QStringLiteral("1099"))->setChecked(true);
        button_named(modal, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(driver.run_modal(options), IDOK);
    EXPECT_EQ(caption, QStringLiteral("dxfアウトオプション"));
    EXPECT_EQ(options.m_check1, 0);
    EXPECT_EQ(options.m_check2, 1);
}

TEST(ModalDriver, UnknownDialogsAreCancelled) {
    ensure_qt_application();
    qt_modal_driver driver;
    struct unknown_dialog : modal_dialog {
        std::string_view dialog_name() const override { return "unknown"; }
    } unknown;
    EXPECT_EQ(driver.run_modal(unknown), IDCANCEL);
}

TEST(AdvertisementWindow, CountsDownAndClosesItselfNotOnEnterOrEsc) {
    ensure_qt_application();
    waku_window window({}, 20);
    EXPECT_EQ(window.text(), QStringLiteral("広告は10秒後に閉じます。"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    QStringList seen;
    bool open_after_keys = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        if (seen.isEmpty() || seen.back() != window.text()) seen << window.text();
        if (window.m_count == 3 && !open_after_keys) {
            QTest::keyClick(&window, Qt::Key_Escape);
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(window.browser(), Qt::Key_Escape);
            open_after_keys = window.isVisible();
        }
    });
    watch.start(1);
    EXPECT_EQ(window.exec(), 0);
    watch.stop();
    EXPECT_TRUE(open_after_keys);
    EXPECT_EQ(window.m_count, 10);
    EXPECT_EQ(window.text(), QStringLiteral("広告は0秒後に閉じます。"));
    EXPECT_TRUE(seen.contains(QStringLiteral("広告は9秒後に閉じます。")));
    EXPECT_TRUE(seen.contains(QStringLiteral("広告は1秒後に閉じます。")));
}

TEST(AdvertisementWindow, ShowsAConfiguredLocalPageOrTheShippedOne) {
    ensure_qt_application();
    temp_folder folder;
    const fs::path page = folder.path() / "web1.html";
    std::ofstream(page) << "<html><body><p>page one</p><a href=\"http://example.invalid/\">link</a>"
                           "<script>document.write('ran')</script></body></html>";

    waku_window local({QString::fromStdString(page.string())}, 100000);
    EXPECT_TRUE(local.browser()->toPlainText().contains(QStringLiteral("page one")));
    EXPECT_FALSE(local.browser()->toPlainText().contains(QStringLiteral("ran")));
    EXPECT_FALSE(local.browser()->openLinks());
    EXPECT_FALSE(local.browser()->openExternalLinks());
    EXPECT_EQ(local.browser()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    waku_window shipped({}, 100000);
    EXPECT_TRUE(shipped.page().isEmpty());
    EXPECT_TRUE(shipped.browser()->toPlainText().contains(QStringLiteral("veskplot")));

    // A page that cannot be read leaves an empty area; the countdown still runs to the end.
    waku_window remote({QStringLiteral("http://example.invalid/web1.html")}, 5);
    EXPECT_EQ(remote.exec(), 0);
    EXPECT_TRUE(remote.browser()->toPlainText().isEmpty());
}

TEST(AdvertisementWindow, PagesComeFromTheSettingEmptyByDefault) {
    ensure_qt_application();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("vesk-test"));
    QCoreApplication::setApplicationName(QStringLiteral("advertisement"));
    QSettings settings;
    settings.remove(QStringLiteral("advertisement_pages"));
    EXPECT_TRUE(advertisement_pages().isEmpty());
    settings.setValue(QStringLiteral("advertisement_pages"),
                      QStringList{"/a/web1.html", " ", "/a/web2.html"});
    EXPECT_EQ(advertisement_pages(), (QStringList{"/a/web1.html", "/a/web2.html"}));
    settings.remove(QStringLiteral("advertisement_pages"));
}

}  // namespace
