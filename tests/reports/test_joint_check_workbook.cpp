// The joint-check workbook: the joint end list on a small frame, the flow of the report (the
// question, the sheets, the save, the end message only after it, a target that cannot be
// replaced), and each sheet read back from the saved file with openpyxl.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "model/document.h"
#include "model/model_fixture.h"
#include "platform/files.h"
#include "platform/text.h"
#include "reports/joint_check_workbook.h"
#include "rules/stress_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "検定出力実行しますか？\r※エクセルファイルは上書きされます！";

std::string completion(const fs::path& path) {
    return "complete!\rファイルは" + path_to_utf8(path) + "に保存されました";
}

std::string close_first(const fs::path& path) {
    return path_to_utf8(path) + "\rファイルを閉じて下さい";
}

// A frame in the plane y = 0: columns 11 (x = 0) and 13 (x = 3.64) from z = 0 to 2.9, the
// girder 12 between their heads and the girder 14 on to node 5 (x = 7.28). Sheets: X1
// (x = 0), X2 (x = 3.64, print flag 1), X3 (x = 7.28, no member), Y1 (y = 0), FL2
// (z = 2.9, print flag 2) and the member-file sheet S1 listing the girder 12.
struct joint_frame : stress_model {
    fake_frame frame;
    int column_1 = 0, girder = 0, column_2 = 0, girder_2 = 0;

    explicit joint_frame(std::vector<std::string> cases = {"長期", "中期", "地震EX"})
        : stress_model(std::move(cases)) {
        doc.m_loaded = 1;
        doc.m_frame = &frame;
        node(1, 0, 0, 0);
        node(2, 0, 0, 2.9);
        node(3, 3.64, 0, 2.9);
        node(4, 3.64, 0, 0);
        node(5, 7.28, 0, 2.9);
        column_1 = placed(11, 1, 2, "c105");
        girder = placed(12, 2, 3, "g150");
        column_2 = placed(13, 4, 3, "c105");
        girder_2 = placed(14, 3, 5, "g120");
        line(doc.m_xline, "X1", 0);
        line(doc.m_xline, "X2", 3.64, 1);
        line(doc.m_xline, "X3", 7.28);
        line(doc.m_yline, "Y1", 0);
        line(doc.m_floor, "FL2", 2.9, 2);
        write_file_bytes(folder.path() / "s1.mem", "S1\r\n1\r\n1,12\r\n");
        doc.m_member_sheet.resize_held(0);
        member_sheet s1;
        s1.name = "S1";
        s1.list_file = "s1.mem";
        s1.direction = 0;
        doc.m_member_sheet.push_back(s1);
        doc.m_member_sheet.set_count(1);
        for (int kind = 1; kind <= 4; ++kind) doc.build_sheet_membership(kind);
    }

    void line(one_based_table<grid_line>& table, const std::string& name, double coord,
              int print_flag = 0) {
        if (table.entries().empty()) table.resize_held(0);
        grid_line g;
        g.name = name;
        g.coord = g.coord_high = coord;
        g.print_flag = print_flag;
        table.push_back(g);
        table.set_count(table.held());
    }

    fs::path path() const { return folder.path() / "house継手検定.xlsx"; }

    // OK to the question; the end message after the save.
    void run() {
        scripted_ui ui;
        ui.expect_prompt(question, IDOK).expect_prompt(completion(path()));
        doc.OnCmdMsg(ID_JOINT_CHECK);
        expect_script_done(ui);
    }
};

// The joints of the list test: what each end qualifies by.
void list_joints(joint_frame& f) {
    f.joint(f.column_1, 0, "T", 120, 2);     // a shape code with a length
    f.joint(f.column_1, 1, "(いa)", 80, 0);  // zero-capacity class: left out
    f.joint(f.girder, 0, "HD-B15", 0, 0);    // hardware with length 0: listed
    f.joint(f.girder, 1, "(ほ)", 8.5, 6.0);  // class label
    f.joint(f.column_2, 0, "I", 150, 1);     // both ends of one member
    f.joint(f.column_2, 1, "", 90, 1);       // no code, but a length
    f.joint(f.girder_2, 0, "", 0, 2);        // neither: not listed
    f.joint(f.girder_2, 1, "(い)", 100, 1);  // zero-capacity class: left out
}

TEST(JointEndList, QualifyingEndsPrintedSheetsKeysAndClosingRows) {
    joint_frame f;
    list_joints(f);
    ASSERT_TRUE(f.doc.member_on_sheet(2, 1, f.girder_2));   // on Y1, but without a listed end
    ASSERT_TRUE(f.doc.member_on_sheet(1, 2, f.column_2));   // on X2, not printed
    ASSERT_TRUE(f.doc.member_on_sheet(3, 1, f.girder));     // on FL2, hardware output only
    ASSERT_FALSE(f.doc.member_on_sheet(1, 3, f.girder_2));  // X3 holds no member
    const std::vector<joint_end_row> list = build_joint_end_list(f.doc);

    const struct {
        int member;
        const char* sheet;
        int end;
        int kind, index;  // of the key
    } expected[] = {
        {f.column_1, "X1", 0, 1, 1}, {0, "", 0, 1, 1},          {f.column_1, "Y1", 0, 2, 1},
        {f.girder, "Y1", 0, 2, 1},   {f.girder, "Y1", 1, 2, 1}, {f.column_2, "Y1", 0, 2, 1},
        {f.column_2, "Y1", 1, 2, 1}, {0, "", 0, 2, 1},          {f.girder, "S1", 0, 4, 1},
        {f.girder, "S1", 1, 4, 1},   {0, "", 0, 4, 1},
    };
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t n = 0; n < list.size(); ++n) {
        const auto& e = expected[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(list[n].member, e.member);
        EXPECT_EQ(list[n].sheet_name, e.sheet);
        EXPECT_EQ(list[n].end, e.end);
        // "%10d" of the kind and of the index, then the member key or "zzzzzzz"
        const std::string prefix =
            "         " + std::to_string(e.kind) + "_         " + std::to_string(e.index) + "_";
        EXPECT_EQ(
            list[n].key,
            prefix + (e.member == 0 ? "zzzzzzz" : f.doc.make_member_sort_key(e.member, e.kind)));
    }
    // The key of a column on Y1: "c", then its end coordinates in mm on the sheet.
    EXPECT_EQ(list[2].key, "         2_         1_c__         0_         0_         0_      2900");
}

