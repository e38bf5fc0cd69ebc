// A load is one long work: it reports its steps in order up to the whole, ends before the
// window shows the new model, and a refusal in the middle pauses the display for its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "rules/open_model.h"
#include "support/recording_progress.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"

namespace {

TEST(LoadProgress, StepsInOrderUpToTheWhole) {
    for (const char* model : {"house.dat", "house.w5e"}) {
        sample_house house;
        recording_progress progress;
        CveskplotDoc doc;
        ASSERT_TRUE(open_model(doc, house.folder.path() / model)) << model;
        const auto& calls = progress.calls;
        ASSERT_GE(calls.size(), 5u) << model;
        EXPECT_EQ(calls.front(), "begin モデルの読み込み");
        EXPECT_EQ(calls.back(), "end");
        EXPECT_EQ(calls[calls.size() - 2], "step 表示 100");
        EXPECT_NE(std::find(calls.begin(), calls.end(), "step 集計と検定 80"), calls.end());
        EXPECT_TRUE(std::is_sorted(progress.fractions.begin(), progress.fractions.end()))
            << model;
        const auto results = std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("step 解析結果", 0) == 0;
        });
        EXPECT_GE(results, 2) << model;  // the scan, then the blocks as they finish
    }
}

TEST(LoadProgress, RefusalBoxPausesTheWork) {
    sample_house house;
    const fs::path plt = house.folder.path() / "house.plt";
    text_file_reader file;
    ASSERT_TRUE(file.open(plt));
    std::vector<std::string> lines;
    for (std::string line; file.read_line(line);)
        if (line.rfind("解析ケース数", 0) != 0) lines.push_back(line);
    file.close();
    ASSERT_TRUE(write_text_lines(plt, lines));
    scripted_ui user;
    user.expect_prompt("解析結果ファイルに解析ケース数がありません。");
    recording_progress progress;
    CveskplotDoc doc;
    EXPECT_FALSE(open_model(doc, house.model));
    expect_script_done(user);
    ASSERT_GE(progress.calls.size(), 4u);
    EXPECT_EQ(progress.calls.front(), "begin モデルの読み込み");
    const std::vector<std::string> last(progress.calls.end() - 3, progress.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"pause", "resume", "end"}));
}

}  // namespace
