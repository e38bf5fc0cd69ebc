// Side files: golden files of every kind, round trips, deletion of empty tables, the
// files created when missing, the old print-settings layout and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "rules/open_model.h"
#include "sheet_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

const std::vector<std::string> side_suffixes = {
    "",        "_x.txt",  "_y.txt",  "_z.txt",  "_xyz.txt", "_ank.txt",  "_hi.txt",
    "_Lk.txt", "_ff.txt", "_fl.txt", "_pt.txt", "_At.txt",  "_wall.txt",
};

std::filesystem::path golden(const std::string& suffix) {
    return std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "side_files" /
           ("house" + suffix);
}

// The elements the side files refer to: members 1, 2; sections c105, HC105; materials 1, 3;
// walls 1, 2; load cases 長期, 地震EX.
void add_elements(sheet_model& m) {
    m.node(1, 0, 0, 0);
    m.node(2, 0, 0, 2.9);
    m.member(1, 1, 2, "c105");
    m.member(2, 1, 2, "g150");
    m.section("c105");
    m.section("HC105");
    m.material(1);
    m.material(3);
    m.wall(1, 1, 2, 1, 2);
    m.wall(2, 1, 2, 1, 2);
    m.cases({"長期", "地震EX"});
    m.done();
}

// Every table of the golden files, set through the document's fields.
void fill_tables(sheet_model& m) {
    CveskplotDoc& d = m.doc;
    m.xline("X1", 0.0);
    d.m_xline[1].m12_count = 3;
    m.xline("X2", 3.64, 2, 1);
    d.m_xline[2].m12_count = 2;
    d.m_xline[2].m16_count = 1;
    m.yline("Y1", 0.0);
    m.yline("Y2通り", 2.73, 1, 4);
    m.floor("FL1", 0.0, 0.0);
    m.floor("FL2", 2.9, 3.0);
    d.m_floor[2].sheet_type = 7;
    m.sheet("外周展開", "house_path.mem", 3, 0.0, 0, 1);
    m.sheet("斜め", "diag.mem", 2, 30.5, 2, 0);
    d.m_member_sheet[2].sheet_type = 1;
    d.m_member_sheet[2].m12_count = 1;
    d.m_member_sheet[2].m16_count = 2;

    member_data& m1 = d.m_member[1];
    m1.joint_length[0] = 120;
    m1.joint_count[0] = 2;
    m1.joint_angle[0] = 90;
    m1.joint_type[0] = "I";
    m1.joint_length[1] = 3.5;
    m1.joint_count[1] = 7.2;
    m1.joint_type[1] = "(い)";
    const double nv[3][3] = {{2.9, 0.5, 1.0}, {2.8, 0.25, 0.8}, {0, 0, 0}};
    for (int s = 1; s <= 3; ++s) {
        m1.nv_height[s] = nv[s - 1][0];
        m1.nv_wall_diff[s] = nv[s - 1][1];
        m1.nv_factor_b[s] = nv[s - 1][2];
        m1.nv_wall_diff_xy[s][0] = 0.1 + 0.2 * (s - 1);
        m1.nv_wall_diff_xy[s][1] = 0.2 + 0.2 * (s - 1);
    }
    m1.nv_storey = 1;
    const double bending[4] = {1.5, 2.5, 0.12, 0.15};
    std::copy(bending, bending + 4, m1.joint_bending);
    m1.defect_override = 0.9;
    m1.ank_text = "メモ";
    m1.char_loss[0] = 0.03;
    m1.char_loss[1] = 0.035;
    m1.nv_reaction_b = 0.7;
    m1.nv_a_correction[0] = 0.05;
    m1.nv_a_correction[1] = -0.05;

    const double heights[4][3] = {{}, {2.9, 2.9, 2.9}, {2.8, 5.7, 2.8}, {0, 0, 0}};
    for (int s = 1; s <= 3; ++s) {
        d.m_storey_height[s] = heights[s][0];
        d.m_drift_height[s] = heights[s][1];
        d.m_nvalue_height[s] = heights[s][2];
    }
    d.alloc_side_table(2, 0);
    d.m_lk[1].key = 2;
    d.m_lk[1].length[0] = 2.5;
    d.m_lk[1].length[1] = 3.0;
    d.m_lk.set_count(1);
    const double strengths[2][4] = {{17.7, 13.5, 22.2, 1.8}, {20.7, 16.2, 26.7, 2.1}};
    for (int i = 1; i <= 2; ++i) {
        std::copy(strengths[i - 1], strengths[i - 1] + 4, d.m_material[i].strength);
        d.m_material[i].species = 2 * i - 1;
    }
    d.alloc_side_table(3, 2);
    d.m_fl[1].height = 0.9;
    d.m_fl[2].height = 1.8;
    d.m_fl.set_count(2);
    section_data& hc = d.m_section[2];
    hc.bar_tension = "2-D16";
    hc.bar_compression = "2-D13";
    hc.stirrup = "1-D10-@150";
    hc.hook = 1;
    hc.concrete = "Fc24";
    d.m_wall[1].table_value[0] = 0.91;
    d.m_wall[1].table_value[1] = 2.7;
    d.m_wall[2].table_value[0] = 1.82;
    d.m_wall[2].table_value[1] = 2.6;

    const int items[12] = {1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0};
    for (int k = 1; k <= 12; ++k) d.m_print_item[k].flag = items[k - 1];
    d.count_printable_sheets();
    d.alloc_side_table(0, 3);
    d.alloc_side_table(0, 4);
    d.restore_print_order(0, {});
    d.rebuild_sheet_rows(0, 12, nullptr);
    d.rebuild_case_rows(0, 12, nullptr);
    const int rows = d.m_sheet_row_count;
    for (int i = 1; i <= rows; ++i)
        d.m_print_order[i].text = d.m_sheet_select[0][rows + 1 - i].text;
    for (int k = 1; k <= 12; ++k) {
        for (int i = 1; i <= rows; ++i) d.m_sheet_select[k][i].flag = (i + k) % 2;
        for (int i = 1; i <= 2; ++i) d.m_case_select[k][i].flag = (i * k) % 2;
    }
}

