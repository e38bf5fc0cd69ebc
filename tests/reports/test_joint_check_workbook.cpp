// The joint-check workbook: the joint end list on a small frame, the flow of the report (the
// question, the sheets, the save, the end message only after it, a target that cannot be
// replaced), and each sheet read back from the saved file with openpyxl.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>

#include "model/document.h"
#include "model/model_fixture.h"
#include "platform/files.h"
#include "platform/text.h"
#include "reports/joint_check_workbook.h"
#include "reports/workbook_fixture.h"
#include "rules/open_model.h"
#include "rules/stress_model.h"
#include "support/recording_progress.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "検定出力実行しますか？\r※エクセルファイルは上書きされます！";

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
        recording_progress progress;
        doc.OnCmdMsg(ID_JOINT_CHECK);
        expect_script_done(ui);
        expect_one_work(progress, "継手検定の書き出し");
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

// The values of one row from column A on: a number, "s:text", "-" for an empty cell, or ""
// for a cell not checked.
struct cell_value {
    bool is_number;
    double number = 0;
    std::string text;
    cell_value(double n) : is_number(true), number(n) {}
    cell_value(int n) : is_number(true), number(n) {}
    cell_value(const char* t) : is_number(false), text(t) {}
};

void expect_row(const xlsx_contents& book, const std::string& sheet, int row,
                const std::vector<cell_value>& values) {
    for (std::size_t c = 0; c < values.size(); ++c) {
        const int column = static_cast<int>(c) + 1;
        if (values[c].is_number) {
            expect_number(book, sheet, row, column, values[c].number);
        } else if (!values[c].text.empty()) {
            EXPECT_EQ(book.cell(sheet, row, column), values[c].text == "-" ? "" : values[c].text)
                << sheet << " " << a1(row, column);
        }
    }
}

const std::string red_on_yellow = "FFFF0000/FFFFFF00";

std::string marks(const xlsx_contents& book, const std::string& sheet, int row, int column) {
    const std::string font = book.cell_style(sheet, row, column, "font");
    return font.substr(font.rfind('/') + 1) + "/" + book.cell_style(sheet, row, column, "fill");
}

// ---- 引張検定 ----------------------------------------------------------------------------------

const std::string tension_sheet = "引張検定";

