// Tests of the selector bar: its controls, the lists the frame fills, user changes against
// the document's refills, the wheel, the arrow keys and the output-time texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/selector_bar.h"
#include "platform/qt/view_host_widget.h"
#include "qt/qt_app.h"

namespace {

// A view that records what the frame writes into it.
struct recording_view : frame_view {
    int sheet_kind = 0, sheet_index = 0, shown_item = -1, stress_state = 1, refreshes = 0;
    std::vector<int> commands;
    void set_sheet(int kind, int index) override {
        sheet_kind = kind;
        sheet_index = index;
    }
    void set_item(int value) override { shown_item = value; }
    void set_stress_state(int value) override { stress_state = value; }
    void refresh() override { ++refreshes; }
    bool command(int id) override {
        commands.push_back(id);
        return id == 1054;
    }
    int item() const override { return shown_item; }
};

std::vector<std::string> entries(const combo_box& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.text(i));
    return texts;
}

// A frame over a loaded document with three X lines, two Y lines and three load cases, the
// lists filled as the document fills them.
struct frame_fixture : ::testing::Test {
    CveskplotDoc document;
    recording_view view;
    std::unique_ptr<CMainFrame> frame;

    void SetUp() override {
        ensure_qt_application();
        frame = std::make_unique<CMainFrame>(nullptr);
        frame->set_document(&document);
        frame->set_view(&view, nullptr);
        document.m_loaded = 1;
        document.m_case_count = 3;
        fill(selector_xline, {"X1", "X2", "X3"});
        fill(selector_yline, {"Y1", "Y2"});
        fill(selector_floor, {"1FL"});
        fill(selector_stress_state, {"長期", "地震EX", "地震EY"});
    }
    void fill(int id, const std::vector<std::string>& names) {
        combo_box* list = frame->selector_combo(id);
        list->reset_content();
        for (const std::string& name : names) list->add_string(name);
    }
    combo_box& list(int id) { return *frame->selector_combo(id); }
    QComboBox* widget(int id) { return frame->dialog_bar()->combo(id); }
};

