// Writing the table editor back on OK: the document's tables, the side files against golden
// files, the recomputations, the current sheet chosen again by name, a failed write, an OK
// without changes on the sample house, and the question on キャンセル.
#include <QtTest/QTest>

#include "app/table_editor_fixture.h"
#include "platform/files.h"
#include "rules/open_model.h"
#include "support/test_services.h"

namespace {

std::string golden(const std::string& name) {
    const auto path =
        std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "table_editor" / name;
    return read_file_bytes(path).value_or("<missing golden " + name + ">");
}

// Empties every data cell, then writes the rows given.
void set_rows(CMsflexgrid1& grid, const std::vector<std::vector<std::string>>& rows) {
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(r, c, "");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
}

// The line of "_ank.txt" (or another side file) that begins with `key` and a comma.
std::string line_starting(const std::string& bytes, const std::string& key) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        if (line.rfind(key + ",", 0) == 0) return line;
        start = end + 2;
    }
    return "<no line " + key + ">";
}

const char* const side_suffixes[] = {"_x.txt",   "_y.txt",  "_z.txt",  "_xyz.txt",
                                     "_ank.txt", "_hi.txt", "_Lk.txt", "_ff.txt",
                                     "_fl.txt",  "_pt.txt", "_At.txt", "_wall.txt"};

}  // namespace

TEST_F(TableEditorTest, SheetTablesAreWrittenInTheirLayouts) {
    struct sheet_case {
        int mode;
        std::vector<std::vector<std::string>> rows;
        const char* suffix;
        const char* golden_file;
        std::vector<std::string> names;
    };
    const sheet_case cases[] = {
        // X lines sorted by coordinate; anchor counts carried by name (X2, X3), a new name gets 0.
        {grid_x_lines,
         {{"X3", "7.28", "0", "3"},
          {},
          {"N", "0", "1", "2"},
          {"X2", "3.64", "2", "0"},
          {"A", "-1", "0", "0"}},
         "_x.txt",
         "x_sorted.txt",
         {"A", "N", "X2", "X3"}},
        // An empty name in between drops nothing after it.
        {grid_floors,
         {{"FL1", "0", "0", "0", "0"}, {}, {"FL3", "9", "9.5", "1", "2"}},
         "_z.txt",
         "z_empty_name_kept.txt",
         {"FL1", "FL3"}},
        // The path family of the old sheet of the same name stays.
        {grid_member_files,
         {{"外周展開", "house_path.mem", "2", "0", "0", "0"},
          {"新", "house_path.mem", "0", "90", "0", "1"}},
         "_xyz.txt",
         "xyz_carried.txt",
         {"外周展開", "新"}},
    };
    for (const sheet_case& c : cases) {
        Cfgriddlg editor(doc, c.mode);
        editor.OnInitDialog();
        set_rows(editor.grid(), c.rows);
        editor.OnOK();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(side_bytes(c.suffix), golden(c.golden_file)) << c.suffix;
        const memory_combo_box& combo = frame.combos[c.mode == grid_member_files ? 3 : c.mode - 1];
        EXPECT_EQ(combo.entries(), c.names) << c.suffix;
    }
    EXPECT_EQ(doc.m_xline.count(), 4);
    EXPECT_EQ(doc.m_xline[3].m12_count, 2);
    EXPECT_EQ(doc.m_floor.count(), 2);
    EXPECT_EQ(doc.m_member_sheet[1].path_family, 1);
    EXPECT_EQ(doc.m_member_sheet[2].path_family, 0);
}