TEST(TensionCheckSheet, MethodOneRowsSortedMarksAndLayout) {
    joint_frame f;
    f.doc.m_joint_check = 1;
    // Column 11, end i: hardware with its capacities Ta 10 and Qa 7.5 in its length and count;
    // 10 kN of tension in 地震EX: 10 / 10 = exactly 1.0.
    f.joint(f.column_1, 0, "HD-B15", 10, 7.5);
    f.force(f.column_1, 3, force_n_i, -10.0);
    // Girder 12, end i: "T", 120 mm, 2 pieces: Ta = 0.169 x 2 x 120 = 40.56, Qa = 2 x 6.86
    // (100 to 125 mm) = 13.72; T = 5 / 0.55 in 長期, Q = 4 x 1.25 = 5 in 中期.
    f.joint(f.girder, 0, "T", 120, 2);
    f.force(f.girder, 1, force_n_i, -5.0);
    f.force(f.girder, 2, force_qy_i, 4.0);
    // Column 13, end j: "I", 150 mm, 1 piece, no force.
    f.joint(f.column_2, 1, "I", 150, 1);
    f.doc.fill_joint_design_values();
    f.run();
    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());

    // Nineteen columns, A to S; the key in P, out of the print area ($A:$O).
    const std::string key_x1 = "         1_         1_";
    const std::string key_y1 = "         2_         1_";
    const std::string key_s1 = "         4_         1_";
    const double t = 5.0 / 0.55;
    // the "ト" capacity from the hardware's fields: length 10 (type 3), 7.5 pieces
    const double hd_tsu = (9.11 + 6.45 * 3 / 90) * 7.5;
    const std::vector<cell_value> column_1 = {
        11,   "s:c105", "s:X1", "s:i", "s:金物", "s:HD-B15", 0,   10.0,   7.5,   10.0,
        10.0, 0.0,      0.0,    1.0,   "s:NG",   "",         1.0, "s:NG", hd_tsu};
    const double r = 5.0 / 13.72;                   // the shear governs
    const double tsu = (9.11 + 6.45 * 3 / 90) * 2;  // 120 mm, type 3, 2 pieces
    const std::vector<cell_value> girder = {12,     "s:g150", "s:Y1", "s:i",  120, 2,   0,
                                            40.56,  13.72,    t,      t,      0.0, 5.0, r,
                                            "s:OK", "",       r,      "s:OK", tsu};
    // Sorted by sheet, then by member key: on Y1 the columns ("c_…") before the girder
    // ("hgt_…"), though the girder comes first in the member array.
    expect_row(book, tension_sheet, 7, column_1);
    EXPECT_EQ(book.cell(tension_sheet, 7, 16).substr(0, 2 + key_x1.size()), "s:" + key_x1);
    expect_row(book, tension_sheet, 8,
               {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"});
    EXPECT_EQ(book.cell(tension_sheet, 8, 16), "s:" + key_x1 + "zzzzzzz");
    std::vector<cell_value> column_1_y1 = column_1;
    column_1_y1[2] = "s:Y1";
    expect_row(book, tension_sheet, 9, column_1_y1);
    expect_row(book, tension_sheet, 10, {13, "s:c105", "s:Y1", "s:j", 150, 1, 0});
    expect_row(book, tension_sheet, 11, girder);
    EXPECT_EQ(book.cell(tension_sheet, 12, 16), "s:" + key_y1 + "zzzzzzz");
    EXPECT_EQ(book.cell(tension_sheet, 12, 1), "");
    std::vector<cell_value> girder_s1 = girder;
    girder_s1[2] = "s:S1";
    expect_row(book, tension_sheet, 13, girder_s1);
    EXPECT_EQ(book.cell(tension_sheet, 14, 16), "s:" + key_s1 + "zzzzzzz");
    EXPECT_EQ(book[tension_sheet + "!max_row"], "14");
    EXPECT_EQ(book[tension_sheet + "!max_column"], "19");

    // The marks moved with their rows: the verdict cells of the two rows at exactly 1.0.
    for (int row : {7, 9}) {
        EXPECT_EQ(marks(book, tension_sheet, row, 15), red_on_yellow) << row;
        EXPECT_EQ(marks(book, tension_sheet, row, 18), red_on_yellow) << row;
    }
    EXPECT_EQ(book.cell_style(tension_sheet, 11, 15, "fill"), "");
    EXPECT_EQ(book.cell_style(tension_sheet, 10, 15, "fill"), "");

    const struct {
        const char* cell;
        const char* value;
    } headings[] = {{"A1", "s:継手の検定(引張り、せん断)"},
                    {"E3", "s:　　継手耐力"},
                    {"H4", "s:短期耐力"},
                    {"I4", "s:短期耐力"},
                    {"J3", "s:　　応力（短期換算、最大値）"},
                    {"J4", "s:　引張り応力"},
                    {"K5", "s:*COSθ"},
                    {"L5", "s:*SINθ"},
                    {"M4", "s:せん断力"},
                    {"H6", "s:(kN)"},
                    {"M6", "s:(kN)"},
                    {"N3", "s:検"},
                    {"N5", "s:比"},
                    {"O4", "s:合"},
                    {"O5", "s:否"},
                    {"R6", "s:T^2+Q^2検定比"},
                    {"S6", "s:トせん断耐力圧縮"},
                    {"G6", "s:度"}};
    for (const auto& h : headings) EXPECT_EQ(book[tension_sheet + "!" + h.cell], h.value) << h.cell;
    EXPECT_FALSE(book.has(tension_sheet + "!N6"));
    EXPECT_FALSE(book.has(tension_sheet + "!P6"));
    EXPECT_FALSE(book.has(tension_sheet + "!Q6"));

    const std::string hair = "hair/auto:True", thin = "thin/FF000000";
    EXPECT_EQ(book.cell_style(tension_sheet, 10, 2, "border"),
              hair + "," + hair + "," + hair + "," + hair);
    EXPECT_EQ(book.cell_style(tension_sheet, 10, 1, "border"),
              thin + "," + hair + "," + hair + "," + hair);
    EXPECT_EQ(book.cell_style(tension_sheet, 7, 8, "format"), "0.00");
    EXPECT_EQ(book.cell_style(tension_sheet, 7, 19, "format"), "0.00");
    EXPECT_EQ(book.cell_style(tension_sheet, 7, 7, "format"), "General");
    EXPECT_EQ(book.cell_style(tension_sheet, 7, 8, "shrink"), "1");
    EXPECT_EQ(book.cell_style(tension_sheet, 1, 1, "font"), "ＭＳ 明朝/15.0/theme:1");
    EXPECT_EQ(book.cell_style(tension_sheet, 9, 3, "font"), "ＭＳ 明朝/10.0/theme:1");
    EXPECT_NEAR(std::stod(book[tension_sheet + "!width.E"]), 5.46, 0.05);
    EXPECT_NEAR(std::stod(book[tension_sheet + "!width.O"]), 4.84, 0.05);
    EXPECT_NEAR(std::stod(book[tension_sheet + "!width.M"]), 8.29, 0.05);
    const struct {
        const char* key;
        const char* value;
    } pages[] = {
        {"print_area", "$A:$O"}, {"print_title_rows", "$1:$6"},          {"fit_to_page", "True"},
        {"fit_height", "0"},     {"margins", "0.787,0.787,0.590,0.393"}, {"freeze", "A7"}};
    for (const auto& p : pages) EXPECT_EQ(book[tension_sheet + "!" + p.key], p.value) << p.key;
    EXPECT_TRUE(book.cells_holding(tension_sheet, "nan").empty());
    EXPECT_TRUE(book.cells_holding(tension_sheet, "inf").empty());
}

TEST(TensionCheckSheet, CompressionLayoutAndThePlainToJointOfKindThree) {
    joint_frame f;
    f.doc.m_joint_check = 0;
    f.doc.m_joint_kind = 3;
    // Girder 12, end j: "ト", 150 mm, 2 pieces at 30 degrees; 6 kN of tension (地震EX) and
    // 4 kN of compression (長期, x 1/0.55). Kind 3: Ta = 7.88 x 2 = 15.76, Qa = 5.97 x 2 =
    // 11.94; the "ト" capacity 2 x (5.97 + 1.83 x 30 / 90) = 13.16.
    f.joint(f.girder, 1, "ト", 150, 2, 30);
    f.force(f.girder, 3, force_n_j, 6.0);
    f.force(f.girder, 1, force_n_j, -4.0);
    f.doc.fill_joint_design_values();
    // Girder 12, end i: "T" at 30 degrees: the cosine and sine parts are shown.
    f.joint(f.girder, 0, "T", 150, 2, 30);
    f.force(f.girder, 3, force_n_i, -3.0);
    f.doc.fill_joint_design_values();
    f.run();
    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book[tension_sheet + "!A1"], "s:継手の検定(引張り、圧縮、せん断)");
    EXPECT_EQ(book[tension_sheet + "!max_column"], "21");
    EXPECT_EQ(book[tension_sheet + "!print_area"], "$A:$Q");
    EXPECT_EQ(book[tension_sheet + "!M4"], "s:　圧縮応力");
    EXPECT_EQ(book[tension_sheet + "!N5"], "s:*SINθ");
    EXPECT_EQ(book[tension_sheet + "!O4"], "s:せん断力");
    EXPECT_EQ(book[tension_sheet + "!O6"], "s:(kN)");
    EXPECT_EQ(book[tension_sheet + "!P3"], "s:検");
    EXPECT_EQ(book[tension_sheet + "!Q5"], "s:否");
    EXPECT_EQ(book[tension_sheet + "!T6"], "s:T^2+Q^2検定比");
    EXPECT_EQ(book[tension_sheet + "!U6"], "s:トせん断耐力圧縮");
    // Y1's rows: end i, then end j of the girder (equal keys keep the list's order).
    const double pi = 3.141592653589793;
    const double c = 4.0 / 0.55;
    expect_row(book, tension_sheet, 7,
               {12, "s:g150", "s:Y1", "s:i", "s:T150", 2, 30, 23.0, 11.94, 3.0,
                3.0 * std::cos(30 * pi / 180), 3.0 * std::sin(30 * pi / 180), 0.0, 0.0, 0.0});
    expect_row(book, tension_sheet, 8,
               {12, "s:g150", "s:Y1", "s:j", "s:ト150", 2, 30, 15.76, 11.94, 6.0, 0.0, 0.0, c,
                c * std::sin(30 * pi / 180), 0.0});
    expect_number(book, tension_sheet, 8, 21, 2 * (5.97 + 1.83 * 30 / 90.0));
    EXPECT_EQ(book.cell(tension_sheet, 9, 18).rfind("s:         2_         1_zzzzzzz", 0), 0u);
    EXPECT_NEAR(std::stod(book[tension_sheet + "!width.Q"]), 4.84, 0.05);
    EXPECT_NEAR(std::stod(book[tension_sheet + "!width.O"]), 8.29, 0.05);
}

