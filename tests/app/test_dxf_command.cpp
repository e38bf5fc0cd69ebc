// The main frame's DXF command (1046) on the sample house: Shift chooses the hardware
// drawing, the two menu entries choose each drawing whatever the keys, and the section
// drawing runs through the real option dialog to "dxf.ini" and the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/modal_driver.h"
#include "platform/files.h"
#include "qt/modal_helpers.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

const char* question = "DXF出力をしますか？\r※ファイルは上書きされます！";
const char* hardware_question = "金物DXF出力をしますか？\r※ファイルは上書きされます！";

QAction* output_entry(CMainFrame* frame, const QString& text) {
    for (QAction* popup : frame->menuBar()->actions()) {
        if (popup->text() != QStringLiteral("出力(&O)")) continue;
        for (QAction* action : popup->menu()->actions())
            if (action->text() == text) return action;
    }
    return nullptr;
}

TEST(DxfCommand, ShiftChoosesTheHardwareDrawingAndTheMenuEntriesEachTheirOwn) {
    ensure_qt_application();
    sample_house house;
    scripted_ui ui;
    ui.allow_dialog("waku");
    CveskplotApp app{ui, ui};
    ASSERT_TRUE(app.InitInstance({"veskplot", QString::fromStdString(house.model.string())}));
    CMainFrame* frame = app.main_window();

    ui.expect_prompt(question, IDCANCEL);
    frame->OnCommand(1046);
    set_key_down_for_tests(modifier_key::shift, true);
    ui.expect_prompt(hardware_question, IDCANCEL);
    frame->OnCommand(1046);
    // the menu's entries do not read the keys
    ui.expect_prompt(question, IDCANCEL);
    output_entry(frame, QStringLiteral("DXF出力"))->trigger();
    set_key_down_for_tests(modifier_key::shift, false);
    ui.expect_prompt(hardware_question, IDCANCEL);
    output_entry(frame, QStringLiteral("金物DXF出力"))->trigger();
    expect_script_done(ui);
}

// The program's Qt dialogs, with the advertisement window (ten seconds) closed at once.
class qt_dialogs_without_waku : public modal_driver {
public:
    int run_modal(modal_dialog& dialog) override {
        return dialog.dialog_name() == "waku" ? IDOK : m_real.run_modal(dialog);
    }

private:
    qt_modal_driver m_real;
};

TEST(DxfCommand, SectionDrawingThroughTheRealOptionDialog) {
    ensure_qt_application();
    sample_house house;
    scripted_ui ui;  // the questions and the end message
    qt_dialogs_without_waku dialogs;
    CveskplotApp app{ui, dialogs};
    ASSERT_TRUE(app.InitInstance({"veskplot", QString::fromStdString(house.model.string())}));
    const fs::path path = house.folder.path() / "house_dan.dxf";
    ui.expect_prompt(question, IDOK)
        .expect_prompt("(Yes)継手長,(No)断面寸法", IDNO)
        .expect_prompt(path_to_utf8(path) + "\n出力完了");
    QString caption;
    bool all_ticked = true;
    on_next_modal([&](QWidget* modal) {
        caption = modal->windowTitle();
        for (QCheckBox* box : modal->findChildren<QCheckBox*>())
            all_ticked = all_ticked && box->isChecked();
        modal->findChild<QCheckBox*>(QStringLiteral("1098"))->setChecked(false);  // 同一断面まとめ
        modal->findChild<QLineEdit*>(QStringLiteral("1008"))->setText(QStringLiteral("120"));
        button_named(modal, QStringLiteral("OK"))->click();
    });
    app.main_window()->OnCommand(1046);
    expect_script_done(ui);
    EXPECT_EQ(caption, QStringLiteral("dxfアウトオプション"));
    EXPECT_TRUE(all_ticked);
    EXPECT_TRUE(fs::exists(path));
    const fs::path ini = house.folder.path() / "dxf.ini";
    EXPECT_EQ(get_profile_string(ini, "settings", "m_dan", ""), "0");
    EXPECT_EQ(get_profile_string(ini, "settings", "m_c_bd", ""), "120");
    EXPECT_EQ(get_profile_string(ini, "settings", "m_g_bd", ""), "150");
}

}  // namespace
