// The DXF export commands on the sample house: the questions, both option dialogs, the
// read and write rules of "dxf.ini", the file beside the model, the end message only after
// the file is written, and the old file kept when the new one cannot be.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "dxf/dxf_export.h"
#include "dxf_fixture.h"
#include "loaded_house.h"
#include "model/dialog_data.h"
#include "support/recording_progress.h"
#include "support/test_services.h"

namespace {

fs::path ini_of(const loaded_house& h) { return h.folder() / "dxf.ini"; }

// The eight values a dlg_dxf shows.
std::vector<int> shown(const dlg_dxf& d) {
    return {d.m_dan, d.m_toori, d.m_dodai, d.m_cdraw, d.m_dans, d.m_c_bd, d.m_g_bd, d.m_dim};
}

// The lines of a text file as UTF-8 (none for a missing file).
std::vector<std::string> lines_of(const fs::path& path) {
    std::vector<std::string> lines;
    text_file_reader reader;
    if (!reader.open(path)) return lines;
    std::string line;
    while (reader.read_line(line)) lines.push_back(line);
    return lines;
}

// Runs the section drawing's export answering every question; `dialog` sees and may change
// the dialog's values, and returns its end code.
void export_section(loaded_house& h, scripted_ui& ui, std::function<int(dlg_dxf&)> dialog,
                    const std::string& end_message) {
    ui.expect_prompt(dxf_question, IDOK)
        .expect_prompt(dxf_drawing_question, IDNO)
        .expect_dialog("dlg_dxf",
                       [dialog](modal_dialog& d) { return dialog(dynamic_cast<dlg_dxf&>(d)); });
    if (!end_message.empty()) ui.expect_prompt(end_message);
    output_dxf(h.doc);
}

std::string done_message(const fs::path& path) { return path_to_utf8(path) + "\n出力完了"; }

}  // namespace

TEST(DxfExport, NothingWithoutAModel) {
    CveskplotDoc doc;
    scripted_ui ui;  // any prompt would be unexpected
    output_dxf(doc);
    output_hardware_dxf(doc);
    expect_script_done(ui);
}

TEST(DxfExport, CancelAtAQuestionOrInADialogWritesNothing) {
    loaded_house h;
    scripted_ui ui;
    ui.expect_prompt(dxf_question, IDCANCEL);
    output_dxf(h.doc);
    ui.expect_prompt(dxf_hardware_question, IDCANCEL);
    output_hardware_dxf(h.doc);
    ui.expect_prompt(dxf_question, IDOK)
        .expect_prompt(dxf_drawing_question, IDYES)
        .expect_dialog("dlg_dxf_ank", [](modal_dialog&) { return IDCANCEL; });
    output_dxf(h.doc);
    ASSERT_TRUE(write_text_lines(ini_of(h), {"[settings]", "m_c_bd=120"}));
    export_section(
        h, ui,
        [](dlg_dxf& d) {
            d.m_c_bd = 90;
            return IDCANCEL;
        },
        "");
    expect_script_done(ui);
    for (const char* suffix : {"_dan.dxf", "_ank.dxf", "_ank_c.dxf"})
        EXPECT_FALSE(fs::exists(h.output(suffix))) << suffix;
    EXPECT_EQ(lines_of(ini_of(h)), (std::vector<std::string>{"[settings]", "m_c_bd=120"}));
}

