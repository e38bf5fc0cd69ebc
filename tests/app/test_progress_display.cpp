// The main window's long-work display, the real Qt one: busy cursor, status-bar text and
// progress bar, the view's held picture, input dropped and no second command while work
// runs, the cursor given back for a message box, and everything as before afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QtTest/QTest>

#include <string>

#include "app/main_frame.h"
#include "app/progress_display.h"
#include "platform/qt/view_host_widget.h"
#include "platform/ui.h"
#include "qt/qt_app.h"

namespace {

// A view that counts its keys and paints.
class counting_client : public view_client {
public:
    void draw(canvas&) override { ++paints; }
    text_size scroll_size() const override { return {1000, 1000}; }
    void key_down(unsigned, unsigned, unsigned) override { ++keys; }
    void mouse(mouse_action, unsigned, point) override { ++clicks; }
    void wheel(unsigned, int) override {}
    int paints = 0, keys = 0, clicks = 0;
};

bool busy_cursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(ProgressDisplay, BusyWindowShowsStepsTakesNoInputAndComesBack) {
    ensure_qt_application();
    CMainFrame frame([](int) { return false; });
    auto* window = new view_host_widget;
    counting_client client;
    window->set_client(&client);
    frame.set_view(nullptr, window);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    progress_display display(frame, 0);
    install_progress_service(&display);
    const std::string idle = frame.status_text();
    const bool toolbar_shown = frame.command_action(ID_VIEW_TOOLBAR)->isChecked();

    {
        const long_work work("書き出し");
        EXPECT_TRUE(busy_cursor());
        report_progress("最大応力", 0.25);
        EXPECT_TRUE(display.bar()->isVisible());
        EXPECT_EQ(display.bar()->value(), 25);
        EXPECT_EQ(frame.status_text(), "書き出し: 最大応力 (25%)");

        // Keys and clicks on the view are dropped; the view keeps its picture.
        const int paints = client.paints;
        QTest::keyClick(window->viewport(), Qt::Key_Right);
        QTest::mouseClick(window->viewport(), Qt::LeftButton);
        window->viewport()->repaint();
        EXPECT_EQ(client.keys, 0);
        EXPECT_EQ(client.clicks, 0);
        EXPECT_EQ(client.paints, paints);
        // The window does not close, and no second command starts.
        frame.close();
        EXPECT_TRUE(frame.isVisible());
        EXPECT_FALSE(frame.OnCommand(ID_VIEW_TOOLBAR));
        EXPECT_EQ(frame.command_action(ID_VIEW_TOOLBAR)->isChecked(), toolbar_shown);

        // A message box gets the normal cursor; the work's comes back after it.
        display.pause();
        EXPECT_FALSE(busy_cursor());
        display.resume();
        EXPECT_TRUE(busy_cursor());
        report_progress("保存", 1.0);
        EXPECT_EQ(display.bar()->value(), 100);
    }

    EXPECT_FALSE(busy_cursor());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(display.bar()->isVisible());
    EXPECT_EQ(frame.status_text(), idle);
    QTest::keyClick(window->viewport(), Qt::Key_Right);
    EXPECT_EQ(client.keys, 1);
    const int paints = client.paints;
    window->viewport()->repaint();
    EXPECT_GT(client.paints, paints);  // the view draws itself again
    EXPECT_TRUE(frame.OnCommand(ID_VIEW_TOOLBAR));
    EXPECT_NE(frame.command_action(ID_VIEW_TOOLBAR)->isChecked(), toolbar_shown);
    install_progress_service(nullptr);
    window->set_client(nullptr);
}

// Work shorter than the delay shows the busy cursor alone.
TEST(ProgressDisplay, ShortWorkShowsNoProgress) {
    ensure_qt_application();
    CMainFrame frame([](int) { return false; });
    progress_display display(frame, 60000);
    install_progress_service(&display);
    {
        const long_work work("読み込み");
        report_progress("解析結果", 0.5);
        EXPECT_TRUE(busy_cursor());
        EXPECT_FALSE(display.bar()->isVisible());
        EXPECT_EQ(frame.status_text(), "レディ");
    }
    EXPECT_FALSE(busy_cursor());
    install_progress_service(nullptr);
}

}  // namespace
