// Tests of the view's Qt window: scroll range from the view's size, painting in the
// lometric mode at the scroll position, at once on update_now, and the input it forwards.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <vector>

#include "platform/qt/view_host_widget.h"
#include "qt/qt_app.h"

namespace {

// A view client that keeps what the window hands it. The draw count grows with each paint, mode
// and origin hold the latest paint's values, and the vectors grow in order of arrival, so a test
// can check both order and number of calls.
struct recording_client : view_client {
    int draws = 0;
    map_mode mode = map_mode::text;
    point viewport_origin{};
    std::vector<unsigned> keys;
    std::vector<std::pair<mouse_action, point>> clicks;
    std::vector<std::pair<unsigned, int>> wheels;
    // Tenths of a millimetre, the unit of the lometric mode: a sheet of 420 mm by 297 mm.
    text_size size{4200, 2970};

    void draw(canvas& dc) override {
        ++draws;
        mode = dc.current_map_mode();
        viewport_origin = dc.viewport_origin();
        // y grows upwards in the lometric mode, so the negative corner puts the square below the
        // origin.
        dc.rectangle(0, 0, 1000, -1000);
    }
    text_size scroll_size() const override { return size; }
    void key_down(unsigned key, unsigned, unsigned) override { keys.push_back(key); }
    void mouse(mouse_action action, unsigned, point at) override { clicks.push_back({action, at}); }
    void wheel(unsigned flags, int delta) override { wheels.push_back({flags, delta}); }
};

// sendEvent runs the target's handlers before it returns, so the effect can be checked on the next
// line. A delta of 120 is one notch; a negative one scrolls down.
void send_wheel(QWidget* target, Qt::KeyboardModifiers modifiers, int delta) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

TEST(ViewWindow, ScrollsOverTheViewsSizeAndPaintsAtOnce) {
    ensure_qt_application();
    recording_client client;
    view_host_widget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.set_client(&client);
    const double dpi = window.dots_per_inch_x();
    // An inch is 254 tenths of a millimetre: at 96 dpi the sheet is 4200 * 96 / 254 = 1587 pixels
    // wide, and the bar covers what the viewport cannot show.
    const int width = static_cast<int>(std::lround(4200 * dpi / 254.0));
    EXPECT_EQ(window.horizontalScrollBar()->maximum(), width - window.viewport()->width());

    const int before = client.draws;
    window.invalidate();
    // No event loop runs between the two counts, so the additional draw has to happen inside these
    // calls.
    window.update_now();
    EXPECT_EQ(client.draws, before + 1);
    EXPECT_EQ(client.mode, map_mode::lometric);

    window.horizontalScrollBar()->setValue(50);
    window.verticalScrollBar()->setValue(30);
    window.update_now();
    EXPECT_EQ(client.viewport_origin, (point{-50, -30}));
    const point logical = window.scroll_position();
    // Back from pixels to logical units: at 96 dpi, 50 pixels give 132, and 30 pixels down give
    // -79 because y falls downwards.
    EXPECT_EQ(logical.x, static_cast<int>(std::lround(50 * 254.0 / dpi)));
    EXPECT_EQ(logical.y, -static_cast<int>(std::lround(30 * 254.0 / window.dots_per_inch_y())));
    window.scroll_to({0, 0});
    EXPECT_EQ(window.device_scroll_position(), (point{0, 0}));

    // 10 mm is 38 pixels at 96 dpi, which fits the viewport and leaves nothing to scroll.
    client.size = {100, 100};
    window.update_scroll_sizes();
    EXPECT_EQ(window.horizontalScrollBar()->maximum(), 0);
}

TEST(ViewWindow, ForwardsKeysClicksAndModifiedWheelTurns) {
    ensure_qt_application();
    recording_client client;
    view_host_widget window;
    window.resize(400, 300);
    window.show();
    window.set_client(&client);
    window.setFocus();
    const struct {
        Qt::Key key;
        unsigned code;
    } keys[] = {{Qt::Key_Left, 0x25}, {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
                {Qt::Key_Down, 0x28}, {Qt::Key_Escape, 0x1B}, {Qt::Key_F, 0x46},
                {Qt::Key_T, 0x54}};
    for (const auto& k : keys) QTest::keyClick(&window, k.key);
    // Stops the test on a missing key, since the loop below indexes client.keys by position.
    ASSERT_EQ(client.keys.size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(client.keys[i], keys[i].code);

    QTest::mouseClick(window.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
    QTest::mouseClick(window.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    // Each click is a press and a release, so two records mean that the releases added none.
    ASSERT_EQ(client.clicks.size(), 2u);
    EXPECT_EQ(client.clicks[0].first, mouse_action::left_down);
    EXPECT_EQ(client.clicks[0].second, (point{12, 34}));
    EXPECT_EQ(client.clicks[1].first, mouse_action::right_down);

    send_wheel(window.viewport(), Qt::ControlModifier, 120);
    send_wheel(window.viewport(), Qt::ShiftModifier | Qt::ControlModifier, -120);
    EXPECT_EQ(client.wheels, (std::vector<std::pair<unsigned, int>>{
                                 {MK_CONTROL, 120}, {MK_CONTROL | MK_SHIFT, -120}}));
    // The second turn points down and would have moved the bar if it had also scrolled.
    EXPECT_EQ(window.verticalScrollBar()->value(), 0);
    // A plain turn scrolls and is not passed on.
    send_wheel(window.viewport(), Qt::NoModifier, -120);
    EXPECT_GT(window.verticalScrollBar()->value(), 0);
    EXPECT_EQ(client.wheels.size(), 2u);
}

}  // namespace
