// Shared pieces of the tests that run the whole program: the sample house in a temporary
// folder, the scripted user as prompt service and modal driver (a dialog may be passed on to
// the real Qt one), the frame and the document once started, and readers of the frame.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include <filesystem>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/modal_driver.h"
#include "platform/qt/view_host_widget.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"

class ProgramTest : public ::testing::Test {
protected:
    sample_house house;
    scripted_ui ui;
    qt_modal_driver qt_driver;
    CveskplotApp app{ui, ui};
    CMainFrame* frame = nullptr;
    CveskplotDoc* doc = nullptr;

    // Starts the program with `model` named on the command line, or with none. The
    // advertisement window of the new document is to be expected or allowed before.
    void start(const std::optional<std::filesystem::path>& model = std::nullopt) {
        ensure_qt_application();
        QStringList arguments{"veskplot"};
        if (model) arguments << QString::fromStdString(model->string());
        ASSERT_TRUE(app.InitInstance(arguments));
        frame = app.main_window();
        doc = app.document();
    }
    // The frame at 1200 x 900 on the screen.
    void show_frame() {
        frame->resize(1200, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    // The next dialog of that name is the real one.
    void expect_real_dialog(const std::string& name) {
        ui.expect_dialog(name,
                         [this](modal_dialog& dialog) { return qt_driver.run_modal(dialog); });
    }

};

// The program on the sample house named on the command line, the advertisement window let
// through, the frame shown at 1200 x 900.
class HouseInProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ui.allow_dialog("waku");
        ASSERT_NO_FATAL_FAILURE(start(house.model));
        ASSERT_EQ(doc->m_loaded, 1);
        ASSERT_NO_FATAL_FAILURE(show_frame());
    }
};

// The entry of that text in the 出力 menu; nullptr when there is none.
inline QAction* output_entry(CMainFrame* frame, const QString& text) {
    for (QAction* popup : frame->menuBar()->actions()) {
        if (popup->text() != QStringLiteral("出力(&O)")) continue;
        for (QAction* action : popup->menu()->actions())
            if (action->text() == text) return action;
    }
    return nullptr;
}

// Pixels of the view's window that are not white.
inline int drawn_pixels(view_host_widget* window) {
    const QImage image = window->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
    return count;
}
