// Copy of joint data between grid lines: the backup, the matching of members at the same
// positions (reversed ones swapped), the blank-only and overwrite modes, all lines, the
// completion message and the commands through the dialog.
#include <gtest/gtest.h>

#include "joint_model.h"
#include "model/dialog_data.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/scripted_ui_check.h"

namespace {

// X grid lines X1 (x = 0), X2 (x = 4), X3 (x = 8). On each a column at y = 0 and a beam
// from y = 0 to y = 4 at z = 3; the beam of X2 runs the other way.
struct three_lines : joint_model {
    int column[4] = {}, beam[4] = {};

    three_lines() {
        doc.m_loaded = 1;
        doc.m_xline.resize_held(0);
        for (int k = 1; k <= 3; ++k) {
            const double x = 4.0 * (k - 1);
            const int base = 10 * k;
            node(base + 1, x, 0, 0);
            node(base + 2, x, 0, 3);
            node(base + 3, x, 4, 3);
            column[k] = member(base + 1, base + 1, base + 2, "c120");
            beam[k] = k == 2 ? member(base + 2, base + 3, base + 2, "g120")
                             : member(base + 2, base + 2, base + 3, "g120");
            grid_line line;
            line.name = "X" + std::to_string(k);
            line.coord = x;
            doc.m_xline.push_back(line);
        }
        doc.m_xline.set_count(3);
        doc.build_sheet_membership(1);
        joint(beam[1], 0, "T", 120, 2, 1);
        joint(beam[1], 1, "'(4)", 15.9, 8.0, 0);
        joint(column[1], 0, "(ほ)", 8.5, 6.0, 0);
        joint(column[1], 1, "I", 150, 1, 0);
    }
    fs::path ank() const { return side_file_path(doc.m_path, "_ank.txt"); }
    fs::path backup() const { return side_file_path(doc.m_path, "_ank.bak"); }
    std::string done_text(int count) const {
        return "完了!\nバックアップは\n" + path_to_utf8(backup()) + "\nに保存\n" +
               strprintf("%d", count) + "部材コピー";
    }
};

}  // namespace

TEST(JointCopy, OverwriteCopiesMatchesSwapsReversedMembersAndBacksUpFirst) {
    three_lines model;
    write_file_bytes(model.ank(), "old ank\r\n");
    model.joint(model.beam[2], 0, "L", 90, 1);
    scripted_ui ui;
    ui.expect_prompt(model.done_text(2));
    model.doc.copy_ank_line(1, 1, 2, 1);
    expect_script_done(ui);

    EXPECT_EQ(read_file_bytes(model.backup()).value_or(""), "old ank\r\n");
    const member_data& reversed = model.at(model.beam[2]);
    EXPECT_EQ(reversed.joint_type[1], "T");
    EXPECT_DOUBLE_EQ(reversed.joint_length[1], 120);
    EXPECT_EQ(reversed.joint_angle[1], 1);
    EXPECT_EQ(reversed.joint_type[0], "'(4)");
    EXPECT_DOUBLE_EQ(reversed.joint_count[0], 8.0);
    EXPECT_EQ(model.at(model.column[2]).joint_type[0], "(ほ)");
    EXPECT_EQ(model.at(model.column[3]).joint_type[0], "");  // not the target line
    // the targets are judged at once, so no stale ratio is left after an overwrite
    EXPECT_EQ(model.at(model.column[2]).joint_verdict[0], "OK");
    // "_ank.txt" now holds the copied data
    const std::string saved = cp932_to_utf8(read_file_bytes(model.ank()).value_or(""));
    EXPECT_NE(saved.find("(ほ)"), std::string::npos);
    EXPECT_NE(saved, "old ank\r\n");
}

TEST(JointCopy, BlankModeFillsOnlyBlankMembersRestrainedAtEndI) {
    three_lines model;
    write_file_bytes(model.ank(), "old\r\n");
    model.joint(model.beam[2], 0, "L", 90, 1);  // not blank: kept
    model.at(model.column[3]).end_code[2] = 0;  // an end code 0 at end i: never filled
    scripted_ui ui;
    ui.expect_prompt(model.done_text(2));  // column 2 and beam 3; X1's own members are no blanks
    model.doc.copy_ank_line(1, 1, 4, 0);
    expect_script_done(ui);
    EXPECT_EQ(model.at(model.beam[2]).joint_type[0], "L");
    EXPECT_EQ(model.at(model.column[2]).joint_type[0], "(ほ)");
    EXPECT_EQ(model.at(model.beam[3]).joint_type[0], "T");
    EXPECT_EQ(model.at(model.column[3]).joint_type[0], "");
    EXPECT_EQ(model.at(model.beam[3]).joint_verdict[0], "OK");
}