TEST_F(frame_fixture, BarHoldsTheControlsWithTheirTextsAndFixedLists) {
    selector_bar* bar = frame->dialog_bar();
    for (int id : {1000, 1002, 1004, 1011, 1020, 1009, 1010})
        EXPECT_NE(bar->combo(id), nullptr) << id;
    EXPECT_EQ(frame->selector_combo(1064), nullptr);
    const struct {
        int id;
        const char* text;
    } buttons[] = {
        {1001, "編集"}, {1003, "編集"}, {1005, "編集"}, {1012, "編集"}, {1019, "計算、出力設定"},
        {1054, "nNo"},  {1028, "BNo"},  {1029, "DNo"},  {1055, "A,S"},  {1056, "M"},
        {1060, "D"},    {1058, "R(N)"}, {1059, "R(M)"}};
    for (const auto& b : buttons) {
        ASSERT_NE(bar->button(b.id), nullptr) << b.id;
        EXPECT_EQ(bar->button(b.id)->text().toStdString(), b.text);
    }
    QStringList labels;
    for (QLabel* label : bar->findChildren<QLabel*>()) labels << label->text();
    for (const char* text :
         {"X通り", "Y通り", "FL", "部材ファイルから", "拡大率", "表示項目", "応力状態"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;

    EXPECT_EQ(entries(list(1009)),
              (std::vector<std::string>{"無し", "節点番号", "部材番号", "断面記号", "軸力せん断",
                                        "曲げ", "反力(N)", "反力(M)", "節点変位"}));
    EXPECT_EQ(list(1009).current_selection(), -1);
    EXPECT_EQ(entries(list(1020)),
              (std::vector<std::string>{"800", "700", "600", "500", "400", "350", "300", "250",
                                        "200", "150", "100", "90", "70", "50"}));
    EXPECT_EQ(list(1020).current_selection(), 10);
    EXPECT_EQ(frame->m_grid_mode, 0);
}

TEST_F(frame_fixture, DocumentRefillsSelectNothingAndFireNothing) {
    EXPECT_EQ(list(selector_xline).current_selection(), -1);
    EXPECT_EQ(widget(selector_xline)->currentIndex(), -1);
    list(selector_xline).set_current_selection(2);
    fill(selector_xline, {"X1", "X2"});
    EXPECT_EQ(list(selector_xline).current_selection(), -1);
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_EQ(view.sheet_kind, 0);
}

TEST_F(frame_fixture, UserChoicesWriteTheDisplayStateAndRefresh) {
    const struct {
        int id;
        int entry;
        int kind;  // 0: not a sheet list
    } choices[] = {{selector_xline, 2, 1}, {selector_yline, 1, 2}, {selector_floor, 0, 3}};
    for (const auto& c : choices) {
        const int refreshes = view.refreshes;
        widget(c.id)->setFocus();
        QComboBox* combo = widget(c.id);
        combo->setCurrentIndex(c.entry);  // programmatic: nothing
        EXPECT_EQ(view.refreshes, refreshes);
        emit combo->activated(c.entry);  // as the user's choice reports it
        EXPECT_EQ(view.sheet_kind, c.kind) << c.id;
        EXPECT_EQ(view.sheet_index, c.entry + 1);
        EXPECT_EQ(document.m_sheet_kind, c.kind);
        EXPECT_EQ(document.m_sheet_index, c.entry + 1);
        EXPECT_EQ(view.refreshes, refreshes + 1);
    }
    widget(selector_display_item)->setCurrentIndex(5);
    emit widget(selector_display_item)->activated(5);
    EXPECT_EQ(view.shown_item, 5);
    EXPECT_EQ(document.m_sheet_kind, 3);  // the display item leaves the document alone
    widget(selector_stress_state)->setCurrentIndex(1);
    emit widget(selector_stress_state)->activated(1);
    EXPECT_EQ(view.stress_state, 2);

    // A real key press on a focused list is a user change too.
    frame->show();
    QComboBox* xline = widget(selector_xline);
    xline->setCurrentIndex(0);
    QTest::keyClick(xline, Qt::Key_Down);
    EXPECT_EQ(xline->currentIndex(), 1);
    EXPECT_EQ(view.sheet_kind, 1);
    EXPECT_EQ(view.sheet_index, 2);
}

TEST_F(frame_fixture, WithoutAModelOnlyTheZoomRefreshes) {
    document.m_loaded = 0;
    for (int id : {selector_xline, selector_yline, selector_floor, selector_display_item,
                   selector_stress_state}) {
        widget(id)->setCurrentIndex(0);
        emit widget(id)->activated(0);
    }
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_EQ(view.sheet_kind, 0);
    EXPECT_EQ(view.shown_item, -1);
    EXPECT_EQ(document.m_sheet_kind, 0);
    emit widget(selector_zoom)->activated(3);
    EXPECT_EQ(view.refreshes, 1);
    frame->OnKeyDown(0x27, 0, 0);
    EXPECT_EQ(list(selector_xline).current_selection(), 1);  // selected, nothing applied
    EXPECT_EQ(view.sheet_kind, 0);
}

TEST_F(frame_fixture, WheelStepsZoomDisplayItemAndLoadCase) {
    const unsigned ctrl = MK_CONTROL, shift = MK_SHIFT, both = MK_CONTROL | MK_SHIFT;
    const struct {
        int list_id;
        int start;
        unsigned flags;
        int delta;
        int expected;
    } cases[] = {
        {selector_zoom, 10, ctrl, 120, 9},    // "100" away from the user: "150"
        {selector_zoom, 0, ctrl, 120, 0},     // "800" stays
        {selector_zoom, 13, ctrl, -120, 13},  // "50" stays
        {selector_zoom, 10, ctrl, -120, 11},
        {selector_zoom, -1, ctrl, 120, -1},
        {selector_zoom, -1, ctrl, -120, 0},
        {selector_display_item, 8, shift, -120, 8},  // "節点変位" stays
        {selector_display_item, 0, shift, 120, 0},   // "無し" stays
        {selector_display_item, 3, shift, -120, 4},
        {selector_display_item, -1, shift, -120, 0},
        {selector_display_item, 3, shift | MK_LBUTTON, -120, 3},  // a button held
        {selector_display_item, 3, shift, -60, 3},                // a fine wheel
        {selector_display_item, 3, shift, 240, 3},
        {selector_stress_state, 2, both, -120, 2},  // never past the last load case
        {selector_stress_state, 1, both, -120, 2},
        {selector_stress_state, 1, both, 120, 0},
        {selector_stress_state, 1, ctrl | shift | MK_RBUTTON, 120, 1},
    };
    for (const auto& c : cases) {
        list(c.list_id).set_current_selection(c.start);
        frame->OnMouseWheel(c.flags, c.delta);
        EXPECT_EQ(list(c.list_id).current_selection(), c.expected)
            << c.list_id << " from " << c.start << " flags " << c.flags << " delta " << c.delta;
    }
    list(selector_display_item).set_current_selection(3);
    frame->OnMouseWheel(shift, -120);
    EXPECT_EQ(view.shown_item, 4);
    list(selector_stress_state).set_current_selection(0);
    frame->OnMouseWheel(both, -120);
    EXPECT_EQ(view.stress_state, 2);
}

TEST_F(frame_fixture, ZoomWheelRefreshesAlsoWhenStuck) {
    list(selector_zoom).set_current_selection(13);
    frame->OnMouseWheel(MK_CONTROL, -120);
    EXPECT_EQ(view.refreshes, 1);
    frame->OnMouseWheel(MK_SHIFT, 60);
    EXPECT_EQ(view.refreshes, 1);
}

TEST_F(frame_fixture, ArrowKeysStepTheGridLines) {
    const struct {
        unsigned key;
        int start_x, start_y;
        int kind, index;  // 0, 0: nothing applied
        int x_after, y_after;
    } cases[] = {
        {0x27, 2, -1, 1, 3, 2, -1},    // Right on the last X line keeps it
        {0x25, 0, -1, 1, 1, 0, -1},    // Left on the first re-applies it
        {0x25, -1, -1, 0, 0, -1, -1},  // Left with none selected: nothing
        {0x27, -1, -1, 1, 1, 0, -1},   // Right with none selected: the first
        {0x26, 0, 1, 2, 1, 0, 0},      // Up: the previous Y line
        {0x26, 0, 0, 2, 1, 0, 0},      // Up on the first Y line re-applies it
        {0x28, 0, 0, 2, 2, 0, 1},     {0x28, 0, 1, 2, 2, 0, 1},
        {0x41, 0, 0, 0, 0, 0, 0},  // other keys: nothing
    };
    for (const auto& c : cases) {
        view.sheet_kind = 0;
        view.sheet_index = 0;
        list(selector_xline).set_current_selection(c.start_x);
        list(selector_yline).set_current_selection(c.start_y);
        frame->OnKeyDown(c.key, 1, 0);
        EXPECT_EQ(view.sheet_kind, c.kind) << "key " << c.key;
        EXPECT_EQ(view.sheet_index, c.index) << "key " << c.key;
        EXPECT_EQ(list(selector_xline).current_selection(), c.x_after) << "key " << c.key;
        EXPECT_EQ(list(selector_yline).current_selection(), c.y_after) << "key " << c.key;
        if (c.kind) {
            EXPECT_EQ(document.m_sheet_index, c.index);
        }
    }
}

TEST_F(frame_fixture, OutputTimesShowAgeAgainstTheResults) {
    document.m_file_time[0] = {"05/01\r10:00", 202605011000};
    document.m_file_time[1] = {"04/30\r09:00", 202604300900};  // 断面検定.xlsx: older
    document.m_file_time[2] = {"05/02\r08:00", 202605020800};  // 偏心.xlsx: newer
    document.m_file_time[3] = {"", 0};                         // 継手検定.xlsx: missing
    document.m_file_time[4] = {"05/01\r10:00", 202605011000};  // 在来.xlsx: same minute
    frame->show_output_times();
    EXPECT_EQ(frame->output_time_text(1064), "05/01\r10:00");
    EXPECT_EQ(frame->output_time_text(1065), ">vesk\r04/30\r09:00");
    EXPECT_EQ(frame->output_time_text(1066), "none");
    EXPECT_EQ(frame->output_time_text(1067), "05/02\r08:00");
    EXPECT_EQ(frame->output_time_text(1078), "05/01\r10:00");
    auto* shown = frame->dialog_bar()->findChild<QLabel*>(QStringLiteral("1065"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral(">vesk\n04/30\n09:00"));
}

TEST_F(frame_fixture, CommandsGoToTheViewFirstThenTheFrame) {
    frame->dialog_bar()->button(1054)->click();
    EXPECT_EQ(view.commands, std::vector<int>{1054});
    int application_commands = 0;
    CMainFrame routed([&](int id) {
        ++application_commands;
        return id == 57664;
    });
    routed.set_view(&view, nullptr);
    EXPECT_TRUE(routed.OnCommand(57664));
    EXPECT_EQ(application_commands, 1);
    EXPECT_TRUE(routed.OnCommand(1001));  // the frame's own (table editor) command
    EXPECT_EQ(application_commands, 1);
    EXPECT_FALSE(routed.OnCommand(4242));  // nobody's
    EXPECT_EQ(application_commands, 2);
}

TEST_F(frame_fixture, ToolbarAndStatusBarAsTheMenuSays) {
    auto* toolbar = frame->findChild<QToolBar*>(QStringLiteral("59392"));
    ASSERT_NE(toolbar, nullptr);
    QList<int> ids;
    for (QAction* action : toolbar->actions())
        ids << (action->isSeparator() ? 0 : action->data().toInt());
    EXPECT_EQ(ids, (QList<int>{57600, 57601, 0, 57607, 32776, 32782, 0, 32783, 57664, 0, 32786}));
    EXPECT_EQ(toolbar->actions()[0]->toolTip(), QStringLiteral("新規ファイル"));
    EXPECT_EQ(toolbar->actions()[0]->statusTip(), QStringLiteral("新規にファイルを作成"));
    frame->show();
    frame->OnCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(frame->command_action(ID_VIEW_TOOLBAR)->isChecked());
    frame->OnCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(toolbar->isVisible());
}

}  // namespace