std::string file_bytes(const std::filesystem::path& path) {
    return read_file_bytes(path).value_or("<missing>");
}

}  // namespace

TEST(SideFiles, EveryKindIsWrittenAsTheGoldenFileAndReadBackTheSame) {
    sheet_model original;
    add_elements(original);
    fill_tables(original);
    ASSERT_EQ(original.doc.m_sheet_row_count, 7);
    for (int kind = 1; kind <= 12; ++kind) {
        ASSERT_TRUE(original.doc.write_side_file(kind)) << kind;
        EXPECT_EQ(file_bytes(original.side(side_suffixes[kind])),
                  file_bytes(golden(side_suffixes[kind])))
            << side_suffixes[kind];
    }

    // A second model with the same elements reads the golden files and writes them again.
    sheet_model copy;
    add_elements(copy);
    for (int kind = 1; kind <= 12; ++kind) {
        std::filesystem::copy_file(golden(side_suffixes[kind]), copy.side(side_suffixes[kind]));
    }
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12}) copy.doc.read_side_file(kind);
    copy.doc.count_printable_sheets();
    copy.doc.read_side_file(10);
    copy.doc.read_ank_file();
    for (int kind = 1; kind <= 12; ++kind) std::filesystem::remove(copy.side(side_suffixes[kind]));
    for (int kind = 1; kind <= 12; ++kind) {
        ASSERT_TRUE(copy.doc.write_side_file(kind)) << kind;
        EXPECT_EQ(file_bytes(copy.side(side_suffixes[kind])),
                  file_bytes(golden(side_suffixes[kind])))
            << side_suffixes[kind];
    }
    EXPECT_EQ(copy.doc.m_yline[2].name, "Y2通り");
    EXPECT_EQ(copy.doc.m_member_sheet[1].name, "外周展開");
    EXPECT_EQ(copy.doc.m_member[1].joint_type[1], "(い)");
    EXPECT_EQ(copy.doc.m_member[1].ank_text, "メモ");
    EXPECT_DOUBLE_EQ(copy.doc.m_member[1].nv_a_correction[1], -0.05);
    EXPECT_EQ(copy.doc.m_section[2].concrete, "Fc24");
    EXPECT_EQ(copy.doc.m_section[1].stirrup, "1-D10-@200");
    EXPECT_DOUBLE_EQ(copy.doc.m_wall[2].table_value[1], 2.6);
}