// ---- 曲げ検定 ----------------------------------------------------------------------------------

const std::string bending_sheet = "曲げ検定";

TEST(BendingCheckSheet, GoverningCaseItsForcesAndTheMark) {
    joint_frame f;
    // Girder 12, end i: "T", 120 mm, 2 pieces (Ta 40.56), bending capacity 5 kN·m at 0.2 m.
    // Bending ratios: 長期 0.55 x 1/0.55 / 5 = 0.2; 中期 2 x 1.25 / 5 = 0.5; 地震EX 2.5 / 5 =
    // 0.5, equal: the first case, 中期, governs, with its compression 2 x 1.25.
    f.joint(f.girder, 0, "T", 120, 2);
    f.at(f.girder).joint_bending[0] = 5.0;
    f.at(f.girder).joint_bending[2] = 0.2;
    f.force(f.girder, 1, force_my_i, 0.55);
    f.force(f.girder, 2, force_my_i, 2.0);
    f.force(f.girder, 2, force_n_i, 2.0);
    f.force(f.girder, 3, force_mz_i, -2.5);
    // Column 11, end i: hardware, Ta 10; 10 kN of tension in 地震EX: 10 / 10 = exactly 1.0.
    f.joint(f.column_1, 0, "HD-B15", 10, 5);
    f.force(f.column_1, 3, force_n_i, -10.0);
    // Column 13, end j: no bending ratio in any case: 長期 governs, with its compression
    // 1.1 x 1/0.55.
    f.joint(f.column_2, 1, "I", 150, 1);
    f.force(f.column_2, 1, force_n_j, -1.1);
    f.doc.fill_joint_design_values();
    f.run();
    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());

    const std::vector<cell_value> column_1 = {11,         "s:c105", "s:X1", "s:i", "s:金物",
                                              "s:HD-B15", 10.0,     0.0,    0.0,   3,
                                              10.0,       0.0,      0.0,    1.0,   "s:NG"};
    expect_row(book, bending_sheet, 7, column_1);
    EXPECT_EQ(book.cell(bending_sheet, 8, 16), "s:         1_         1_zzzzzzz");
    expect_row(book, bending_sheet, 8, {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"});
    expect_row(book, bending_sheet, 10,
               {13, "s:c105", "s:Y1", "s:j", 150, 1, 0.169 * 150, 0.0, 0.0, 1, 0.0, 1.1 / 0.55, 0.0,
                0.0, "s:OK"});
    expect_row(
        book, bending_sheet, 11,
        {12, "s:g150", "s:Y1", "s:i", 120, 2, 40.56, 5.0, 0.2, 2, 0.0, 2.5, 2.5, 0.5, "s:OK"});
    EXPECT_EQ(book.cell(bending_sheet, 13, 3), "s:S1");
    EXPECT_EQ(book[bending_sheet + "!max_row"], "14");
    EXPECT_EQ(book[bending_sheet + "!max_column"], "16");
    for (int row : {7, 9}) EXPECT_EQ(marks(book, bending_sheet, row, 15), red_on_yellow) << row;
    EXPECT_EQ(book.cell_style(bending_sheet, 7, 14, "fill"), "");
    EXPECT_EQ(book.cell_style(bending_sheet, 11, 15, "fill"), "");
    // The end's governing case stays in the member.
    EXPECT_EQ(f.at(f.girder).joint_case[0], 2);

    EXPECT_EQ(book[bending_sheet + "!A1"], "s:継手の検定(曲げ、引張り)");
    EXPECT_EQ(book[bending_sheet + "!E3"], "s:継手耐力");
    EXPECT_EQ(book[bending_sheet + "!H4"], "s:短期耐力");
    EXPECT_EQ(book[bending_sheet + "!H6"], "s:(kN・m)");
    EXPECT_EQ(book[bending_sheet + "!J3"], "s:応力（短期換算、最大値）");
    EXPECT_EQ(book[bending_sheet + "!J5"], "s:ケース");
    EXPECT_EQ(book[bending_sheet + "!O5"], "s:否");
    EXPECT_FALSE(book.has(bending_sheet + "!P6"));
    EXPECT_EQ(book.cell_style(bending_sheet, 11, 10, "format"), "0.00");  // the case too
    EXPECT_EQ(book.cell_style(bending_sheet, 11, 16, "format"), "General");
    EXPECT_EQ(book.cell_style(bending_sheet, 11, 7, "shrink"), "1");
    const std::string hair = "hair/auto:True";
    EXPECT_EQ(book.cell_style(bending_sheet, 11, 12, "border"),
              hair + "," + hair + "," + hair + "," + hair);
    EXPECT_NEAR(std::stod(book[bending_sheet + "!width.F"]), 5.46, 0.05);
    EXPECT_NEAR(std::stod(book[bending_sheet + "!width.N"]), 4.84, 0.05);
    EXPECT_NEAR(std::stod(book[bending_sheet + "!width.G"]), 8.29, 0.05);
    EXPECT_EQ(book[bending_sheet + "!print_area"], "$A:$O");
    EXPECT_EQ(book[bending_sheet + "!print_title_rows"], "$1:$6");
    EXPECT_EQ(book[bending_sheet + "!freeze"], "A7");
    EXPECT_EQ(book["active"], "4");  // the last sheet activated: 曲げ検定
}

TEST(BendingCheckSheet, NoCaseExaminedGivesDashesAndTheCompressionTitle) {
    joint_frame f({"ダミー", "中期", "地震EX"});  // case 1 skipped by its name
    f.doc.m_bend_compression = 1;
    f.joint(f.girder_2, 0, "T", 120, 2);
    f.force(f.girder_2, 1, force_my_i, 9.0);  // not examined
    f.doc.fill_joint_design_values();
    f.run();
    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book[bending_sheet + "!A1"], "s:継手の検定(曲げ、引張り、圧縮)");
    expect_row(book, bending_sheet, 7,
               {14, "s:g120", "s:Y1", "s:i", 120, 2, 40.56, 0.0, 0.0, 0, "s:-", "s:-", "s:-", 0.0,
                "s:OK"});
    EXPECT_EQ(book[bending_sheet + "!max_row"], "8");
}