// ---- the flow ------------------------------------------------------------------------------

TEST(JointCheckFlow, NoModelCancelAndASavedWorkbook) {
    {  // no model: nothing is asked, nothing written
        joint_frame f;
        f.doc.m_loaded = 0;
        scripted_ui ui;
        f.doc.OnJointCheck();
        expect_script_done(ui);
        EXPECT_FALSE(fs::exists(f.path()));
    }
    {  // Cancel: nothing written, the joints not reloaded, no output times
        joint_frame f;
        scripted_ui ui;
        ui.expect_prompt(question, IDCANCEL);
        f.doc.OnJointCheck();
        expect_script_done(ui);
        EXPECT_FALSE(fs::exists(f.path()));
        EXPECT_FALSE(fs::exists(f.folder.path() / "house_ank.txt"));
        EXPECT_EQ(f.frame.output_time_calls, 0);
    }
    {  // OK: the four sheets in tab order, the joints reloaded, the time recorded
        joint_frame f;
        ASSERT_TRUE(write_file_bytes(f.path(), "old workbook"));
        f.doc.m_file_time[3] = {};
        f.run();
        const xlsx_contents book(f.path());
        ASSERT_TRUE(book.read());
        EXPECT_EQ(book["sheets"], "最大応力|引張検定|柱頭柱脚チェック|曲げ検定");
        EXPECT_TRUE(fs::exists(f.folder.path() / "house_ank.txt"));
        EXPECT_EQ(f.frame.output_time_calls, 1);
        EXPECT_NE(f.doc.m_file_time[3].number, 0);
    }
}

TEST(JointCheckFlow, TargetThatCannotBeReplacedKeepsWhatIsThere) {
    {  // a folder of the workbook's name
        joint_frame f;
        fs::create_directory(f.path());
        scripted_ui ui;
        ui.expect_prompt(question).expect_prompt(close_first(f.path()));
        f.doc.OnJointCheck();
        expect_script_done(ui);
        EXPECT_TRUE(fs::is_directory(f.path()));
        EXPECT_EQ(f.frame.output_time_calls, 0);
    }
    {  // the write fails at the end: the old workbook stays, no end message
        joint_frame f;
        ASSERT_TRUE(write_file_bytes(f.path(), "old workbook"));
        ASSERT_TRUE(write_file_bytes(f.folder.path() / "house_ank.txt", ""));
        struct failing_sink : byte_sink {
            bool write(const char*, std::size_t) override { return true; }
            bool finish() override { return false; }
        };
        scripted_ui ui;
        ui.expect_prompt(question).expect_prompt(close_first(f.path()));
        set_sink_factory_for_tests(
            [](const fs::path&) { return std::make_unique<failing_sink>(); });
        f.doc.OnJointCheck();
        set_sink_factory_for_tests(nullptr);
        expect_script_done(ui);
        EXPECT_EQ(read_file_bytes(f.path()).value_or(""), "old workbook");
        EXPECT_EQ(f.frame.output_time_calls, 0);
    }
}

// A read-only folder, as the system refuses it: run by an unprivileged user (a child process
// that drops root's rights, for whom the folder would be writable), with and without an old
// workbook in it. Exits 0 when every check held.
void run_in_read_only_folder(joint_frame& f, bool with_old_workbook) {
    auto fail = [](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        std::_Exit(1);
    };
    write_file_bytes(f.folder.path() / "house_ank.txt", "");
    if (with_old_workbook) write_file_bytes(f.path(), "old workbook");
    if (geteuid() == 0) {
        const uid_t nobody = 65534;
        if (chown(f.folder.path().c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 ||
            setuid(nobody) != 0)
            fail("cannot drop root's rights");
    }
    if (chmod(f.folder.path().c_str(), 0555) != 0) fail("cannot make the folder read-only");
    scripted_ui ui;
    ui.expect_prompt(question).expect_prompt(close_first(f.path()));
    f.doc.OnJointCheck();
    for (const std::string& failure : ui.failures()) fail(failure);
    const std::string expected = with_old_workbook ? "old workbook" : "";
    if (read_file_bytes(f.path()).value_or("") != expected) fail("the folder's workbook changed");
    if (f.frame.output_time_calls != 0) fail("output times recorded");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(f.folder.path())) {
        (void)entry;
        ++entries;
    }
    if (entries != (with_old_workbook ? 3 : 2)) fail("a file was left in the folder");
    std::_Exit(0);
}

TEST(JointCheckFlow, ReadOnlyFolderKeepsTheOldWorkbook) {
    for (bool with_old_workbook : {true, false}) {
        joint_frame f;  // made here, so that its folder is removed here
        EXPECT_EXIT(run_in_read_only_folder(f, with_old_workbook), ::testing::ExitedWithCode(0), "")
            << with_old_workbook;
        chmod(f.folder.path().c_str(), 0755);
    }
}

}  // namespace