TEST(SideFiles, AnEmptyTableDeletesItsFileAndTheNextReadKeepsTheTableEmpty) {
    sheet_model m;
    m.done();
    m.write("house_x.txt", "1\nX1,0.000000,0,0,0,0\n");
    m.write("house_lk.txt", "1\n1,2.000000,2.000000\n");  // a case variant of "_Lk.txt"
    m.write("house_ff.txt", "1\n1,1.000000,1.000000,1.000000,1.000000,0\n");
    for (int kind : {1, 7, 8}) EXPECT_TRUE(m.doc.write_side_file(kind)) << kind;
    EXPECT_FALSE(file_exists(m.side("_x.txt")));
    EXPECT_FALSE(file_exists(m.side("_lk.txt")));
    EXPECT_FALSE(file_exists(m.side("_Lk.txt")));
    EXPECT_FALSE(file_exists(m.side("_ff.txt")));
    m.doc.read_side_file(1);
    EXPECT_EQ(m.doc.m_xline.count(), 0);
}

TEST(SideFiles, TheBucklingLengthFileIsReadUnderAnyCaseOfItsName) {
    sheet_model m;
    m.done();
    m.write("house_lk.txt", "2\n7,1.500000,2.500000\n9,3.000000,0.000000\n");
    m.doc.read_side_file(7);
    ASSERT_EQ(m.doc.m_lk.count(), 2);
    EXPECT_EQ(m.doc.m_lk[2].key, 9);
    EXPECT_DOUBLE_EQ(m.doc.m_lk[1].length[1], 2.5);
}

TEST(SideFiles, MissingFilesKeepTheTablesExceptTheRestraintHeights) {
    sheet_model m;
    m.material(1);
    m.done();
    m.xline("X1", 1.0);
    m.doc.m_storey_height[1] = 2.5;
    m.doc.m_material[1].strength[0] = 9;
    m.doc.alloc_side_table(2, 2);
    m.doc.m_fl.set_count(1);
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12}) m.doc.read_side_file(kind);
    EXPECT_EQ(m.doc.m_xline.count(), 1);
    EXPECT_DOUBLE_EQ(m.doc.m_storey_height[1], 2.5);
    EXPECT_DOUBLE_EQ(m.doc.m_material[1].strength[0], 9);
    EXPECT_EQ(m.doc.m_fl.count(), 0);
    EXPECT_EQ(m.doc.m_fl.entries().size(), 1u);
}

TEST(SideFiles, StrengthsBarsAndWallValuesMergeByKey) {
    sheet_model m;
    m.node(1, 0, 0, 0);
    m.material(3);
    m.material(5);
    m.section("hc105");
    m.wall(4, 1, 1, 1, 1);
    m.done();
    m.write("house_ff.txt",
            "3\n3,1.000000,2.000000,3.000000,4.000000,1\n"
            "3,5.000000,6.000000,7.000000,8.000000,2\n9,9,9,9,9,9\n");
    m.write("house_At.txt", "1\nHC105,9-D25,9-D25,9-D10-@100,1,Fc30\n");
    m.write("house_wall.txt", "2\n4,1.250000,2.500000\n8,9.000000,9.000000\n");
    for (int kind : {8, 11, 12}) m.doc.read_side_file(kind);
    EXPECT_DOUBLE_EQ(m.doc.m_material[1].strength[0], 5.0);  // the later line for material 3
    EXPECT_EQ(m.doc.m_material[1].species, 2);
    EXPECT_DOUBLE_EQ(m.doc.m_material[2].strength[0], 0.0);  // no line for material 5
    EXPECT_EQ(m.doc.m_section[1].bar_tension, "1-D13");      // HC105 is not hc105
    EXPECT_DOUBLE_EQ(m.doc.m_wall[1].table_value[1], 2.5);
}