// ---- 最大応力 ----------------------------------------------------------------------------------

const std::string max_sheet = "最大応力";

TEST(JointMaxStressSheet, EntriesConversionOfSCasesAndRows) {
    joint_frame f({"長期", "中期S", "地震EX"});
    for (const char* symbol : {"dodai120", "dcX", "dg150"}) f.placed(20, 1, 4, symbol);
    // Girder 12, end i: N 長期 -2 (tension), 中期S 3 (compression), 地震EX 0 (compression).
    // The converted entry of 中期S adds 長期 first: N' = 3 - 2 = 1, compression 1 x 1.25;
    // shears Qy' = -4 + 1, Qz' = 2 + 0.5: 3 x 1.25. End j: 中期S 5 (tension), 長期 0.
    f.force(f.girder, 1, force_n_i, -2.0);
    f.force(f.girder, 2, force_n_i, 3.0);
    f.force(f.girder, 1, force_qy_i, 1.0);
    f.force(f.girder, 1, force_qz_i, 0.5);
    f.force(f.girder, 2, force_qy_i, -4.0);
    f.force(f.girder, 2, force_qz_i, 2.0);
    f.force(f.girder, 2, force_n_j, 5.0);
    f.doc.fill_joint_design_values();
    f.run();
    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());

    // E = 5: 長期, 長期 converted, 中期S, 中期S converted, 地震EX; groups D..I, J..O, P..U.
    const char* row4[] = {"s:長期", "s:短期換算", "s:中期S", "s:短期換算", "s:地震EX", "s:最大値"};
    for (int group = 0; group < 3; ++group) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(book.cell(max_sheet, 4, 4 + 6 * group + c), row4[c]);
            EXPECT_EQ(book.cell(max_sheet, 5, 4 + 6 * group + c), "s:(kN)");
        }
    }
    EXPECT_EQ(book[max_sheet + "!A1"], "s:最大応力の比較（応力値を短期換算し比較する)");
    EXPECT_EQ(book[max_sheet + "!D3"], "s:引張り応力の比較");
    EXPECT_EQ(book[max_sheet + "!J3"], "s:圧縮応力の比較");
    EXPECT_EQ(book[max_sheet + "!P3"], "s:せん断応力の比較");
    EXPECT_EQ(book[max_sheet + "!C5"], "s:端");

    // Members 11 to 14 (the sill and foundation members left out): rows 6 to 13.
    EXPECT_EQ(book[max_sheet + "!max_row"], "13");
    EXPECT_EQ(book.cell(max_sheet, 6, 1), "n:11.0");
    EXPECT_EQ(book.cell(max_sheet, 12, 1), "n:14.0");
    const double c1 = 1.0 / 0.55;
    expect_row(book, max_sheet, 8,
               {12,  "s:g150", "s:i", 2.0,  2.0 * c1, 0.0, 0.0, 0.0,  2.0 * c1, 0.0, 0.0,
                3.0, 1.25,     0.0,   3.75, 1.0,      c1,  4.0, 3.75, 0.0,      5.0});
    expect_row(book, max_sheet, 9, {"-", "-", "s:j", 0.0, 0.0, 5.0, 6.25, 0.0, 6.25, 0.0, 0.0,
                                    0.0, 0.0, 0.0,   0.0, 0.0, 0.0, 0.0,  0.0, 0.0,  0.0});
    EXPECT_EQ(book[max_sheet + "!max_column"], "21");
    EXPECT_EQ(book.cell_style(max_sheet, 8, 4, "format"), "0.00");
    EXPECT_EQ(book.cell_style(max_sheet, 8, 21, "format"), "0.00");
    EXPECT_EQ(book.cell_style(max_sheet, 8, 3, "format"), "General");
    EXPECT_EQ(book.cell_style(max_sheet, 8, 2, "shrink"), "1");
    // Entry columns framed one by one in rows 4 and 5; the group's maximum column closes
    // the frame of the values.
    const std::string hair = "hair/FF000000", thin = "thin/FF000000", grid = "hair/auto:True";
    EXPECT_EQ(book.cell_style(max_sheet, 4, 5, "border"), hair + "," + thin + "," + hair + ",none");
    EXPECT_EQ(book.cell_style(max_sheet, 8, 9, "border"),
              grid + "," + grid + "," + thin + "," + grid);
    EXPECT_NEAR(std::stod(book[max_sheet + "!width.C"]), 4.29, 0.05);
    EXPECT_NEAR(std::stod(book[max_sheet + "!width.U"]), 7.29, 0.05);
    const struct {
        const char* key;
        const char* value;
    } pages[] = {{"print_area", "$A:$U"},
                 {"print_title_rows", "$1:$5"},
                 {"paper", "9"},
                 {"orientation", "portrait"},
                 {"scale", "50"},
                 {"fit_to_page", "False"},
                 {"margins", "0.787,0.787,0.590,0.393"},
                 {"freeze", "A6"}};
    for (const auto& p : pages) EXPECT_EQ(book[max_sheet + "!" + p.key], p.value) << p.key;
}

