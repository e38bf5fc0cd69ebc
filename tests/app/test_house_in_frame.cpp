// The program with the sample house: start-up with the advertisement window, File > Open
// through the frame, the first X line drawn in the view's window, the selectors, keys and
// wheel on the window, File > New, and a model named on the command line.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QWheelEvent>

#include <algorithm>
#include <set>
#include <QtTest/QTest>

#include "app/program_fixture.h"
#include "app/selector_bar.h"
#include "app/view_binding.h"
#include "model/dialog_data.h"

namespace {

std::vector<std::string> entries(const combo_box& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.text(i));
    return texts;
}

void send_wheel(QWidget* target, Qt::KeyboardModifiers modifiers, int delta) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

class HouseInFrame : public ProgramTest {
protected:
    CveskplotView* view = nullptr;

    // The advertisement window of the new document comes first.
    void start_shown(const std::optional<fs::path>& model = std::nullopt) {
        ASSERT_NO_FATAL_FAILURE(start(model));
        view = &app.view()->view();
        show_frame();
    }

    // Node numbers at positions the last drawing recorded.
    std::set<int> drawn_nodes() const {
        std::set<int> nodes;
        for (int n = 1; n <= doc->m_node.count(); ++n) {
            const node_data& node = doc->m_node[n];
            if (node.sheet_pos[0] != 0 || node.sheet_pos[1] != 0) nodes.insert(node.number);
        }
        return nodes;
    }
};

