// Long work as the core reports it: one begin and one end however the works nest, steps
// only inside a work, message boxes and dialogs with the display paused around them, and a
// call that cannot report run on a thread of its own while the steps go on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui.h"
#include "support/recording_progress.h"
#include "support/recording_prompts.h"

namespace {

using calls = std::vector<std::string>;

TEST(LongWork, NestedWorksAreOneAndStepsCountOnlyInside) {
    recording_progress progress;
    report_progress("before", 0.5);
    EXPECT_FALSE(long_work_running());
    {
        const long_work outer("読み込み");
        EXPECT_TRUE(long_work_running());
        report_progress("a", 0.25);
        {
            const long_work inner("書き出し");
            report_progress("b", 1.5);  // clamped to the whole
        }
        EXPECT_TRUE(long_work_running());
        report_progress("c", -1);
    }
    EXPECT_FALSE(long_work_running());
    report_progress("after", 0.5);
    EXPECT_EQ(progress.calls, (calls{"begin 読み込み", "step a 25", "step b 100", "step c 0", "end"}));
}

TEST(LongWork, MessageBoxInsideWorkPausesTheDisplay) {
    recording_progress progress;
    recording_prompts prompts;
    message_box("outside");
    {
        const long_work work("印刷");
        message_box("inside");
    }
    EXPECT_EQ(prompts.texts.size(), 2u);
    EXPECT_EQ(progress.calls, (calls{"begin 印刷", "pause", "resume", "end"}));
}

TEST(LongWork, CallThatCannotReportRunsBesideTheSteps) {
    recording_progress progress;
    bool ran_inline = false;
    run_reporting("保存", 0.4, 1.0, [&](std::atomic<double>&) { ran_inline = true; });
    EXPECT_TRUE(ran_inline);
    EXPECT_TRUE(progress.calls.empty());

    const long_work work("書き出し");
    std::thread::id worker;
    run_reporting("保存", 0.4, 1.0, [&](std::atomic<double>& done) {
        worker = std::this_thread::get_id();
        done = 0.5;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    ASSERT_FALSE(progress.fractions.empty());
    EXPECT_DOUBLE_EQ(progress.fractions.back(), 1.0);  // the step ends at its end
    for (double f : progress.fractions) EXPECT_TRUE(f >= 0.4 && f <= 1.0) << f;
}

}  // namespace
