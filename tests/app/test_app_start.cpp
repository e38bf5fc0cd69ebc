// Tests of the start-up: the application object, its main window and menu, the About box,
// the command line and the built program run as a process.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

#include "app/about_dialog.h"
#include "app/application.h"
#include "app/main_frame.h"
#include "qt/qt_app.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"

namespace {

// Runs `act` on the next modal dialog once it is shown.
void on_next_modal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(10, [act]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            on_next_modal(act);
            return;
        }
        act(modal);
    });
}

// The texts of a menu's entries, separators as "-".
QStringList entry_texts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

// Must run before any test creates the Qt application (ctest runs each test alone).
TEST(AppStart, WithoutQtApplicationShowsTheInitialisationError) {
    if (QCoreApplication::instance()) GTEST_SKIP() << "a Qt application already exists";
    scripted_ui ui;
    ui.expect_prompt(
        "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを"
        "確認してください。");
    CveskplotApp app{ui, ui};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.main_window(), nullptr);
    expect_script_done(ui);
}

TEST(AppStart, MainWindowMenuStatusAndAbout) {
    ensure_qt_application();
    scripted_ui ui;
    ui.expect_dialog("waku", nullptr);  // the new document's advertisement window
    CveskplotApp app{ui, ui};
    ASSERT_TRUE(app.InitInstance());
    expect_script_done(ui);
    EXPECT_EQ(CveskplotApp::instance(), &app);
    CMainFrame* frame = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == "veskplot")
            frame = qobject_cast<CMainFrame*>(widget);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, app.main_window());
    // The window opens within the screen's available area (the test screen, 1024 x 768, is
    // smaller than the window's usual 1280 x 860), with its status bar in view.
    const QRect area = frame->screen()->availableGeometry();
    EXPECT_LT(area.width(), 1280);
    EXPECT_TRUE(area.contains(frame->frameGeometry()));
    const QRect status(frame->statusBar()->mapToGlobal(QPoint(0, 0)), frame->statusBar()->size());
    EXPECT_TRUE(area.contains(status));

    const QList<QAction*> popups = frame->menuBar()->actions();
    QStringList popup_texts;
    for (QAction* popup : popups) popup_texts << popup->text();
    EXPECT_EQ(popup_texts, (QStringList{"ファイル(&F)", "入力(&I)", "表示(&V)", "ツール(&T)",
                                        "出力(&O)", "ヘルプ(&H)"}));
    ASSERT_EQ(popups.size(), 6);
    EXPECT_EQ(entry_texts(popups[0]->menu()),
              (QStringList{"新規作成", "開く...", "-", "印刷...", "プリンタの設定(&R)...",
                           "連続印刷の設定", "連続印刷（全部）", "現在のフォルダーを開く",
                           "データダンプ出力", "-", "アプリケーションの終了(&X)"}));
    EXPECT_EQ(entry_texts(popups[2]->menu()).mid(0, 2),
              (QStringList{"ツール バー(&T)", "ステータス バー(&S)"}));
    EXPECT_EQ(entry_texts(popups[5]->menu()), QStringList{"バージョン情報 veskplot(&A)..."});
    const struct {
        int id;
        QKeySequence shortcut;
    } commands[] = {
        {57600, QKeySequence("Ctrl+N")}, {57601, QKeySequence("Ctrl+O")},
        {57607, QKeySequence("Ctrl+P")}, {57606, QKeySequence()},
        {32776, QKeySequence()},         {32782, QKeySequence()},
        {32786, QKeySequence()},         {32783, QKeySequence()},
        {59392, QKeySequence()},         {59393, QKeySequence()},
        {57664, QKeySequence()},
    };
    for (const auto& c : commands) {
        QAction* action = frame->command_action(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->data().toInt(), c.id);
        EXPECT_EQ(action->shortcut(), c.shortcut) << c.id;
    }
    QStringList status_texts;
    for (QLabel* label : frame->statusBar()->findChildren<QLabel*>()) status_texts << label->text();
    EXPECT_TRUE(status_texts.contains("レディ"));
    for (const char* indicator : {"CAP", "NUM", "SCRL"})
        EXPECT_TRUE(status_texts.contains(indicator));

    // New and Open reach their hooks.
    QStringList served;
    frame->m_file_new_hook = [&served]() { served << "new"; };
    frame->m_file_open_hook = [&served]() { served << "open"; };
    frame->command_action(57600)->trigger();
    frame->command_action(57601)->trigger();
    EXPECT_EQ(served, (QStringList{"new", "open"}));

    // The About box shows the version and closes with Esc, then with OK.
    for (const bool escape : {true, false}) {
        QString shown;
        bool was_about = false;
        on_next_modal([&](QWidget* modal) {
            was_about = qobject_cast<CAboutDlg*>(modal) != nullptr;
            for (QLabel* label : modal->findChildren<QLabel*>()) shown += label->text();
            if (escape) {
                QTest::keyClick(modal, Qt::Key_Escape);
            } else {
                for (QPushButton* button : modal->findChildren<QPushButton*>())
                    if (button->text() == "OK") button->click();
            }
        });
        frame->command_action(57664)->trigger();
        EXPECT_TRUE(was_about);
        EXPECT_TRUE(shown.contains("veskplot Version 0.1")) << shown.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    frame->command_action(57665)->trigger();
    EXPECT_FALSE(frame->isVisible());
}

TEST(AppStart, CommandLineNamesTheModel) {
    const struct {
        QStringList arguments;
        std::optional<fs::path> model;
    } cases[] = {
        {{"veskplot"}, std::nullopt},
        {{"veskplot", "/data/house.dat"}, fs::path("/data/house.dat")},
        {{"veskplot", "-x", "住宅.w5e", "other.dat"}, utf8_to_path("住宅.w5e")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(command_line_model(c.arguments), c.model) << c.arguments.join(' ').toStdString();
}

TEST(AppStart, ProgramRunsUntilTerminated) {
    ensure_qt_application();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VESK_BINARY_DIR "/veskplot"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_FALSE(program.waitForFinished(2000)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    const std::string errors = program.readAllStandardError().toStdString();
    EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

}  // namespace