TEST(JointCopy, AllLinesInOverwriteModeCountTheSourceItself) {
    three_lines model;
    write_file_bytes(model.ank(), "old\r\n");
    scripted_ui ui;
    ui.expect_prompt(model.done_text(6));
    model.doc.copy_ank_line(1, 1, 4, 1);
    expect_script_done(ui);
    EXPECT_EQ(model.at(model.beam[1]).joint_type[0], "T");
    EXPECT_EQ(model.at(model.beam[3]).joint_type[1], "'(4)");
}

TEST(JointCopy, WithoutABackupTheMessageDoesNotClaimOne) {
    three_lines model;  // no "_ank.txt" yet: nothing to back up
    scripted_ui ui;
    ui.expect_prompt("完了!\n2部材コピー");
    model.doc.copy_ank_line(1, 1, 3, 1);
    expect_script_done(ui);
    EXPECT_FALSE(file_exists(model.backup()));
    EXPECT_TRUE(file_exists(model.ank()));
}

TEST(JointCopy, FailedSaveShowsNoCompletion) {
    three_lines model;
    model.doc.m_path = model.folder.path() / "missing" / "house.dat";  // folder does not exist
    scripted_ui ui;
    model.doc.copy_ank_line(1, 1, 2, 1);
    for (const std::string& prompt : ui.prompts())
        EXPECT_EQ(prompt.find("完了"), std::string::npos) << prompt;
    EXPECT_EQ(model.at(model.column[2]).joint_type[0], "(ほ)");  // the copy itself is in memory
}

TEST(JointCopy, BadLineIndexesCopyNothing) {
    three_lines model;
    scripted_ui ui;
    model.doc.copy_ank_line(1, 0, 2, 1);
    model.doc.copy_ank_line(1, 4, 2, 1);
    model.doc.copy_ank_line(3, 1, 2, 1);
    expect_script_done(ui);
    EXPECT_EQ(model.at(model.column[2]).joint_type[0], "");
}

TEST(JointCopy, CommandRunsTheDialogAndAsksFirst) {
    three_lines model;
    write_file_bytes(model.ank(), "old\r\n");
    scripted_ui ui;
    ui.expect_dialog("Ccopy_dlg", [](modal_dialog& dialog) {
        auto& copy = dynamic_cast<Ccopy_dlg&>(dialog);
        EXPECT_EQ(copy.m_direction, 1);
        EXPECT_EQ(copy.from_names, (std::vector<std::string>{"X1", "X2", "X3"}));
        EXPECT_EQ(copy.to_names, (std::vector<std::string>{"X1", "X2", "X3", "全"}));
        copy.m_from = 1;
        copy.m_to = 3;
        copy.m_overwrite = 1;
        return IDOK;
    });
    ui.expect_prompt("コピー実行しますか？", IDOK);
    ui.expect_prompt(model.done_text(2));
    model.doc.OnCmdMsg(ID_COPY_ANK_X);
    expect_script_done(ui);
    EXPECT_EQ(model.at(model.column[3]).joint_type[0], "(ほ)");
}

TEST(JointCopy, CancelInTheDialogOrTheQuestionCopiesNothingAndMakesNoBackup) {
    three_lines model;
    write_file_bytes(model.ank(), "old\r\n");
    {
        scripted_ui ui;
        ui.expect_dialog("Ccopy_dlg", [](modal_dialog&) { return IDCANCEL; });
        model.doc.OnCopyAnkX();
        expect_script_done(ui);
    }
    {
        scripted_ui ui;
        ui.expect_dialog("Ccopy_dlg", [](modal_dialog& dialog) {
            auto& copy = dynamic_cast<Ccopy_dlg&>(dialog);
            copy.m_from = 1;
            copy.m_to = 2;
            return IDOK;
        });
        ui.expect_prompt("コピー実行しますか？", IDCANCEL);
        model.doc.OnCopyAnkX();
        expect_script_done(ui);
    }
    EXPECT_FALSE(file_exists(model.backup()));
    EXPECT_EQ(model.at(model.column[2]).joint_type[0], "");
    model.doc.m_loaded = 0;
    scripted_ui quiet;  // nothing at all while no model is loaded
    model.doc.OnCopyAnkY();
    expect_script_done(quiet);
}
