// The main frame's DXF command (1046) on the sample house: Shift chooses the hardware
// drawing, the two menu entries choose each drawing whatever the keys, and the section
// drawing runs through the real option dialog to "dxf.ini" and the file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "app/program_fixture.h"
#include "platform/files.h"
#include "qt/modal_helpers.h"
#include "support/test_services.h"

namespace {

const char* question = "DXF出力をしますか？\r※ファイルは上書きされます！";
const char* hardware_question = "金物DXF出力をしますか？\r※ファイルは上書きされます！";

using DxfCommand = ProgramTest;

TEST_F(DxfCommand, ShiftChoosesTheHardwareDrawingAndTheMenuEntriesEachTheirOwn) {
    ui.allow_dialog("waku");
    ASSERT_NO_FATAL_FAILURE(start(house.model));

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

TEST_F(DxfCommand, SectionDrawingThroughTheRealOptionDialog) {
    ui.allow_dialog("waku");
    ASSERT_NO_FATAL_FAILURE(start(house.model));
    const fs::path path = house.folder.path() / "house_dan.dxf";
    ui.expect_prompt(question, IDOK)
        .expect_prompt("(Yes)継手長,(No)断面寸法", IDNO);
    expect_real_dialog("dlg_dxf");
    ui.expect_prompt(path_to_utf8(path) + "\n出力完了");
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
    frame->OnCommand(1046);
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