TEST(SideFiles, StoreyHeightsAlwaysHoldThreeRecords) {
    sheet_model m;
    m.done();
    ASSERT_TRUE(m.doc.write_side_file(6));
    EXPECT_EQ(m.read("house_hi.txt"),
              "3\n0.000000,0.000000,0.000000\n0.000000,0.000000,0.000000\n"
              "0.000000,0.000000,0.000000\n");
}

TEST(SideFiles, SidePathsReplaceOnlyTheModelExtension) {
    sheet_model m;
    m.done();
    const auto folder = m.folder.path() / "a.dat";
    std::filesystem::create_directory(folder);
    m.doc.m_path = folder / "b.dat";
    m.doc.m_folder = folder;
    m.xline("X1", 0.0);
    ASSERT_TRUE(m.doc.write_side_file(1));
    EXPECT_TRUE(file_exists(folder / "b_x.txt"));
}

TEST(SideFiles, AFailedWriteKeepsTheOldFileAndIsReported) {
    sheet_model m;
    m.done();
    m.write("house_x.txt", "1\nOLD,0.000000,0,0,0,0\n");
    m.xline("X1", 0.0);
    struct failing_sink : byte_sink {
        bool write(const char*, std::size_t) override { return false; }
        bool finish() override { return false; }
    };
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    scripted_ui ui;
    ui.expect_prompt("FilleOpenErr");
    const bool written = m.doc.write_side_file(1);
    set_sink_factory_for_tests(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(m.read("house_x.txt"), "1\nOLD,0.000000,0,0,0,0\n");
    expect_script_done(ui);
}

// ---- options file ------------------------------------------------------------------------

TEST(OptionsFile, AMissingFileIsCreatedWithSixteenLinesAndTheDefaults) {
    sheet_model m;
    m.done();
    m.doc.m_hide_dc = 5;
    m.doc.read_moji_file();
    EXPECT_EQ(m.read("house_moji.txt"),
              "17\n17\n17\n17\n17\n17\n17\n17\n17\n0\n0\n0\n0\n0\n0\n150\n");
    EXPECT_EQ(m.doc.m_size_node, 17);
    EXPECT_EQ(m.doc.m_size_anchor, 17);
    EXPECT_EQ(m.doc.m_bend_compression, 0);
    EXPECT_EQ(m.doc.m_drift_limit, 150);
    EXPECT_EQ(m.doc.m_hide_dc, 0);
    m.doc.m_hide_dc = 5;
    m.doc.read_moji_file();  // the next load reads lines 17 to 19 as 0
    EXPECT_EQ(m.doc.m_hide_dc, 0);
}

TEST(OptionsFile, LinesAreReadLenientlyAndADriftLimitOf0Becomes150) {
    struct option_case {
        const char* text;
        int size_node, joint_kind, drift_limit, short_display;
    };
    const option_case cases[] = {
        {"0\n1\n2\n3\n4\n5\n6\n7\n8\n2\n0\n0\n0\n0\n0\n0\n0\n1\n0\n", 0, 2, 150, 1},
        {"30\n1\n2\n3\n4\n5\n6\n7\n8\n4\n0\n0\n0\n0\n0\n300\n", 30, 4, 300, 0},
        {"abc\n", 0, 0, 150, 0},
        {"", 0, 0, 150, 0},
    };
    for (const auto& c : cases) {
        sheet_model m;
        m.done();
        m.write("house_moji.txt", c.text);
        m.doc.m_short_display = 9;
        m.doc.read_moji_file();
        EXPECT_EQ(m.doc.m_size_node, c.size_node) << c.text;
        EXPECT_EQ(m.doc.m_joint_kind, c.joint_kind) << c.text;
        EXPECT_EQ(m.doc.m_drift_limit, c.drift_limit) << c.text;
        EXPECT_EQ(m.doc.m_short_display, c.short_display) << c.text;
    }
}

namespace {

// Makes the text-file reader fail on one path while it lives, as for a file that exists
// but cannot be read (the tests run as root, where permissions stop nothing).
struct unreadable_file {
    explicit unreadable_file(std::filesystem::path path) {
        set_open_fault_for_tests([path](const fs::path& p) { return p == path; });
    }
    ~unreadable_file() { set_open_fault_for_tests(nullptr); }
};

struct failing_sink : byte_sink {
    bool write(const char*, std::size_t) override { return false; }
    bool finish() override { return false; }
};

}  // namespace

TEST(OptionsFile, AnExistingFileThatCannotBeReadIsKeptReportedAndTheDefaultsTaken) {
    sheet_model m;
    m.done();
    m.write("house_moji.txt",
            "30\n30\n30\n30\n30\n5\n30\n30\n30\n2\n1\n1\n1\n1\n1\n300\n1\n1\n1\n");
    const std::string before = file_bytes(m.side("_moji.txt"));
    m.doc.m_size_node = 0;  // as a fresh document has it
    m.doc.m_hide_dc = 5;
    scripted_ui ui;
    ui.expect_prompt("FilleOpenErr:moji");
    {
        unreadable_file fault(m.side("_moji.txt"));
        m.doc.read_moji_file();
    }
    expect_script_done(ui);
    EXPECT_EQ(file_bytes(m.side("_moji.txt")), before);
    EXPECT_EQ(m.doc.m_size_node, 17);
    EXPECT_EQ(m.doc.m_moment_scale, 17);
    EXPECT_EQ(m.doc.m_drift_limit, 150);
    EXPECT_EQ(m.doc.m_hide_dc, 0);
}

TEST(OptionsFile, AFileThatCanBeNeitherReadNorCreatedIsReportedAndTheDefaultsTaken) {
    sheet_model m;
    m.done();
    m.doc.m_size_anchor = 0;
    m.doc.m_joint_kind = 3;
    scripted_ui ui;
    ui.expect_prompt("FilleOpenErr:moji");
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    m.doc.read_moji_file();
    set_sink_factory_for_tests(nullptr);
    expect_script_done(ui);
    EXPECT_FALSE(file_exists(m.side("_moji.txt")));
    EXPECT_EQ(m.doc.m_size_anchor, 17);
    EXPECT_EQ(m.doc.m_joint_kind, 0);
    EXPECT_EQ(m.doc.m_drift_limit, 150);
}

// ---- joint and anchor data -----------------------------------------------------------

TEST(AnkFile, AMissingFileIsCreatedEmpty) {
    sheet_model m;
    m.member(1, 1, 2);
    m.done();
    m.doc.m_member[1].joint_type[0] = "T";
    m.doc.read_ank_file();
    EXPECT_TRUE(file_exists(m.side("_ank.txt")));
    EXPECT_EQ(m.read("house_ank.txt"), "");
    EXPECT_EQ(m.doc.m_member[1].joint_type[0], "T");
}

TEST(AnkFile, AnExistingFileThatCannotBeReadIsKeptReportedAndNotJudged) {
    sheet_model m;
    m.member(1, 1, 2);
    m.done();
    m.write("house_ank.txt", "1\n1,100.0,2.0,45,(ろ),0,0,0,0\n");
    const std::string before = file_bytes(m.side("_ank.txt"));
    m.doc.m_member[1].joint_type[0] = "(い)";  // judging would set its class capacity
    scripted_ui ui;
    ui.expect_prompt("FilleOpenErr:ank");
    {
        unreadable_file fault(m.side("_ank.txt"));
        m.doc.read_ank_file();
    }
    expect_script_done(ui);
    EXPECT_EQ(file_bytes(m.side("_ank.txt")), before);
    EXPECT_EQ(m.doc.m_member[1].joint_type[0], "(い)");
    EXPECT_DOUBLE_EQ(m.doc.m_member[1].joint_length[0], 0.0);
}

TEST(AnkFile, LabelZeroKeepsTheLabelAndUnknownMembersAreSkipped) {
    sheet_model m;
    for (int n = 1; n <= 8; ++n) m.member(n, 1, 2);
    m.done();
    for (int n = 1; n <= 8; ++n) {
        m.doc.m_member[n].joint_type[0] = "L";
        m.doc.m_member[n].ank_text = "keep";
    }
    std::string text = "10\n";
    for (int n = 1; n <= 10; ++n) {
        text += std::to_string(n) + ",100.0,2.0,45," + (n % 2 ? "0" : "(い)") + ",0,0,0,0";
        text += n == 3
                    ? "\n"
                    : ",0,0,0,0,0,0,0,0,0,2,0,0,0,0,0,0\n";  // member 3: an older, shorter record
    }
    m.write("house_ank.txt", text);
    m.doc.read_ank_file();
    EXPECT_EQ(m.doc.m_member[1].joint_type[0], "L");
    EXPECT_EQ(m.doc.m_member[2].joint_type[0], "(い)");
    EXPECT_DOUBLE_EQ(m.doc.m_member[8].joint_length[0], 100.0);
    EXPECT_EQ(m.doc.m_member[8].joint_angle[0], 45);
    EXPECT_EQ(m.doc.m_member[8].nv_storey, 2);
    EXPECT_EQ(m.doc.m_member[1].ank_text, "keep");  // field 25 "0"
    EXPECT_EQ(m.doc.m_member[3].nv_storey, 0);      // past the end of a short record
}

TEST(AnkFile, AnEmptyLabelIsWrittenAsZero) {
    sheet_model m;
    m.member(5, 1, 2);
    m.done();
    ASSERT_TRUE(m.doc.write_side_file(5));
    const std::string text = m.read("house_ank.txt");
    EXPECT_EQ(text.substr(0, 2), "1\n");
    EXPECT_NE(text.find("\n5,0.000000,0.000000,0,0,0.000000,0.000000,0,0,"), std::string::npos);
    m.doc.m_member[1].joint_type[0] = "(ろ)";
    m.doc.read_ank_file();
    EXPECT_EQ(m.doc.m_member[1].joint_type[0], "(ろ)");
}

// ---- print settings ----------------------------------------------------------------------

TEST(PrintSettings, AnOlderTenItemFileSwitchesItem11Off) {
    sheet_model m;
    m.cases({"長期"});
    m.done();
    m.xline("X1", 0.0);
    m.xline("X2", 1.0);
    m.doc.count_printable_sheets();
    m.doc.m_print_item[11].flag = 1;
    m.doc.m_print_item[12].flag = 1;
    // items 1..10 all 0; order X2, X1; sheet rows X1, X2 with item flags 0; case row 長期 flags 0
    std::string text = "10\n";
    for (int k = 0; k < 10; ++k) text += "0\n";
    text += "2\nX2\nX1\n2\nX1\nX2\n";
    for (int k = 0; k < 20; ++k) text += "0\n";
    text += "1\n長期\n";
    for (int k = 0; k < 10; ++k) text += "0\n";
    m.write("house_pt.txt", text);
    m.doc.read_side_file(10);
    EXPECT_EQ(m.doc.m_print_item[1].flag, 0);
    EXPECT_EQ(m.doc.m_print_item[11].flag, 0);
    EXPECT_EQ(m.doc.m_print_item[12].flag, 1);
    EXPECT_EQ(m.doc.m_print_order[1].text, "X2");
    EXPECT_EQ(m.doc.m_sheet_select[10][2].flag, 0);
    EXPECT_EQ(m.doc.m_sheet_select[11][2].flag, 1);  // items 11 and 12 keep the allocation's flags
    EXPECT_EQ(m.doc.m_case_select[10][1].flag, 0);
    EXPECT_EQ(m.doc.m_case_select[12][1].flag, 1);
    EXPECT_EQ(m.doc.m_case_select[4][2].flag, 1);  // 短期最大: only item 4 by default
    EXPECT_EQ(m.doc.m_case_select[5][2].flag, 0);
    EXPECT_EQ(m.doc.m_case_select[0][2].text, "短期最大");
}

TEST(PrintSettings, AStalePrintOrderIsRebuiltWhileFlagsFollowTheNames) {
    sheet_model m;
    m.done();
    m.xline("X1", 0.0);
    m.xline("X3", 1.0);  // was X2 when the file was saved
    m.yline("Y1", 0.0);
    m.doc.count_printable_sheets();
    std::string text = "12\n";
    for (int k = 0; k < 12; ++k) text += "1\n";
    text += "3\nY1\nX2\nX1\n3\nX1\nX2\nY1\n";
    for (int k = 1; k <= 12; ++k) text += k == 1 ? "1\n0\n0\n" : "0\n0\n0\n";
    text += "0\n";
    m.write("house_pt.txt", text);
    m.doc.read_side_file(10);
    EXPECT_EQ(m.doc.m_print_order[1].text, "X1");
    EXPECT_EQ(m.doc.m_print_order[2].text, "X3");
    EXPECT_EQ(m.doc.m_print_order[3].text, "Y1");
    EXPECT_EQ(m.doc.m_sheet_select[1][1].flag, 1);  // X1 kept
    EXPECT_EQ(m.doc.m_sheet_select[1][2].flag, 1);  // X3 is new: the allocation's flag
    EXPECT_EQ(m.doc.m_sheet_select[1][3].flag, 0);  // Y1 kept
    EXPECT_EQ(m.doc.m_sheet_select[2][1].flag, 0);
}

TEST(PrintSettings, AMissingFileRebuildsTheTablesFromTheSheets) {
    sheet_model m;
    m.cases({"長期", "地震EX"});
    m.done();
    m.xline("X1", 0.0);
    m.floor("FL1", 0.0, 0.0, 2);  // hardware output: no row for a floor level
    m.yline("Y1", 0.0, 2);        // hardware output: a row for a grid line
    m.doc.count_printable_sheets();
    m.doc.read_side_file(10);
    ASSERT_EQ(m.doc.m_sheet_row_count, 2);
    EXPECT_EQ(m.doc.m_print_order[1].text, "X1");
    EXPECT_EQ(m.doc.m_print_order[2].text, "Y1");
    EXPECT_EQ(m.doc.m_sheet_select[0][2].text, "Y1");
    EXPECT_EQ(m.doc.m_case_select[3].size(), 4u);
}

// ---- bad files ------------------------------------------------------------------------

TEST(SideFiles, BadFilesNeverCrashOrLeaveTablesLongerThanTheirRows) {
    struct bad_case {
        const char* suffix;
        int kind;
        std::string text;
    };
    std::string binary;
    for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 37) % 256);
    const bad_case cases[] = {
        {"_x.txt", 1, "5\nX1,1.0\n"},  // count beyond the lines
        {"_x.txt", 1, "garbage\nX1,1\n"},
        {"_x.txt", 1, "-3\n"},
        {"_y.txt", 2, "2000000000\n"},
        {"_z.txt", 3, "1\n"},
        {"_xyz.txt", 4, "3\n,,,,\n"},
        {"_xyz.txt", 4, binary},
        {"_hi.txt", 6, "9\n1,2,3\n4,5,6\n7,8,9\n10,11,12\n"},
        {"_lk.txt", 7, "4\n1\n"},
        {"_ff.txt", 8, "7\n"},
        {"_fl.txt", 9, "3\nx\n"},
        {"_pt.txt", 10,
         "13\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\nX1\n1\nX1\n1\n1\n1\n1\n1\n1\n1\n"
         "1\n1\n1\n1\n1\n1\n0\n"},
        {"_pt.txt", 10, "2000000000\n"},
        {"_pt.txt", 10, "12\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n999999999\n"},
        {"_pt.txt", 10, binary},
        {"_At.txt", 11, "3\n"},
        {"_wall.txt", 12, "2\n,\n"},
        {"_ank.txt", 5, "900000000\n1\n"},
        {"_ank.txt", 5, binary},
    };
    for (const auto& c : cases) {
        sheet_model m;
        m.node(1, 0, 0, 0);
        m.member(1, 1, 1);
        m.wall(1, 1, 1, 1, 1);
        m.section("");
        m.material(0);
        m.cases({"長期"});
        m.done();
        m.xline("X1", 0.0);
        m.doc.count_printable_sheets();
        m.write(std::string("house") + c.suffix, c.text);
        if (c.kind == 5) {
            m.doc.read_ank_file();
        } else {
            m.doc.read_side_file(c.kind);
        }
        const CveskplotDoc& d = m.doc;
        SCOPED_TRACE(c.suffix + (" " + c.text.substr(0, 20)));
        EXPECT_LE(d.m_xline.count(), d.m_xline.held());
        EXPECT_LE(d.m_yline.count(), std::max(0, d.m_yline.held()));
        EXPECT_LE(d.m_floor.count(), std::max(0, d.m_floor.held()));
        EXPECT_LE(d.m_member_sheet.count(), std::max(0, d.m_member_sheet.held()));
        EXPECT_LE(d.m_lk.count(), std::max(0, d.m_lk.held()));
        EXPECT_LE(d.m_fl.count(), std::max(0, d.m_fl.held()));
        EXPECT_EQ(d.m_section[1].bar_tension, "1-D13");
        if (c.kind == 10) {
            EXPECT_EQ(static_cast<int>(d.m_print_order.size()), d.m_sheet_row_count + 1);
            for (const auto& column : d.m_sheet_select)
                EXPECT_EQ(static_cast<int>(column.size()), d.m_sheet_row_count + 1);
            for (const auto& column : d.m_case_select) EXPECT_EQ(column.size(), 3u);
        }
        // the tables still write and build
        for (int kind = 1; kind <= 12; ++kind) m.doc.write_side_file(kind);
        for (int kind = 1; kind <= 4; ++kind) m.doc.build_sheet_membership(kind);
    }
}

