// The settings dialog's side of "_moji.txt": the values it opens with, the reading that
// agrees with the loader's, and its writer (nineteen lines, a failed write changes nothing).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/document.h"
#include "platform/files.h"
#include "support/test_services.h"
#include "support/ui_script.h"
#include "sheet_model.h"
#include "support/scripted_ui_check.h"

namespace {

using values = CveskplotDoc::moji_values;

TEST(MojiSettings, DialogValuesFromTheFileOrTheDefaults) {
    struct dialog_case {
        const char* text;  // nullptr: no file
        values expected;
    };
    const dialog_case cases[] = {
        // an older file of six lines: the text sizes of lines 7 to 9 are 17, the drift limit 150
        {"20\n21\n22\n23\n24\n5\n",
         {20, 21, 22, 23, 24, 5, 17, 17, 17, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0}},
        // nineteen lines pass as they stand, a radio value outside its group included
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n7\n1\n3\n1\n2\n1\n200\n1\n1\n1\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 1, 3, 1, 2, 1, 200, 1, 1, 1}},
        // a 0 in line 7 to 9 reads 17, a 0 elsewhere stays; line 16 0 is 150
        {"0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n",
         {0, 0, 0, 0, 0, 0, 17, 17, 17, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0}},
        // the defaults of the loader: text sizes and moment scale 17, drift limit 150
        {nullptr, {17, 17, 17, 17, 17, 17, 17, 17, 17, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        sheet_model m;
        m.done();
        if (c.text) m.write("house_moji.txt", c.text);
        const values before = m.doc.moji_settings();
        EXPECT_EQ(m.doc.moji_dialog_values(), c.expected) << (c.text ? c.text : "no file");
        EXPECT_EQ(m.doc.moji_settings(), before) << "the document is not read into";
        EXPECT_EQ(file_exists(m.side("_moji.txt")), c.text != nullptr) << "no file is created";
    }
}

// The loader and the dialog read one layout: what the loader sets is what the dialog opens
// with (for files whose lines 7 to 9 are not 0).
TEST(MojiSettings, TheLoaderReadsWhatTheDialogWrote) {
    sheet_model m;
    m.done();
    scripted_ui ui;
    const values written = {30, 31, 32, 33, 34, 3, 35, 36, 37, 4, 1, 2, 1, 3, 1, 250, 1, 0, 1};
    ASSERT_TRUE(m.doc.store_moji_settings(written));
    EXPECT_EQ(m.read("house_moji.txt"),
              "30\n31\n32\n33\n34\n3\n35\n36\n37\n4\n1\n2\n1\n3\n1\n250\n1\n0\n1\n");
    EXPECT_EQ(m.doc.moji_settings(), written);
    EXPECT_EQ(m.doc.m_joint_check, 2);
    EXPECT_EQ(m.doc.m_drift_limit, 250);
    m.doc.set_moji_settings(values{});
    m.doc.read_moji_file();
    EXPECT_EQ(m.doc.moji_settings(), written);
    EXPECT_EQ(m.doc.moji_dialog_values(), written);
    expect_script_done(ui);
}

TEST(MojiSettings, AFailedWriteKeepsTheFileAndTheDocument) {
    sheet_model m;
    m.done();
    m.write("house_moji.txt", "20\n21\n22\n23\n24\n5\n");
    m.doc.read_moji_file();
    const values before = m.doc.moji_settings();
    struct failing_sink : byte_sink {
        bool write(const char*, std::size_t) override { return false; }
        bool finish() override { return false; }
    };
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    scripted_ui ui;
    ui.expect_prompt("FilleOpenErr:moji");
    values changed = before;
    changed[0] = 99;
    const bool stored = m.doc.store_moji_settings(changed);
    set_sink_factory_for_tests(nullptr);
    EXPECT_FALSE(stored);
    EXPECT_EQ(m.read("house_moji.txt"), "20\n21\n22\n23\n24\n5\n");
    EXPECT_EQ(m.doc.moji_settings(), before);
    expect_script_done(ui);
}

}  // namespace
