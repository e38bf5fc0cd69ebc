// The main frame's eccentricity command (1048) on the sample house: nothing without a model,
// its question, Cancel, the workbook and the output time shown in the selector bar.
#include <gtest/gtest.h>

#include "app/program_fixture.h"
#include "app/selector_bar.h"
#include "rules/open_model.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "偏心出力実行しますか？\r※エクセルファイルは上書きされます！";

using EccentricityCommand = ProgramTest;

TEST_F(EccentricityCommand, WritesTheWorkbookAndShowsItsTime) {
    {  // no model yet: nothing is asked
        ui.expect_dialog("waku", nullptr);
        ASSERT_NO_FATAL_FAILURE(start());
        frame->OnCommand(1048);
        expect_script_done(ui);
    }
    ASSERT_TRUE(open_model(*doc, house.model));
    const fs::path path = house.folder.path() / "house偏心.xlsx";
    EXPECT_EQ(frame->output_time_text(time_eccentricity), "none");

    ui.expect_prompt(question, IDCANCEL);
    frame->OnCommand(1048);
    expect_script_done(ui);
    EXPECT_FALSE(fs::exists(path));

    ui.expect_prompt(question, IDOK)
        .expect_prompt("complete!\rファイルは" + path_to_utf8(path) + "に保存されました");
    frame->OnCommand(1048);
    expect_script_done(ui);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_NE(doc->m_file_time[2].number, 0);
    EXPECT_EQ(frame->output_time_text(time_eccentricity), doc->m_file_time[2].text);
    const xlsx_contents book(path);
    EXPECT_EQ(book["sheets"], "1f重心|1f偏心x|1f偏心y|2f重心|2f偏心x|2f偏心y|偏心率|部変x|部変y");
}

}  // namespace
