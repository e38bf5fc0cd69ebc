// What the four CSV reports share: their files lie beside the model under its stem, whatever
// the folder is named; a file that cannot be written gives "FilleOpenErr" and no completion
// message, and the old file stays.
#include <gtest/gtest.h>

#include "model/dialog_data.h"
#include "model/document.h"
#include "reports/csv_fixture.h"
#include "rules/open_model.h"
#include "rules/stress_model.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

int options_ok(modal_dialog&) { return IDOK; }

struct report {
    int command;
    const char* suffix;
    // Scripts the run up to the writing of the file: what comes before it is created, and
    // what comes between its creation and its commit.
    std::function<void(scripted_ui&)> before_create, before_commit;
    // The completion message for the file's path ("" when the text is not known beforehand).
    std::function<std::string(const fs::path&)> completion;
};

const report reports[] = {
    {ID_NVALUE_CSV, "_N.CSV",
     [](scripted_ui& ui) {
         ui.expect_prompt("N値計算を出力をしますか？\r※ファイルは上書きされます！", IDOK);
     },
     [](scripted_ui&) {},
     [](const fs::path& path) { return "完了\n" + path_to_utf8(path) + "に保存しました"; }},
    {ID_BEAM_SUMMARY, "_MQmax.CSV", [](scripted_ui&) {},
     [](scripted_ui& ui) { ui.expect_dialog("dlg_MQmax", options_ok); },
     [](const fs::path&) { return std::string("梁の曲げせん断の最大値が出力されました。"); }},
    {ID_ANCHOR_BOLT_CHECK, "_Abolt.CSV", [](scripted_ui&) {}, [](scripted_ui&) {},
     [](const fs::path&) { return std::string("アンカーボルトの検討が出力されました。"); }},
    {ID_TRUSS_SUMMARY, "_truss.CSV", [](scripted_ui&) {}, [](scripted_ui&) {},
     [](const fs::path&) { return std::string(); }},
};

// The sample house in a folder whose name holds ".dat" and the model's own file name.
TEST(ReportFiles, AFolderNamedLikeTheModelChangesNoOutputPath) {
    sample_house sample;
    const fs::path folder = sample.folder.path() / "house.dat.old";
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(sample.folder.path())) {
        if (entry.is_regular_file()) fs::rename(entry.path(), folder / entry.path().filename());
    }
    CveskplotDoc doc;
    {
        scripted_ui ui;
        ASSERT_TRUE(open_model(doc, folder / "house.dat"));
    }
    for (const report& r : reports) {
        const fs::path path = folder / (std::string("house") + r.suffix);
        scripted_ui ui;
        r.before_create(ui);
        r.before_commit(ui);
        const std::string completion = r.completion(path);
        if (!completion.empty()) ui.expect_prompt(completion);
        doc.OnCmdMsg(r.command);
        if (!completion.empty()) expect_script_done(ui);
        EXPECT_TRUE(csv_text(path)) << path;
    }
    // Nothing beside the folder: only the folder itself.
    std::vector<fs::path> outside;
    for (const auto& entry : fs::directory_iterator(sample.folder.path()))
        outside.push_back(entry.path());
    EXPECT_EQ(outside, std::vector<fs::path>{folder});
}

struct failing_finish : byte_sink {
    bool write(const char*, std::size_t) override { return true; }
    bool finish() override { return false; }
};

// Each report against a file that cannot be created (its temporary cannot be opened), one
// whose write fails at the end, and one whose place is taken by a folder (the rename fails):
// "FilleOpenErr", no completion message, the old file as it was.
TEST(ReportFiles, AFileThatCannotBeWrittenKeepsTheOldOne) {
    enum fault { cannot_create, write_fails, folder_in_the_way };
    for (const report& r : reports) {
        for (fault f : {cannot_create, write_fails, folder_in_the_way}) {
            stress_model model({"長期"});
            model.doc.m_loaded = 1;
            const fs::path path = model.folder.path() / (std::string("house") + r.suffix);
            if (f == folder_in_the_way) {
                fs::create_directory(path);
            } else {
                ASSERT_TRUE(write_file_bytes(path, "old\r\n"));
            }
            if (f == cannot_create)
                set_sink_factory_for_tests([](const fs::path&) { return nullptr; });
            if (f == write_fails)
                set_sink_factory_for_tests(
                    [](const fs::path&) { return std::unique_ptr<byte_sink>(new failing_finish); });
            {
                scripted_ui ui;
                r.before_create(ui);
                if (f != cannot_create) r.before_commit(ui);
                ui.expect_prompt("FilleOpenErr");
                model.doc.OnCmdMsg(r.command);
                expect_script_done(ui);
            }
            set_sink_factory_for_tests(nullptr);
            if (f == folder_in_the_way) {
                EXPECT_TRUE(fs::is_directory(path)) << r.suffix;
            } else {
                EXPECT_EQ(read_file_bytes(path), "old\r\n") << r.suffix << " " << f;
            }
            std::vector<fs::path> left;
            for (const auto& entry : fs::directory_iterator(model.folder.path()))
                left.push_back(entry.path());
            EXPECT_EQ(left, std::vector<fs::path>{path}) << r.suffix << ": a temporary file left";
        }
    }
}

}  // namespace