TEST_F(HouseInFrame, OpenThroughTheFrameAndDrawTheFirstXLine) {
    ui.expect_dialog("waku", nullptr);
    start_shown();
    expect_script_done(ui);
    EXPECT_EQ(frame->selector_combo(selector_zoom)->current_selection(), 10);
    EXPECT_EQ(doc->m_frame != nullptr, true);
    view_host_widget* window = app.view()->window();
    EXPECT_EQ(frame->view_window(), window);
    EXPECT_TRUE(frame->centralWidget()->isAncestorOf(window));

    ui.expect_dialog("CFileDialog", [this](modal_dialog& dialog) {
        auto& open = dynamic_cast<file_open_dialog&>(dialog);
        EXPECT_EQ(open.filter, "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|");
        open.chosen = house.model;
        return IDOK;
    });
    frame->command_action(ID_FILE_OPEN)->trigger();
    expect_script_done(ui);
    ASSERT_EQ(doc->m_loaded, 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("house.dat - veskplot"));
    EXPECT_EQ(entries(*frame->selector_combo(selector_xline)),
              (std::vector<std::string>{"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(frame->selector_combo(selector_stress_state)->count(), 8);
    EXPECT_EQ(frame->selector_combo(selector_xline)->current_selection(), -1);
    EXPECT_FALSE(frame->output_time_text(1064).empty());
    EXPECT_EQ(frame->output_time_text(1065), "none");
    EXPECT_EQ(view->m_sheet_kind, 0);
    EXPECT_EQ(drawn_pixels(window), 0);

    // The user picks X1: the view shows it and the window is painted at once.
    QComboBox* xline = frame->dialog_bar()->combo(selector_xline);
    xline->setCurrentIndex(0);
    emit xline->activated(0);
    EXPECT_EQ(view->m_sheet_kind, 1);
    EXPECT_EQ(view->m_sheet_index, 1);
    EXPECT_EQ(doc->m_sheet_index, 1);
    EXPECT_GT(drawn_pixels(window), 500);
    const text_size at_100 = view->scroll_size();
    EXPECT_GT(at_100.width, 0);
    const std::set<int> on_x1 = drawn_nodes();
    EXPECT_FALSE(on_x1.empty());

    // Keys on the view's window go to the frame first: Right is X2, Down the first Y line.
    // The refresh repainted at once: the drawn positions are those of X2 already.
    window->setFocus();
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_EQ(view->m_sheet_index, 2);
    const std::set<int> on_x2 = drawn_nodes();
    EXPECT_FALSE(on_x2.empty());
    EXPECT_NE(on_x1, on_x2);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(view->m_sheet_kind, 2);
    EXPECT_EQ(view->m_sheet_index, 1);

    // Ctrl with the wheel away from the user: "150", a larger sheet; Shift: the next item.
    send_wheel(window->viewport(), Qt::ControlModifier, 120);
    EXPECT_EQ(frame->selector_combo(selector_zoom)
                  ->text(frame->selector_combo(selector_zoom)->current_selection()),
              "150");
    EXPECT_EQ(view->scroll_size().width, at_100.width * 3 / 2);
    send_wheel(window->viewport(), Qt::ShiftModifier, -120);
    EXPECT_EQ(view->m_item, 0);
    send_wheel(window->viewport(), Qt::ShiftModifier, -120);
    EXPECT_EQ(view->m_item, 1);
    send_wheel(window->viewport(), Qt::ControlModifier | Qt::ShiftModifier, -120);
    EXPECT_EQ(view->m_stress_state, 1);  // nothing selected: the first entry, case 1

    // File > New: the advertisement window again, no model.
    ui.expect_dialog("waku", nullptr);
    frame->command_action(ID_FILE_NEW)->trigger();
    expect_script_done(ui);
    EXPECT_EQ(doc->m_loaded, 0);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("veskplot"));
    EXPECT_EQ(drawn_pixels(window), 0);
}

TEST_F(HouseInFrame, ModelOnTheCommandLineOpensOnItsFirstXLine) {
    ui.expect_dialog("waku", nullptr);
    start_shown(house.model);
    expect_script_done(ui);
    ASSERT_EQ(doc->m_loaded, 1);
    EXPECT_EQ(frame->selector_combo(selector_xline)->current_selection(), 0);
    EXPECT_EQ(view->m_sheet_kind, 1);
    EXPECT_EQ(view->m_sheet_index, 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("house.dat - veskplot"));
    // It opens as File > Open does: check ratios and joint labels are there at once.
    const auto& members = doc->m_member.entries();
    EXPECT_TRUE(std::any_of(members.begin(), members.end(),
                            [](const member_data& m) { return m.check_long.ratio[0] > 0.0; }));
    EXPECT_TRUE(std::any_of(members.begin(), members.end(),
                            [](const member_data& m) { return !m.member_label.empty(); }));
}

// The window replays its sheet while only the scroll position changes; every command of the
// frame, even one that refreshes nothing, and every selection makes it draw the sheet anew.
TEST_F(HouseInFrame, TheWindowDrawsAnewAfterEveryCommandAndSelection) {
    ui.expect_dialog("waku", nullptr);
    start_shown(house.model);
    expect_script_done(ui);
    view_host_widget* window = app.view()->window();
    window->update_now();
    int recordings = view->display_list_recordings();
    window->scroll_to({300, -200});
    window->update_now();
    EXPECT_EQ(view->display_list_recordings(), recordings);

    frame->OnCommand(ID_VIEW_STATUS_BAR);
    frame->OnCommand(ID_VIEW_STATUS_BAR);
    window->update_now();
    EXPECT_EQ(view->display_list_recordings(), ++recordings);

    // a paint while the command's dialog is open records; the command's end drops that too
    ui.expect_dialog("Cmoji_dlg", [&](modal_dialog&) {
        window->update_now();
        EXPECT_EQ(view->display_list_recordings(), ++recordings);
        return IDCANCEL;
    });
    frame->OnCommand(ID_CALC_SETTINGS);
    expect_script_done(ui);
    window->update_now();
    EXPECT_EQ(view->display_list_recordings(), ++recordings);

    QComboBox* cases = frame->dialog_bar()->combo(selector_stress_state);
    cases->setCurrentIndex(2);
    emit cases->activated(2);
    EXPECT_EQ(view->m_stress_state, 3);
    window->update_now();
    EXPECT_GT(view->display_list_recordings(), recordings);

    // choosing a display item records once (the title text the drawing sets is no reason to
    // record again); the scroll after it replays
    QComboBox* items = frame->dialog_bar()->combo(selector_display_item);
    recordings = view->display_list_recordings();
    items->setCurrentIndex(4);
    emit items->activated(4);
    window->update_now();
    EXPECT_EQ(view->display_list_recordings(), ++recordings);
    window->scroll_to({0, 0});
    window->update_now();
    EXPECT_EQ(view->display_list_recordings(), recordings);
}

// After every successful File > Open the selectors show no entry and the view no sheet, as
// after the first open, whatever the view showed of the model before; the next pick shows.
TEST_F(HouseInFrame, EveryOpenLeavesTheViewAsTheSelectorsShowIt) {
    ui.expect_dialog("waku", nullptr);
    start_shown(house.model);
    expect_script_done(ui);
    view_host_widget* window = app.view()->window();
    for (const char* model : {"house.w5e", "house.dat"}) {
        SCOPED_TRACE(model);
        // the user shows Y2 with load case 3
        QComboBox* ylines = frame->dialog_bar()->combo(selector_yline);
        ylines->setCurrentIndex(1);
        emit ylines->activated(1);
        QComboBox* cases = frame->dialog_bar()->combo(selector_stress_state);
        cases->setCurrentIndex(2);
        emit cases->activated(2);
        ASSERT_EQ(view->m_sheet_kind, 2);
        ASSERT_EQ(view->m_stress_state, 3);
        ASSERT_GT(drawn_pixels(window), 500);

        ui.expect_dialog("CFileDialog", [&](modal_dialog& dialog) {
            dynamic_cast<file_open_dialog&>(dialog).chosen = house.folder.path() / model;
            return IDOK;
        });
        frame->command_action(ID_FILE_OPEN)->trigger();
        expect_script_done(ui);
        ASSERT_EQ(doc->m_loaded, 1);
        EXPECT_EQ(doc->m_file_name, model);
        for (const int id : {selector_xline, selector_yline, selector_floor, selector_member_file,
                             selector_stress_state})
            EXPECT_EQ(frame->selector_combo(id)->current_selection(), -1) << id;
        EXPECT_GT(frame->selector_combo(selector_yline)->count(), 1);
        EXPECT_EQ(view->m_sheet_kind, 0);
        EXPECT_EQ(doc->m_sheet_kind, 0);
        EXPECT_EQ(view->m_stress_state, 1);
        EXPECT_EQ(drawn_pixels(window), 0);

        QComboBox* xlines = frame->dialog_bar()->combo(selector_xline);
        xlines->setCurrentIndex(1);
        emit xlines->activated(1);
        EXPECT_EQ(view->m_sheet_kind, 1);
        EXPECT_EQ(view->m_sheet_index, 2);
        EXPECT_GT(drawn_pixels(window), 500);
    }
}

TEST_F(HouseInFrame, RefusedCommandLineModelLeavesTheProgramEmpty) {
    const fs::path missing = house.folder.path() / "house.txt";
    ui.expect_dialog("waku", nullptr);
    ui.expect_prompt("datファイルまたはw5eファイルを選んで下さい。");
    start_shown(missing);
    expect_script_done(ui);
    EXPECT_EQ(doc->m_loaded, 0);
    EXPECT_EQ(view->m_sheet_kind, 0);
}

}  // namespace
