// The main frame's section-check command (1052) on the sample house: its question, Cancel,
// the recomputation, the workbook and the output time shown afterwards.
#include <gtest/gtest.h>

#include "app/program_fixture.h"
#include "app/selector_bar.h"
#include "rules/open_model.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "断面算定を実行しますか？\r※エクセルファイルは上書きされます！";

using SectionCheckCommand = ProgramTest;

TEST_F(SectionCheckCommand, CancelChangesNothingOkWritesAndShowsTheTime) {
    {  // no model yet: nothing is asked
        ui.expect_dialog("waku", nullptr);
        ASSERT_NO_FATAL_FAILURE(start());
        frame->OnCommand(1052);
        expect_script_done(ui);
    }
    ASSERT_TRUE(open_model(*doc, house.model));
    const fs::path path = house.folder.path() / "house断面検定.xlsx";
    EXPECT_EQ(frame->output_time_text(time_section_check), "none");

    // Cancel: the members are not recomputed and nothing is written.
    int column = 0;
    for (int m = 1; m <= doc->m_member.count(); ++m)
        if (doc->m_member[m].symbol.rfind("c", 0) == 0) column = m;
    ASSERT_GT(column, 0);
    doc->m_member[column].check_long.ratio[0] = -7.0;
    ui.expect_prompt(question, IDCANCEL);
    frame->OnCommand(1052);
    expect_script_done(ui);
    EXPECT_EQ(doc->m_member[column].check_long.ratio[0], -7.0);
    EXPECT_FALSE(fs::exists(path));

    // OK: recomputed, written, the end message, then the time in the frame.
    ui.expect_prompt(question, IDOK)
        .expect_prompt("complete!\rファイルは" + path_to_utf8(path) + "に保存されました");
    frame->OnCommand(1052);
    expect_script_done(ui);
    EXPECT_GT(doc->m_member[column].check_long.ratio[0], 0.0);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(frame->output_time_text(time_section_check), doc->m_file_time[1].text);
    EXPECT_NE(doc->m_file_time[1].number, 0);
    const xlsx_contents book(path);
    EXPECT_EQ(book["sheets"], "最大応力|断面検定|Sheet3");
}

}  // namespace