TEST_F(TableEditorTest, CurrentSheetIsChosenAgainByName) {
    struct name_case {
        int index_before;
        std::vector<std::vector<std::string>> rows;
        int kind_after, index_after;
    };
    const name_case cases[] = {
        {2, {{"X2", "3.64", "0", "0"}, {"X0", "-1", "0", "0"}}, 1, 2},  // X2 moves behind X0
        {1, {{"X2", "3.64", "0", "0"}}, 0, 0},                          // the first name is gone
    };
    for (const name_case& c : cases) {
        ASSERT_TRUE(open_model(doc, house.model));
        select_sheet(1, c.index_before);
        Cfgriddlg editor(doc, grid_x_lines);
        editor.OnInitDialog();
        set_rows(editor.grid(), c.rows);
        editor.OnOK();
        EXPECT_EQ(doc.m_sheet_kind, c.kind_after);
        EXPECT_EQ(doc.m_sheet_index, c.index_after);
        EXPECT_EQ(frame.combos[0].current_selection(), c.index_after - 1);
    }
}

TEST_F(TableEditorTest, SideTablesAreWrittenInTheirLayouts) {
    struct side_case {
        int mode;
        std::vector<std::vector<std::string>> rows;  // empty: edit the cells below only
        const char* suffix;
        const char* golden_file;
    };
    const side_case cases[] = {
        {grid_buckling_lengths,
         {{"12", "1.5", "2"}, {}, {"3", "0.5", "0.25"}},
         "_Lk.txt",
         "Lk_grid_order.txt"},
        {grid_restraint_levels, {{"3.5"}, {}, {"1.2"}, {"2"}}, "_fl.txt", "fl_sorted.txt"},
    };
    for (const side_case& c : cases) {
        Cfgriddlg editor(doc, c.mode);
        editor.OnInitDialog();
        set_rows(editor.grid(), c.rows);
        editor.OnOK();
        EXPECT_EQ(side_bytes(c.suffix), golden(c.golden_file)) << c.suffix;
    }
    EXPECT_EQ(doc.m_lk.count(), 2);
    EXPECT_EQ(doc.m_fl.count(), 3);

    // Storey heights: the third storey's "---" is not stored.
    Cfgriddlg heights(doc, grid_storey_heights);
    heights.OnInitDialog();
    heights.grid().SetTextMatrix(1, 1, "3.1");
    heights.grid().SetTextMatrix(2, 2, "6.0");
    heights.grid().SetTextMatrix(3, 3, "2.5");
    // OK recomputes the N-values and the joint labels from the new heights.
    doc.m_member[1].nvalue_tension = -123;
    doc.m_member[1].member_label = "stale";
    heights.OnOK();
    EXPECT_EQ(side_bytes("_hi.txt"), golden("hi_edited.txt"));
    EXPECT_NE(doc.m_member[1].nvalue_tension, -123);
    EXPECT_NE(doc.m_member[1].member_label, "stale");

    // Materials: a grade overrides pasted strengths; grade 0 keeps the typed ones, and the
    // sample's own (material 3).
    Cfgriddlg materials(doc, grid_strengths);
    materials.OnInitDialog();
    CMsflexgrid1& g = materials.grid();
    for (int c = 2; c <= 5; ++c) g.SetTextMatrix(2, c, "99");
    g.SetTextMatrix(2, 6, "2");
    const char* typed[] = {"1.5", "2", "3", "0.4"};
    for (int c = 2; c <= 5; ++c) g.SetTextMatrix(4, c, typed[c - 2]);
    materials.OnOK();
    EXPECT_EQ(side_bytes("_ff.txt"), golden("ff_grades.txt"));
    EXPECT_DOUBLE_EQ(doc.m_material[2].strength[0], 19.2);
}