TEST(JointMaxStressSheet, PageSetupByEntryCountAndNoEntries) {
    const struct {
        std::vector<std::string> cases;
        int entries;
        const char* area;
        const char* orientation;
        const char* margins;
    } cases[] = {
        {{"長期", "中期", "地震EX", "暴風X"}, 6, "$A:$X", "portrait", "0.787,0.787,0.590,0.393"},
        {{"長期", "中期", "地震EX", "暴風X", "暴風Y"},
         7,
         "$A:$AA",
         "landscape",
         "0.393,0.590,0.787,0.787"},
        {{"偏心X", "ダミー", "N値", "梁上", "偏芯Y"},
         0,
         "$A:$F",
         "portrait",
         "0.787,0.787,0.590,0.393"},
    };
    for (const auto& c : cases) {
        joint_frame f(c.cases);
        ASSERT_EQ(static_cast<int>(stress_entries(f.doc).size()), c.entries);
        f.run();
        const xlsx_contents book(f.path());
        ASSERT_TRUE(book.read());
        SCOPED_TRACE(c.entries);
        EXPECT_EQ(book[max_sheet + "!print_area"], c.area);
        EXPECT_EQ(book[max_sheet + "!orientation"], c.orientation);
        EXPECT_EQ(book[max_sheet + "!margins"], c.margins);
        EXPECT_EQ(book[max_sheet + "!paper"], "9");
        if (c.entries >= 7) {
            EXPECT_EQ(book[max_sheet + "!fit_to_page"], "True");
            EXPECT_EQ(book[max_sheet + "!fit_height"], "0");
        } else {
            EXPECT_EQ(book[max_sheet + "!scale"], "50");
        }
    }
    // No entries: each group is its maximum alone, in D, E and F.
    joint_frame f({"偏心X"});
    f.run();
    const xlsx_contents book(f.path());
    for (const char* cell : {"D4", "E4", "F4"}) EXPECT_EQ(book[max_sheet + "!" + cell], "s:最大値");
    EXPECT_EQ(book[max_sheet + "!E3"], "s:圧縮応力の比較");
    EXPECT_EQ(book[max_sheet + "!F3"], "s:せん断応力の比較");
    EXPECT_EQ(book[max_sheet + "!max_column"], "6");
}