TEST(DxfExport, DxfIniReadRulesAndWrittenBack) {
    const struct {
        const char* what;
        std::vector<std::string> file;  // empty: no file
        std::vector<int> dialog;        // m_dan .. m_dans, m_c_bd, m_g_bd, m_dim
    } cases[] = {
        {"no file", {}, {1, 1, 1, 1, 1, 105, 150, 1}},
        {"m_c_bd 0",
         {"[settings]", "m_c_bd=0", "m_g_bd=200", "m_dan=0"},
         {1, 1, 1, 1, 1, 105, 150, 1}},
        {"m_c_bd no number", {"[settings]", "m_c_bd=abc", "m_dim=3"}, {1, 1, 1, 1, 1, 105, 150, 1}},
        {"m_c_bd alone", {"[settings]", "m_c_bd=120"}, {0, 0, 0, 0, 0, 120, 150, 0}},
        {"m_g_bd 0 keeps 150",
         {"[settings]", "m_c_bd=120", "m_g_bd=0", "m_dan=1"},
         {1, 0, 0, 0, 0, 120, 150, 0}},
        {"every key",
         {"[settings]", "m_c_bd=120", "m_g_bd=180", "m_dim=2", "m_dan=1", "m_toori=0", "m_dodai=1",
          "m_cdraw=0", "m_dans=1"},
         {1, 0, 1, 0, 1, 120, 180, 2}},
    };
    for (const auto& c : cases) {
        loaded_house h;
        if (!c.file.empty()) {
            ASSERT_TRUE(write_text_lines(ini_of(h), c.file));
        }
        scripted_ui ui;
        std::vector<int> seen;
        export_section(
            h, ui,
            [&seen](dlg_dxf& d) {
                seen = shown(d);
                return IDOK;
            },
            done_message(h.output("_dan.dxf")));
        expect_script_done(ui);
        EXPECT_EQ(seen, c.dialog) << c.what;
        // all eight keys written back from what the dialog ended with (a file written
        // anew has them in the table's order; keys already in a file keep their place)
        const std::vector<int>& v = c.dialog;
        std::vector<std::string> keys;
        for (const std::string& line : lines_of(ini_of(h)))
            if (starts_with(line, "m_")) keys.push_back(line);
        std::vector<std::string> expected = {
            "m_c_bd=" + std::to_string(v[5]),  "m_g_bd=" + std::to_string(v[6]),
            "m_dim=" + std::to_string(v[7]),   "m_dan=" + std::to_string(v[0]),
            "m_toori=" + std::to_string(v[1]), "m_dodai=" + std::to_string(v[2]),
            "m_cdraw=" + std::to_string(v[3]), "m_dans=" + std::to_string(v[4])};
        if (!c.file.empty()) {
            std::sort(keys.begin(), keys.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(keys, expected) << c.what;
    }
}

TEST(DxfExport, TheDialogsOptionsReachTheDrawing) {
    // The plans' column sizes (伏柱断面記入): the corner columns are 120 x 120.
    for (int cdraw : {1, 0}) {
        loaded_house h;
        scripted_ui ui;
        const fs::path path = h.output("_dan.dxf");
        export_section(
            h, ui,
            [cdraw](dlg_dxf& d) {
                d.m_cdraw = cdraw;
                return IDOK;
            },
            done_message(path));
        expect_script_done(ui);
        // the column sizes are the texts written at 45 degrees
        const std::string bytes = read_file_bytes(path).value_or("");
        EXPECT_EQ(bytes.find("\r\n 50\r\n45.000000\r\n") != std::string::npos, cdraw == 1);
        EXPECT_NE(lines_of(ini_of(h)), std::vector<std::string>{});
    }
}

TEST(DxfExport, JointDrawingOfPlansOnly) {
    loaded_house h;
    scripted_ui ui;
    const fs::path path = h.output("_ank.dxf");
    ui.expect_prompt(dxf_question, IDOK)
        .expect_prompt(dxf_drawing_question, IDYES)
        .expect_dialog("dlg_dxf_ank",
                       [](modal_dialog& d) {
                           const auto& ank = dynamic_cast<dlg_dxf_ank&>(d);
                           EXPECT_EQ(ank.m_check1, 1);
                           EXPECT_EQ(ank.m_check2, 0);
                           return IDOK;
                       })
        .expect_prompt(done_message(path));
    recording_progress progress;
    output_dxf(h.doc);
    expect_script_done(ui);
    // One long work, a step per sheet job, the end message inside it.
    expect_one_work(progress, "DXF出力", false);
    EXPECT_EQ(static_cast<int>(progress.fractions.size()), h.doc.m_print_job.rows());
    EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "pause"),
              progress.calls.end());
    const std::string text = cp932_to_utf8(read_file_bytes(path).value_or(""));
    for (const char* name : {"X1通り継手軸図", "Y1通り継手軸図"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
    for (const char* name : {"FL1継手伏図", "FL2継手伏図", "RFL継手伏図", "外周展開通り継手軸図"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_FALSE(fs::exists(ini_of(h)));  // the joint drawing keeps no options
    for (int m : h.doc.m_member.indices()) EXPECT_EQ(h.doc.m_member[m].joint_labelled, 1);
}

TEST(DxfExport, FolderNamedWithDotDat) {
    loaded_house h(nullptr, "plans.dat.old");
    scripted_ui ui;
    const fs::path path = h.folder() / "house_dan.dxf";
    export_section(
        h, ui, [](dlg_dxf&) { return IDOK; }, done_message(path));
    expect_script_done(ui);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(h.folder() / "dxf.ini"));
}

TEST(DxfExport, ANewFileThatCannotBeWrittenKeepsTheOldOneAndShowsNoEndMessage) {
    const struct {
        const char* what;
        bool fails_at_open;
    } cases[] = {{"cannot be created", true}, {"a write fails", false}};
    for (const auto& c : cases) {
        loaded_house h;
        const fs::path path = h.output("_ank_c.dxf");
        ASSERT_TRUE(write_file_bytes(path, "old drawing"));
        const bool fails_at_open = c.fails_at_open;
        set_sink_factory_for_tests([fails_at_open](const fs::path&) -> std::unique_ptr<byte_sink> {
            struct failing : byte_sink {
                bool write(const char*, std::size_t) override { return false; }
                bool finish() override { return false; }
            };
            if (fails_at_open) return nullptr;
            return std::make_unique<failing>();
        });
        scripted_ui ui;
        ui.expect_prompt(dxf_hardware_question, IDOK).expect_prompt("error:dxf_fileopen");
        output_hardware_dxf(h.doc);
        set_sink_factory_for_tests(nullptr);
        expect_script_done(ui);
        EXPECT_EQ(read_file_bytes(path).value_or(""), "old drawing") << c.what;
    }
}

TEST(DxfExport, HardwareDrawingWithoutChosenSheetsHoldsNoEntity) {
    loaded_house h;  // no floor level or member-file sheet has print flag 2
    scripted_ui ui;
    const fs::path path = h.output("_ank_c.dxf");
    ui.expect_prompt(dxf_hardware_question, IDOK).expect_prompt(done_message(path));
    output_hardware_dxf(h.doc);
    expect_script_done(ui);
    const std::string bytes = read_file_bytes(path).value_or("");
    const std::string preamble =
        read_file_bytes(fs::path(VESK_SOURCE_DIR) / "tests/fixtures/dxf/preamble.dxf")
            .value_or("x");
    EXPECT_EQ(bytes,
              preamble + "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST(DxfExport, OptionsThatCannotBeKeptAreReportedAndTheDrawingStillWritten) {
    loaded_house h;
    fs::create_directories(ini_of(h));  // a folder where "dxf.ini" should be
    scripted_ui ui;
    const fs::path path = h.output("_dan.dxf");
    ui.expect_prompt(dxf_question, IDOK)
        .expect_prompt(dxf_drawing_question, IDNO)
        .expect_dialog("dlg_dxf", [](modal_dialog&) { return IDOK; })
        .expect_prompt("FilleOpenErr:dxf.ini")
        .expect_prompt(done_message(path));
    output_dxf(h.doc);
    expect_script_done(ui);
    EXPECT_TRUE(fs::exists(path));
}

// A member-file sheet whose direction is past any use (a longer number typed into its cell
// is stored as 2147483647) is left out of both drawings; the other sheets are drawn.
TEST(DxfExport, AMemberFileSheetWithADirectionPastAnyUseIsLeftOut) {
    for (const bool joint : {false, true}) {
        SCOPED_TRACE(joint);
        loaded_house h;
        ASSERT_GE(h.doc.m_member_sheet.count(), 1);
        const std::string sheet_name = h.doc.m_member_sheet[1].name;
        h.doc.m_member_sheet[1].direction = INT_MAX;
        scripted_ui ui;
        const fs::path path = h.output(joint ? "_ank.dxf" : "_dan.dxf");
        ui.expect_prompt(dxf_question, IDOK)
            .expect_prompt(dxf_drawing_question, joint ? IDYES : IDNO)
            .expect_dialog(joint ? "dlg_dxf_ank" : "dlg_dxf", [](modal_dialog&) { return IDOK; })
            .expect_prompt(done_message(path));
        output_dxf(h.doc);
        expect_script_done(ui);
        const std::string text = cp932_to_utf8(read_file_bytes(path).value_or(""));
        EXPECT_EQ(text.find(sheet_name + (joint ? "通り継手軸図" : "通り軸組図")),
                  std::string::npos);
        // the joint drawing holds the plans only, as its dialog starts
        EXPECT_NE(text.find(joint ? "FL1継手伏図" : "X1通り軸組図"), std::string::npos);
    }
}
