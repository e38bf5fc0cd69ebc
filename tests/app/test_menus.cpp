// Tests of the menus of the commands without a control: their entries and ids, the variants
// of the commands that read Ctrl or Shift, the display item checked in 表示, and a walk over
// every entry of every menu with and without a model.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <iostream>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/view_binding.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/ui_script.h"

namespace {

QMenu* popup(CMainFrame* frame, const QString& text) {
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == text) return action->menu();
    return nullptr;
}

// One entry as the tests read it: text, command id and the mode of a variant (-1: none).
struct entry {
    QString text;
    int id;
    int mode;
    bool operator==(const entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const entry& e) {
    return out << e.text.toStdString() << ' ' << e.id << ' ' << e.mode;
}

std::vector<entry> entries_of(QMenu* menu) {
    std::vector<entry> result;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            result.push_back({"-", 0, -1});
            continue;
        }
        const QVariant mode = action->property("mode");
        result.push_back(
            {action->text(), action->data().toInt(), mode.isValid() ? mode.toInt() : -1});
    }
    return result;
}

// Closes every Qt dialog that opens while it lives (print dialogs, About); the program's own
// prompts and dialogs go to the scripted user.
class dialog_closer {
public:
    dialog_closer() {
        QObject::connect(&m_timer, &QTimer::timeout, []() {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

struct MenuFrame : ::testing::Test {
    sample_house house;
    scripted_ui ui;
    CveskplotApp app{ui, ui};
    CMainFrame* frame = nullptr;

    void SetUp() override {
        ensure_qt_application();
        ui.allow_dialog("waku");
    }
    void start(const QStringList& arguments) {
        ASSERT_TRUE(app.InitInstance(arguments));
        frame = app.main_window();
    }
    void start_with_house() { start({"veskplot", QString::fromStdString(house.model.string())}); }
};

TEST_F(MenuFrame, NewMenusHoldEveryCommandWithoutAControl) {
    start({"veskplot"});
    const std::vector<entry> input = {
        {"X通り編集...", 1001, -1},
        {"Y通り編集...", 1003, -1},
        {"FL編集...", 1005, -1},
        {"部材ファイル編集...", 1012, -1},
        {"継手入力...", 1027, 5},
        {"N値入力（方向別）...", 1027, 13},
        {"N値入力（階別）...", 1027, 10},
        {"階高入力...", 1050, -1},
        {"RC梁配筋入力...", 32794, -1},
        {"壁入力...", 32797, -1},
        {"算定条件の入力...", 1018, -1},
        {"アンカーX通りコピー...", 1044, -1},
        {"アンカーY通りコピー...", 1045, -1},
        {"-", 0, -1},
        {"アンカー初期設定", 1053, -1},
        {"アンカーイニシャル初期設定", 1072, -1},
    };
    EXPECT_EQ(entries_of(popup(frame, "入力(&I)")), input);
    const std::vector<entry> view = {
        {"ツール バー(&T)", 59392, -1},
        {"ステータス バー(&S)", 59393, -1},
        {"-", 0, -1},
        {"検定比（長期）", 1062, -1},
        {"検定比（短期）", 1063, -1},
        {"継手長", 1030, -1},
        {"継手角度", 1061, -1},
        {"継手検定比", 1087, -1},
        {"継手長・角度と節点の継手値", 1082, -1},
    };
    EXPECT_EQ(entries_of(popup(frame, "表示(&V)")), view);
    const std::vector<entry> tools = {
        {"接合角度入力", 1080, -1},
        {"-", 0, -1},
        {"たわみ 1/400", 1091, -1},
        {"たわみ 1/600", 1092, -1},
        {"たわみ（制限値入力）...", 1093, -1},
    };
    EXPECT_EQ(entries_of(popup(frame, "ツール(&T)")), tools);
    const std::vector<entry> output = {
        {"継手検定（継手検定.xlsx）", 1026, -1},
        {"断面検定（断面検定.xlsx）", 1052, -1},
        {"偏心率（偏心.xlsx）", 1048, -1},
        {"壁、床倍率の検定（在来.xlsx）", 1077, -1},
        {"-", 0, -1},
        {"N値計算（_N.CSV）", 32790, -1},
        {"梁応力集計（_MQmax.CSV）...", 32792, -1},
        {"アンカーボルト検定（_Abolt.CSV）", 32799, -1},
        {"トラス集計（_truss.CSV）", 1089, -1},
        {"断面別材積", 1090, -1},
        {"-", 0, -1},
        {"DXF出力", 1046, 0},
        {"金物DXF出力", 1046, 1},
    };
    EXPECT_EQ(entries_of(popup(frame, "出力(&O)")), output);
    // The key-reading commands keep no Ctrl or Shift shortcut; none of the new entries has one.
    for (const char* name : {"入力(&I)", "表示(&V)", "ツール(&T)", "出力(&O)"})
        for (QAction* action : popup(frame, name)->actions())
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
}

TEST_F(MenuFrame, DisplayMenuChecksTheCurrentItem) {
    start_with_house();
    QMenu* view_menu = popup(frame, "表示(&V)");
    const auto checked = [&]() {
        emit view_menu->aboutToShow();
        QList<int> ids;
        for (QAction* action : view_menu->actions())
            if (action->property("item").isValid() && action->isChecked())
                ids << action->data().toInt();
        return ids;
    };
    EXPECT_EQ(checked(), QList<int>{});
    frame->command_action(1063)->trigger();
    EXPECT_EQ(app.view()->view().m_item, 10);
    EXPECT_EQ(checked(), QList<int>{1063});
    frame->command_action(1082)->trigger();
    EXPECT_EQ(app.view()->view().m_item, 1112);
    EXPECT_EQ(checked(), QList<int>{1082});
    frame->OnCommand(1056);  // the bar's "M" button: an item with no entry here
    EXPECT_EQ(checked(), QList<int>{});
}

// Every entry of every menu, New and Exit last. Without a model each plain entry must be
// served by a handler; with the sample house every entry is triggered as a user would. The
// scripted user dismisses every prompt and dialog, a timer closes Qt's own dialogs.
void walk_menus(bool with_model) {
    ensure_qt_application();
    sample_house house;
    scripted_ui ui;
    ui.allow_dialog("waku");
    CveskplotApp app{ui, ui};
    dialog_closer closer;
    QStringList arguments{"veskplot"};
    if (with_model) arguments << QString::fromStdString(house.model.string());
    ASSERT_TRUE(app.InitInstance(arguments));
    ASSERT_EQ(app.document()->m_loaded, with_model ? 1 : 0);
    CMainFrame* frame = app.main_window();
    QList<QAction*> last;
    int walked = 0;
    for (QAction* popup_action : frame->menuBar()->actions()) {
        for (QAction* action : popup_action->menu()->actions()) {
            if (action->isSeparator()) continue;
            const int id = action->data().toInt();
            if (id == ID_FILE_NEW || id == ID_APP_EXIT) {
                last << action;
                continue;
            }
            SCOPED_TRACE(action->text().toStdString());
            if (!with_model && !action->property("mode").isValid()) {
                EXPECT_TRUE(frame->OnCommand(id)) << id;
            } else {
                action->trigger();
            }
            QTest::qWait(0);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            ++walked;
        }
    }
    EXPECT_GE(walked, 46);
    // What the walk met, as a log; the handlers built so far show their first question.
    const std::vector<std::string> met = ui.failures();
    for (const std::string& failure : met) std::cout << "  dismissed: " << failure << "\n";
    const auto met_count = [&met](const std::string& text) {
        return std::count(met.begin(), met.end(), text);
    };
    EXPECT_EQ(met_count("unexpected dialog: \"CFileDialog\""), 1);  // 開く
    EXPECT_EQ(met_count("unexpected dialog: \"Cedit\""), 1);  // たわみ（制限値入力）
    if (with_model) {
        EXPECT_EQ(met_count("unexpected dialog: \"Cveskout_dlg\""), 1);  // データダンプ
        EXPECT_EQ(met_count("unexpected dialog: \"Ccopy_dlg\""), 2);     // the two copies
        EXPECT_EQ(met_count("unexpected prompt: \"検定出力実行しますか？\r※エクセルファイルは上書"
                            "きされます！\""),
                  1);  // 継手検定
        EXPECT_EQ(
            met_count("unexpected prompt: \"アンカー初期設定しますか？\r※アンカーが既に入力されて"
                      "いる場合は実行しないで下さい！\""),
            1);
    }
    for (QAction* action : last) action->trigger();
    EXPECT_EQ(app.document()->m_loaded, 0);  // New emptied the document
    EXPECT_FALSE(frame->isVisible());        // Exit closed the window
}

TEST(MenuWalk, EveryEntryWithoutAModel) { walk_menus(false); }

TEST(MenuWalk, EveryEntryWithTheSampleHouse) { walk_menus(true); }

}  // namespace