// ---- 柱頭柱脚チェック ------------------------------------------------------------------------

const std::string column_sheet = "柱頭柱脚チェック";

TEST(ColumnHeadFootSheet, RowsRatiosInteractionAndZeroCapacities) {
    joint_frame f({"長期", "中期", "地震EX", "偏心X"});
    const int flat = f.placed(15, 2, 3, "c90");  // a column symbol with both ends at 2.9
    auto& node = f.doc.m_node;
    // Column 11, end i at its foot (node 1): "T", 120 mm, 2 pieces: Ta 40.56, Qa 13.72.
    // Tension 20.28 and shear 6.86: 0.5 either way. Interaction per case: 長期 uplift 2 x
    // 1/0.55; 中期 shear 6.86 x 1.25 = 8.575: (8.575 / 13.72)^2 = 0.390625; 地震EX uplift
    // 40.56: exactly 1.0, "NG" (the squares are not rooted); 偏心X is skipped.
    f.joint(f.column_1, 0, "T", 120, 2);
    node[1].column_tension = 20.28;
    f.at(f.column_1).column_shear[0] = 6.86;
    f.at(f.column_1).column_shear_formula[0] = "Qx=6.86";
    f.at(f.column_1).column_shear_case[0] = "地震EX";
    f.at(f.column_1).column_case_shear[0][2] = 6.86;
    node[1].uplift[1] = 2.0;
    node[1].uplift[3] = 40.56;
    node[1].uplift[4] = 100.0;
    // Column 11, end j at its head: the node's tension is not its own, and its shear of
    // 0.0005 is below 0.001: no row.
    f.joint(f.column_1, 1, "I", 150, 1);
    node[2].column_tension = 50.0;
    f.at(f.column_1).column_shear[1] = 0.0005;
    // Column 13: end i has no joint length (no row, whatever the tension); end j is hardware
    // with Ta 15 and Qa 0, listed for its shear 3: with Qa 0 the ratio is T / Ta = 0.
    node[4].column_tension = 30.0;
    f.joint(f.column_2, 1, "HD-B20", 15, 0);
    f.at(f.column_2).column_shear[1] = 3.0;
    // Column 15 (level): end i "T", 100 mm, 1 piece (Ta 16.9, Qa 6.86) by its shear 1 alone,
    // no interaction in any case: 0, in the last case examined (地震EX); end j "T" with no
    // piece: both capacities 0, its shear 2 fails (999.99).
    f.joint(flat, 0, "T", 100, 1);
    f.at(flat).column_shear[0] = 1.0;
    f.joint(flat, 1, "T", 100, 0);
    f.at(flat).column_shear[1] = 2.0;
    f.at(flat).column_case_shear[1][1] = 2.0;
    f.run();
    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());

    const double v1 = std::pow(2.0 / 0.55 / 40.56, 2);
    ASSERT_LT(v1, 1.0);
    expect_row(book, column_sheet, 7,
               {11, 1, "s:c105", "s:i", 120, 2, 40.56, 13.72, 20.28, "s:Qx=6.86", "s:地震EX", 6.86,
                0.5, "s:OK", 1.0, 3.0, "s:NG"});
    expect_row(book, column_sheet, 8,
               {13, 3, "s:c105", "s:j", "s:金物", "s:HD-B20", 15.0, 0.0, 0.0, "-", "-", 3.0, 0.0,
                "s:OK", 0.0, 0.0, "s:OK"});
    expect_row(book, column_sheet, 9,
               {15, 2, "s:c90", "s:i", 100, 1, 16.9, 6.86, 0.0, "-", "-", 1.0, 1.0 / 6.86, "s:OK",
                0.0, 3.0, "s:OK"});
    expect_row(book, column_sheet, 10,
               {15, 3, "s:c90", "s:j", 100, 0, 0.0, 0.0, 0.0, "-", "-", 2.0, 999.99, "s:NG", 999.99,
                1.0, "s:NG"});
    EXPECT_EQ(book[column_sheet + "!max_row"], "10");
    EXPECT_EQ(marks(book, column_sheet, 10, 13), red_on_yellow);
    EXPECT_EQ(book.cell_style(column_sheet, 7, 13, "fill"), "");
    EXPECT_EQ(book.cell_style(column_sheet, 7, 17, "fill"), "");  // only the ratio is marked

    const struct {
        const char* cell;
        const char* value;
    } headings[] = {{"A1", "s:継手の検定(柱頭、柱脚の引張りせん断による検討)"},
                    {"B6", "s:節点番号"},
                    {"G4", "s:短期耐力"},
                    {"H4", "s:短期耐力"},
                    {"G6", "s:(kN)"},
                    {"I6", "s:(kN)"},
                    {"I3", "s:　応力（短期換算、最大値）"},
                    {"J4", "s:せん断算定式"},
                    {"K5", "s:case"},
                    {"O6", "s:T^2+Q^2"},
                    {"Q6", "s:OKNG"}};
    for (const auto& h : headings) EXPECT_EQ(book[column_sheet + "!" + h.cell], h.value) << h.cell;
    const std::string thin = "thin/auto:True";
    EXPECT_EQ(book.cell_style(column_sheet, 8, 2, "border"),
              thin + "," + thin + "," + thin + "," + thin);
    // The grid ends at N: O's only line is the one it shares with N.
    EXPECT_EQ(book.cell_style(column_sheet, 9, 15, "border"), thin + ",none,none,none");
    EXPECT_EQ(book.cell_style(column_sheet, 8, 7, "format"), "0.00");
    EXPECT_EQ(book.cell_style(column_sheet, 8, 6, "format"), "General");
    EXPECT_NEAR(std::stod(book[column_sheet + "!width.J"]), 40.71, 0.05);
    EXPECT_NEAR(std::stod(book[column_sheet + "!width.D"]), 4.29, 0.05);
    EXPECT_NEAR(std::stod(book[column_sheet + "!width.A"]), 7.29, 0.05);
    EXPECT_EQ(book[column_sheet + "!print_area"], "$A:$N");
    EXPECT_EQ(book[column_sheet + "!print_title_rows"], "$1:$6");
    EXPECT_EQ(book[column_sheet + "!freeze"], "");
}