TEST_F(TableEditorTest, RcBarsAndWallsAreWrittenWithTheirRecords) {
    Cfgriddlg bars(doc, grid_rc_beams);
    bars.OnInitDialog();
    bars.grid().SetTextMatrix(1, 3, "");
    bars.grid().SetTextMatrix(1, 4, "2-D16");
    bars.grid().SetTextMatrix(1, 6, "x");
    bars.OnOK();
    const section_data& section = doc.m_section[1];
    EXPECT_EQ(section.bar_tension, "-");
    EXPECT_EQ(section.hook, 0);
    EXPECT_EQ(line_starting(cp932_to_utf8(side_bytes("_At.txt")), section.symbol),
              section.symbol + ",-,2-D16,1-D10-@200,0,Fc21");
    const std::string at = side_bytes("_At.txt");
    EXPECT_EQ(at.substr(0, at.find("\r\n")), std::to_string(doc.m_section.count()));

    select_sheet(1, 1);
    Cfgriddlg walls(doc, grid_walls);
    ASSERT_EQ(walls.OnInitDialog(), 1);
    const int wall = to_int(walls.grid().TextMatrix(1, 0));
    walls.grid().SetTextMatrix(1, 3, "0.91");
    walls.grid().SetTextMatrix(1, 4, "abc");
    walls.OnOK();
    EXPECT_DOUBLE_EQ(doc.m_wall[wall].table_value[0], 0.91);
    EXPECT_EQ(line_starting(side_bytes("_wall.txt"), std::to_string(doc.m_wall[wall].number)),
              std::to_string(doc.m_wall[wall].number) + ",0.910000,0.000000");
}

TEST_F(TableEditorTest, JointRowsAreStoredAndJudged) {
    select_sheet(1, 1);
    Cfgriddlg editor(doc, grid_joints);
    ASSERT_EQ(editor.OnInitDialog(), 1);
    CMsflexgrid1& g = editor.grid();
    struct joint_case {
        std::vector<std::string> cells;  // columns 3..18
        const char* record;              // fields 2..9 and 21..26 of the stored record
    };
    const joint_case cases[] = {
        // (ち) stores its capacity 20.0 whatever the length cell holds.
        {{"(ち)", "5", "2", "1", "3", "4", "I", "150", "0", "2", "0", "0", "0.5", "記号", "0.015",
          "0.02"},
         "20.000000,2.000000,1,(ち),150.000000,0.000000,2,I|3.000000,0.000000,4.000000,0.000000,0."
         "500000,記号"},
        // No type and length x count 0: both 0; "ab" reads 0.
        {{"", "150", "0", "ab", "", "", "", "0", "7", "0", "", "", "", "", "", ""},
         "0.000000,0.000000,0,0,0.000000,0.000000,0,0|0.000000,0.000000,0.000000,0.000000,0.000000,"
         "0"},
    };
    for (int k = 0; k < 2; ++k) {
        for (int c = 3; c <= 18; ++c) g.SetTextMatrix(k + 1, c, cases[k].cells[c - 3]);
    }
    const int members[2] = {to_int(g.TextMatrix(1, 0)), to_int(g.TextMatrix(2, 0))};
    editor.OnOK();
    const std::string ank = cp932_to_utf8(side_bytes("_ank.txt"));
    for (int k = 0; k < 2; ++k) {
        const member_data& m = doc.m_member[members[k]];
        std::string fields[37];
        split_fields(line_starting(ank, std::to_string(m.number)), fields, 36);
        std::string stored;
        for (int f = 2; f <= 9; ++f) stored += (f > 2 ? "," : "") + fields[f];
        stored += "|";
        for (int f = 20; f <= 25; ++f) stored += (f > 20 ? "," : "") + fields[f];
        EXPECT_EQ(stored, cases[k].record) << k;
        EXPECT_EQ(m.char_loss[0], k == 0 ? 0.015 : 0.0);
    }
    // The stored verdicts are those the joint rules give for the stored values.
    const member_data& first = doc.m_member[members[0]];
    const std::string verdict = first.joint_verdict[0];
    const double ratio = first.joint_ratio[0];
    doc.judge_member_joints(members[0], doc.m_joint_check == 2 || doc.m_joint_check == 3 ? 2 : 1);
    EXPECT_EQ(first.joint_verdict[0], verdict);
    EXPECT_DOUBLE_EQ(first.joint_ratio[0], ratio);
    EXPECT_EQ(doc.m_member[members[1]].joint_verdict[0], "");
}

