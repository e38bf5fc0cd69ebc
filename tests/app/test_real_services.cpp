// Tests of the program as a user runs it: the real application object with its own Qt prompt
// service and modal driver, no scripted user. A timer inside the event loop looks at each
// modal widget that appears, keeps what it showed and closes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <vector>

#include "app/application.h"
#include "app/main_frame.h"
#include "dialogs/advertisement_window.h"
#include "dialogs/output_case_dialog.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/temp_folder.h"

namespace {

struct shown_modal {
    QString kind;  // class name of the widget
    QString caption;
    QString text;        // a message box's text
    QStringList labels;  // texts of the widget's labels and buttons
};

// Watches for modal widgets while it lives: each one is recorded once and closed (a message
// box by its first button, a dialog by reject).
class modal_watcher {
public:
    modal_watcher() {
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start(20);
    }
    const std::vector<shown_modal>& shown() const { return m_shown; }
    QStringList kinds() const {
        QStringList names;
        for (const shown_modal& m : m_shown) names << m.kind;
        return names;
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("watched").toBool()) return;
        modal->setProperty("watched", true);
        shown_modal seen{modal->metaObject()->className(), modal->windowTitle(), {}, {}};
        for (QLabel* label : modal->findChildren<QLabel*>()) seen.labels << label->text();
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            seen.labels << button->text();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            m_shown.push_back(seen);
            box->buttons().front()->click();
            return;
        }
        m_shown.push_back(seen);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }
    QTimer m_timer;
    std::vector<shown_modal> m_shown;
};

// Runs the event loop until the watcher has met `count` modal widgets (each closed as it
// was met); false when they did not come.
bool met_modals(const modal_watcher& watcher, std::size_t count) {
    return QTest::qWaitFor([&] { return watcher.shown().size() >= count; });
}

TEST(RealServices, StartUpShowsTheAdvertisementWindowThenTheMainWindow) {
    ensure_qt_application();
    modal_watcher watcher;
    CveskplotApp app;
    ASSERT_TRUE(app.InitInstance({"veskplot"}));
    EXPECT_TRUE(met_modals(watcher, 1));
    EXPECT_EQ(watcher.kinds(), QStringList{waku_window::staticMetaObject.className()});
    EXPECT_TRUE(app.main_window()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(RealServices, RefusedModelShowsItsMessageBox) {
    ensure_qt_application();
    temp_folder folder;
    const fs::path notes = folder.path() / "notes.txt";
    std::ofstream(notes) << "not a model\n";
    modal_watcher watcher;
    CveskplotApp app;
    ASSERT_TRUE(app.InitInstance({"veskplot", QString::fromStdString(notes.string())}));
    EXPECT_TRUE(met_modals(watcher, 2));
    ASSERT_EQ(watcher.shown().size(), 2u) << watcher.kinds().join(' ').toStdString();
    EXPECT_EQ(watcher.shown()[0].kind, waku_window::staticMetaObject.className());
    const shown_modal& box = watcher.shown()[1];
    EXPECT_EQ(box.kind, "QMessageBox");
    EXPECT_EQ(box.caption, "veskplot");
    EXPECT_EQ(box.text, "datファイルまたはw5eファイルを選んで下さい。");
    EXPECT_EQ(app.document()->m_loaded, 0);
}

TEST(RealServices, FileOpenShowsTheFileDialogInJapanese) {
    ensure_qt_application();
    modal_watcher watcher;
    CveskplotApp app;
    ASSERT_TRUE(app.InitInstance({"veskplot"}));
    EXPECT_TRUE(met_modals(watcher, 1));
    CMainFrame* frame = app.main_window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);  // the menu's Ctrl+O
    EXPECT_TRUE(met_modals(watcher, 2));
    ASSERT_EQ(watcher.shown().size(), 2u) << watcher.kinds().join(' ').toStdString();
    const shown_modal& dialog = watcher.shown()[1];
    EXPECT_EQ(dialog.kind, "QFileDialog");
    // Qt's own texts come from its Japanese translation: "Look in:", "Cancel".
    EXPECT_TRUE(dialog.labels.contains(QFileDialog::tr("Look in:")))
        << dialog.labels.join('|').toStdString();
    EXPECT_NE(QFileDialog::tr("Look in:"), "Look in:");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(app.document()->m_loaded, 0);
}

TEST(RealServices, DataDumpShowsItsCaseDialog) {
    ensure_qt_application();
    sample_house house;
    modal_watcher watcher;
    CveskplotApp app;
    ASSERT_TRUE(app.InitInstance({"veskplot", QString::fromStdString(house.model.string())}));
    EXPECT_TRUE(met_modals(watcher, 1));
    ASSERT_EQ(app.document()->m_loaded, 1);
    app.main_window()->command_action(ID_DATA_DUMP)->trigger();
    EXPECT_TRUE(met_modals(watcher, 2));
    ASSERT_EQ(watcher.shown().size(), 2u) << watcher.kinds().join(' ').toStdString();
    EXPECT_EQ(watcher.shown()[1].kind, output_case_dialog::staticMetaObject.className());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