// ---- the sample house ------------------------------------------------------------------------

// The ends the joint end list must hold, counted from the joint data on the printed sheets.
int listed_ends(const CveskplotDoc& doc, int& sheets_with_ends) {
    int ends = 0;
    sheets_with_ends = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int sheet = 1; sheet <= doc.sheet_count(kind); ++sheet) {
            if (doc.sheet_print_flag(kind, sheet) != 0) continue;
            int here = 0;
            for (int m = 1; m <= doc.m_member.count(); ++m) {
                if (!doc.member_on_sheet(kind, sheet, m)) continue;
                for (int end = 0; end < 2; ++end) {
                    const std::string& code = doc.m_member[m].joint_type[end];
                    const bool plain = code.empty() || code == "L" || code == "T" || code == "I" ||
                                       code == "If" || code == "ト";
                    if (code != "(い)" && code != "(いa)" &&
                        (doc.m_member[m].joint_length[end] != 0 || !plain))
                        ++here;
                }
            }
            ends += here;
            sheets_with_ends += here > 0 ? 1 : 0;
        }
    }
    return ends;
}

TEST(JointCheckWorkbook, SampleHouseWithItsInitialJointData) {
    sample_house house;
    CveskplotDoc doc;
    fake_frame frame;
    {
        scripted_ui loading;
        ASSERT_TRUE(open_model(doc, house.model));
    }
    doc.m_frame = &frame;
    // The joint data as a user sets it up: shapes, then lengths, saved in "_ank.txt", which
    // the report reads back.
    ASSERT_TRUE(doc.set_initial_joint_shapes());
    ASSERT_TRUE(doc.set_initial_anchor_data());
    const fs::path path = house.folder.path() / "house継手検定.xlsx";
    scripted_ui ui;
    ui.expect_prompt(question).expect_prompt(completion(path));
    doc.OnCmdMsg(ID_JOINT_CHECK);
    expect_script_done(ui);
    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"], "最大応力|引張検定|柱頭柱脚チェック|曲げ検定");

    // 引張検定 and 曲げ検定: one row per listed end, a closing row per sheet, sorted by key.
    int sheets_with_ends = 0;
    const int ends = listed_ends(doc, sheets_with_ends);
    ASSERT_GT(ends, 20);
    const int rows = ends + sheets_with_ends;
    EXPECT_EQ(book[tension_sheet + "!max_row"], std::to_string(rows + 6));
    EXPECT_EQ(book[bending_sheet + "!max_row"], std::to_string(rows + 6));
    const int key = 16;  // 曲げ検定's key column, P
    const int nc = doc.m_joint_check == 0 || doc.m_joint_check == 3 ? 20 : 18;
    std::string previous;
    int closing = 0, failing = 0;
    for (int row = 7; row <= rows + 6; ++row) {
        SCOPED_TRACE(row);
        const std::string tension_key = book.cell(tension_sheet, row, nc - 2);
        EXPECT_EQ(book.cell(bending_sheet, row, key), tension_key);
        ASSERT_EQ(tension_key.rfind("s:", 0), 0u);
        EXPECT_LE(previous, tension_key.substr(2));  // keys are ASCII: byte order
        previous = tension_key.substr(2);
        if (book.cell(tension_sheet, row, 1).empty()) {
            ++closing;
            EXPECT_EQ(tension_key.substr(tension_key.size() - 8), "_zzzzzzz");
            continue;
        }
        // The same end on both sheets; the tension sheet's ratio is the one the joint
        // judgement of the reload stored (both without bending capacity here).
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(book.cell(bending_sheet, row, c), book.cell(tension_sheet, row, c));
        const int member = doc.find_member(static_cast<int>(book.number(tension_sheet, row, 1)));
        const int end = book.cell(tension_sheet, row, 4) == "s:i" ? 0 : 1;
        ASSERT_GT(member, 0);
        expect_number(book, tension_sheet, row, nc - 4, doc.m_member[member].joint_ratio[end]);
        const bool ng = doc.m_member[member].joint_ratio[end] >= 1.0;
        EXPECT_EQ(book.cell(tension_sheet, row, nc - 3), ng ? "s:NG" : "s:OK");
        EXPECT_EQ(book.cell_style(tension_sheet, row, nc - 3, "fill"), ng ? "FFFFFF00" : "");
        failing += ng ? 1 : 0;
        expect_number(book, tension_sheet, row, nc - 5, doc.m_member[member].end_shear[end]);
    }
    EXPECT_EQ(closing, sheets_with_ends);
    for (const std::string& sheet : {max_sheet, tension_sheet, column_sheet, bending_sheet}) {
        EXPECT_TRUE(book.cells_holding(sheet, "nan").empty()) << sheet;
        EXPECT_TRUE(book.cells_holding(sheet, "inf").empty()) << sheet;
    }

    // 柱頭柱脚チェック: nothing fills the column tensions and shears: the headings alone.
    EXPECT_EQ(book[column_sheet + "!A1"], "s:継手の検定(柱頭、柱脚の引張りせん断による検討)");
    EXPECT_EQ(book.cell(column_sheet, 7, 1), "");

    // 最大応力: six examined cases (偏心X and 偏心Y skipped), cases 1 and 2 converted: E = 8,
    // landscape; two rows per member that is not a sill or foundation beam.
    int members = 0;
    for (int m = 1; m <= doc.m_member.count(); ++m)
        if (!starts_with_any(doc.m_member[m].symbol, {"dodai", "dc", "dg"})) ++members;
    EXPECT_EQ(book[max_sheet + "!max_row"], std::to_string(2 * members + 5));
    EXPECT_EQ(book[max_sheet + "!print_area"], "$A:$" + make_column_letters(3 * 8 + 6));
    EXPECT_EQ(book[max_sheet + "!orientation"], "landscape");
    EXPECT_EQ(book.cell(max_sheet, 4, 11), "s:暴風Y");
    EXPECT_EQ(book.cell(max_sheet, 4, 12), "s:最大値");
    std::cout << "sample house: " << ends << " joint ends on " << sheets_with_ends << " sheets, "
              << failing << " failing\n";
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