TEST_F(TableEditorTest, NValueTablesStoreTheirColumnsAndComputeTheNValues) {
    select_sheet(1, 1);
    for (int mode : {grid_n_value, grid_n_value_xy}) {
        Cfgriddlg editor(doc, mode);
        ASSERT_EQ(editor.OnInitDialog(), 1);
        CMsflexgrid1& g = editor.grid();
        const int member = to_int(g.TextMatrix(1, 0));
        const bool xy = mode == grid_n_value_xy;
        for (int c = 3; c < (xy ? 19 : 13); ++c) g.SetTextMatrix(1, c, strprintf("%d.5", c));
        doc.m_member[member].nvalue_tension = -123;
        editor.OnOK();
        const member_data& m = doc.m_member[member];
        EXPECT_DOUBLE_EQ(m.nv_height[1], 3.5);
        EXPECT_DOUBLE_EQ(m.nv_factor_b[3], xy ? 14.5 : 11.5);
        EXPECT_EQ(m.nv_storey, xy ? 15 : 12);
        if (xy) {
            EXPECT_DOUBLE_EQ(m.nv_wall_diff_xy[2][1], 9.5);
            EXPECT_DOUBLE_EQ(m.nv_a_correction[1], 18.5);
        } else {
            EXPECT_DOUBLE_EQ(m.nv_wall_diff[2], 7.5);
        }
        EXPECT_NE(m.nvalue_tension, -123);  // the N-values were computed again
        const std::string record =
            line_starting(cp932_to_utf8(side_bytes("_ank.txt")), std::to_string(m.number));
        EXPECT_TRUE(contains(record, ",3.500000,")) << record;
    }
}

TEST_F(TableEditorTest, OkWithoutChangesKeepsEverySideFile) {
    // Files the sample does not ship are written once from the loaded tables first.
    for (int kind : {5, 7, 9, 10, 11, 12}) ASSERT_TRUE(doc.write_side_file(kind));
    select_sheet(1, 1);
    std::vector<std::string> before;
    for (const char* suffix : side_suffixes) before.push_back(side_bytes(suffix));
    for (int mode = 1; mode <= 13; ++mode) {
        Cfgriddlg editor(doc, mode);
        editor.OnInitDialog();
        editor.OnOK();
        for (std::size_t k = 0; k < std::size(side_suffixes); ++k)
            EXPECT_EQ(side_bytes(side_suffixes[k]), before[k])
                << "mode " << mode << " " << side_suffixes[k];
    }
}

TEST_F(TableEditorTest, FailedWriteIsReportedKeepsTheOldFileAndStillCloses) {
    const std::string old = side_bytes("_hi.txt");
    set_sink_factory_for_tests([](const fs::path&) { return std::unique_ptr<byte_sink>(); });
    ui.expect_prompt("FilleOpenErr");
    Cfgriddlg editor(doc, grid_storey_heights);
    editor.OnInitDialog();
    editor.grid().SetTextMatrix(1, 1, "4");
    editor.OnOK();
    set_sink_factory_for_tests(nullptr);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(side_bytes("_hi.txt"), old);
    EXPECT_DOUBLE_EQ(doc.m_storey_height[1], 4.0);  // the document keeps the new table
}

TEST_F(TableEditorTest, CancelAsksAfterAnEditAndCanKeepTheEditorOpen) {
    {
        Cfgriddlg editor(doc, grid_x_lines);
        editor.OnInitDialog();
        editor.show();
        editor.OnCancel();  // no edit: closes at once
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_FALSE(editor.isVisible());
    }
    const std::string old = side_bytes("_x.txt");
    Cfgriddlg editor(doc, grid_x_lines);
    editor.OnInitDialog();
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.grid().SetRow(1);
    editor.grid().SetCol(0);
    QTest::keyClick(&editor.grid(), Qt::Key_Delete);
    ASSERT_EQ(editor.m_modified, 1);
    ui.expect_prompt("保存していません\nキャンセルしますか？", IDCANCEL);
    QTest::keyClick(&editor.grid(), Qt::Key_Escape);  // Esc is キャンセル
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.grid().TextMatrix(1, 0), "");  // the edit is still there
    ui.expect_prompt("保存していません\nキャンセルしますか？", IDOK);
    editor.OnCancel();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(doc.m_xline[1].name, "X1");
    EXPECT_EQ(side_bytes("_x.txt"), old);
}