TEST(SideFiles, StoreyHeightsBeyondTheThirdAreIgnored) {
    sheet_model m;
    m.done();
    m.write("house_hi.txt", "9\n1,2,3\n4,5,6\n7,8,9\n10,11,12\n");
    m.doc.read_side_file(6);
    EXPECT_DOUBLE_EQ(m.doc.m_storey_height[3], 7);
    EXPECT_DOUBLE_EQ(m.doc.m_drift_height[2], 5);
    EXPECT_DOUBLE_EQ(m.doc.m_nvalue_height[1], 3);
}

// ---- reopening a model ------------------------------------------------------------------

TEST(SideFiles, ReopeningAModelKeepsTheJointBarAndWallDataTheEditorsSaved) {
    sample_house house;
    const temp_folder& folder = house.folder;
    ASSERT_TRUE(std::filesystem::exists(house.model)) << "the sample house is there";
    const auto model = folder.path() / "house.dat";
    std::string saved[3];
    {
        fake_frame frame;
        CveskplotDoc doc;
        doc.m_frame = &frame;
        scripted_ui ui;
        ASSERT_TRUE(open_model(doc, model));
        doc.m_member[1].joint_type[0] = "(い)";
        doc.m_member[1].joint_length[0] = 5.5;
        doc.m_section[1].bar_tension = "3-D19";
        doc.m_wall[1].table_value[0] = 1.25;
        int i = 0;
        for (int kind : {5, 11, 12}) {
            ASSERT_TRUE(doc.write_side_file(kind));
            saved[i++] = file_bytes(folder.path() / ("house" + side_suffixes[kind]));
        }
        expect_script_done(ui);
    }
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, model));
    EXPECT_EQ(doc.m_member[1].joint_type[0], "(い)");
    EXPECT_DOUBLE_EQ(doc.m_member[1].joint_length[0], 5.5);
    EXPECT_EQ(doc.m_section[1].bar_tension, "3-D19");
    EXPECT_DOUBLE_EQ(doc.m_wall[1].table_value[0], 1.25);
    int i = 0;
    for (int kind : {5, 11, 12}) {
        ASSERT_TRUE(doc.write_side_file(kind));
        EXPECT_EQ(file_bytes(folder.path() / ("house" + side_suffixes[kind])), saved[i++]) << kind;
    }
    expect_script_done(ui);
}

TEST(SideFiles, OpeningAModelCreatesTheOptionsAndJointFiles) {
    sample_house house;
    const temp_folder& folder = house.folder;
    ASSERT_TRUE(std::filesystem::exists(house.model)) << "the sample house is there";
    std::filesystem::remove(folder.path() / "house_moji.txt");
    std::filesystem::remove(folder.path() / "house_ank.txt");
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, folder.path() / "house.dat"));
    EXPECT_TRUE(file_exists(folder.path() / "house_moji.txt"));
    EXPECT_TRUE(file_exists(folder.path() / "house_ank.txt"));
    EXPECT_EQ(doc.m_drift_limit, 150);
    EXPECT_EQ(doc.m_xline.count(), 4);
    EXPECT_EQ(frame.combos[0].count(), 4);
    expect_script_done(ui);
}
