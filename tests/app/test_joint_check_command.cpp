// The joint-check workbook from the main frame: the 出力 menu's entry 継手検定 reaches the
// document's command 1026; Cancel writes nothing, OK writes the workbook and the bar shows
// its output time.
#include <gtest/gtest.h>

#include "app/program_fixture.h"
#include "app/selector_bar.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "検定出力実行しますか？\r※エクセルファイルは上書きされます！";

using JointCheckCommand = ProgramTest;

TEST_F(JointCheckCommand, MenuEntryAsksWritesAndShowsTheTime) {
    ui.expect_dialog("waku", nullptr);
    ASSERT_NO_FATAL_FAILURE(start(house.model));
    expect_script_done(ui);
    ASSERT_EQ(doc->m_loaded, 1);
    QAction* entry = output_entry(frame, "継手検定（継手検定.xlsx）");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->data().toInt(), 1026);
    const fs::path path = house.folder.path() / "house継手検定.xlsx";
    EXPECT_EQ(frame->output_time_text(time_joint_check), "none");

    ui.expect_prompt(question, IDCANCEL);
    entry->trigger();
    QTest::qWait(0);
    expect_script_done(ui);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(frame->output_time_text(time_joint_check), "none");

    ui.expect_prompt(question, IDOK)
        .expect_prompt("complete!\rファイルは" + path_to_utf8(path) + "に保存されました");
    entry->trigger();
    QTest::qWait(0);
    expect_script_done(ui);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_NE(doc->m_file_time[3].number, 0);
    EXPECT_EQ(frame->output_time_text(time_joint_check), doc->m_file_time[3].text);
    const xlsx_contents book(path);
    EXPECT_EQ(book["sheets"], "最大応力|引張検定|柱頭柱脚チェック|曲げ検定");
}

}  // namespace
