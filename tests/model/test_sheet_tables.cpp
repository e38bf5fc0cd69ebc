// Sheet tables: the selectors, the print flag, grid lines generated from walls and
// columns, and the member-list files and grid lines written from picked nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document.h"
#include "sheet_model.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

// Follows the sheet tables from a change to the places that depend on it. Grid lines are made from
// walls, columns or picked nodes, and the tests then look at the table, the selector combos, the
// "_x.txt" and "_y.txt" files and the rebuilt membership. The messages a call should show are
// scripted before the call: "完了" when the files were written, "FilleOpenErr" when one failed.
// names_of reads the first count rows, which need not be all the rows a table holds.
std::vector<std::string> names_of(const one_based_table<grid_line>& table, int count) {
    std::vector<std::string> names;
    // Row 1 is the first line; slot 0 is unused.
    for (int i = 1; i <= count; ++i) names.push_back(table[i].name);
    return names;
}

}  // namespace

TEST(SheetTables, SelectorsAreRefilledInTableOrderWithNothingSelected) {
    sheet_model m;
    m.cases({"長期", "地震EX"});
    m.done();
    m.xline("X2", 5.0);
    m.xline("X1", 1.0);
    m.floor("FL1", 0, 0);
    m.sheet("外周", "a.mem", 3);
    // Old entries with a selection show that a refill first empties the combo and then leaves
    // nothing selected.
    for (auto& combo : m.frame.combos) {
        combo.add_string("old");
        combo.set_current_selection(0);
    }
    for (int selector : {1, 2, 3, 4, 5, 6}) m.doc.fill_selector_combo(selector);
    // Selector n fills combos[n - 1]. X2 stays before X1, as it was added first; nothing is sorted
    // here.
    EXPECT_EQ(m.frame.combos[0].entries(), (std::vector<std::string>{"X2", "X1"}));
    // The model has no Y line, so "old" is removed and nothing replaces it.
    EXPECT_EQ(m.frame.combos[1].entries(), std::vector<std::string>{});
    EXPECT_EQ(m.frame.combos[2].entries(), std::vector<std::string>{"FL1"});
    EXPECT_EQ(m.frame.combos[3].entries(), std::vector<std::string>{"外周"});
    EXPECT_EQ(m.frame.combos[4].entries(), (std::vector<std::string>{"長期", "地震EX"}));
    for (const auto& combo : m.frame.combos) EXPECT_EQ(combo.current_selection(), -1);
}

TEST(SheetTables, PrintFlagsAndThePrintablePredicate) {
    sheet_model m;
    m.done();
    m.xline("X1", 0, 2);
    m.yline("Y1", 0, 1);
    m.floor("FL1", 0, 0, 2);
    m.sheet("S", "s.mem", 0, 0, 0);
    // Flag 1 means not printed. Flag 2 still prints for a grid line but not for a floor level. An
    // unknown kind (0 or 5) or a row outside the table (0 or 2) answers as flag 1, so it is not
    // printable either.
    const struct {
        int kind, index, flag;
        bool printable;
    } cases[] = {{1, 1, 2, true},  {2, 1, 1, false}, {3, 1, 2, false}, {4, 1, 0, true},
                 {0, 1, 1, false}, {1, 2, 1, false}, {5, 1, 1, false}, {1, 0, 1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(m.doc.sheet_print_flag(c.kind, c.index), c.flag) << c.kind << " " << c.index;
        EXPECT_EQ(m.doc.sheet_is_printable(c.kind, c.index), c.printable)
            << c.kind << " " << c.index;
    }
}

TEST(SheetTables, GridLinesFromWallsAreSortedAndMergedWithinATenthOfAMetre) {
    sheet_model m;
    // Sorted, the y values are 0, 5.05, 5.12 and 5.2. 5.12 is 0.07 from 5.05 and is dropped. 5.2
    // is 0.08 from 5.12 but 0.15 from 5.05 and stays, so the distance is taken from the last line
    // kept, not from the last candidate.
    const double corners[][4] = {
        {0, 5.2, 4, 5.2},     // y = 5.2: a line of its own
        {0, 5.05, 4, 5.05},   // y = 5.05
        {3.0, 0, 3.0, 5.05},  // x = 3.0
        {0, 0, 4, 0},         // y = 0
        {0, 5.12, 4, 5.12},   // within 0.1 of 5.05: no line
    };
    int node = 0;
    for (int w = 0; w < 5; ++w) {
        // Each wall gets four nodes of its own, two at the bottom and two at the top, so wall w +
        // 1 has nodes 4w + 1 to 4w + 4.
        m.node(++node, corners[w][0], corners[w][1], 0);
        m.node(++node, corners[w][2], corners[w][3], 0);
        m.node(++node, corners[w][0], corners[w][1], 3);
        m.node(++node, corners[w][2], corners[w][3], 3);
        m.wall(w + 1, node - 3, node - 2, node - 1, node);
    }
    m.done();
    // This line is not near any wall and must be gone afterwards, since the new lines replace the
    // table.
    m.xline("old", 9.0);
    scripted_ui ui;
    ui.expect_prompt("完了");
    m.doc.grid_lines_from_walls();
    expect_script_done(ui);
    ASSERT_EQ(m.doc.m_xline.count(), 1);
    EXPECT_EQ(m.doc.m_xline[1].name, "X1");
    EXPECT_DOUBLE_EQ(m.doc.m_xline[1].coord, 3.0);
    EXPECT_EQ(names_of(m.doc.m_yline, m.doc.m_yline.count()),
              (std::vector<std::string>{"Y1", "Y2", "Y3"}));
    // Lines are numbered after sorting, so Y1 is the lowest coordinate although its wall was added
    // fourth.
    EXPECT_DOUBLE_EQ(m.doc.m_yline[1].coord, 0.0);
    EXPECT_DOUBLE_EQ(m.doc.m_yline[2].coord, 5.05);
    EXPECT_DOUBLE_EQ(m.doc.m_yline[3].coord, 5.2);
    EXPECT_EQ(m.frame.combos[0].entries(), std::vector<std::string>{"X1"});
    EXPECT_EQ(m.read("house_x.txt"), "1\nX1,3.000000,0,0,0,0\n");
    EXPECT_EQ(m.read("house_y.txt").substr(0, 2), "3\n");
    // Node 9 is the first corner of the third wall, at x = 3.0 and so on the new X1.
    EXPECT_EQ(m.doc.m_node_on_sheet[1][1][9], 1);  // membership rebuilt for the new lines
}

TEST(SheetTables, GridLinesFromColumnsTakeColumnsThatMeetAWallCorner) {
    sheet_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 0, 0, 3);
    m.node(3, 4, 0, 0);
    m.node(4, 4, 0, 3);
    m.node(5, 8, 2, 0);
    m.node(6, 8, 2, 3);
    m.wall(1, 1, 3, 2, 4);
    // The column and the wall share node 1. The wall's other end at x = 4 has no column and
    // therefore gives no X line.
    m.member(1, 1, 2, "c105");  // column at a wall corner: X 0 and Y 0
    m.member(2, 5, 6, "c120");  // column meeting no wall
    m.member(3, 2, 4, "g150");  // beam
    m.done();
    m.yline("keep", 7.0);
    scripted_ui ui;
    ui.expect_prompt("完了");
    m.doc.grid_lines_from_columns();
    expect_script_done(ui);
    // The column at (8, 2) adds neither X = 8 nor Y = 2.
    ASSERT_EQ(m.doc.m_xline.count(), 1);
    EXPECT_DOUBLE_EQ(m.doc.m_xline[1].coord, 0.0);
    ASSERT_EQ(m.doc.m_yline.count(), 1);
    EXPECT_DOUBLE_EQ(m.doc.m_yline[1].coord, 0.0);
}

TEST(SheetTables, ADirectionWithoutCandidatesEmptiesItsTableAndItsFile) {
    sheet_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 4, 0, 0);
    m.node(3, 0, 0, 3);
    m.node(4, 4, 0, 3);
    m.wall(1, 1, 2, 3, 4);  // along y = 0: a Y candidate only
    m.done();
    m.xline("XA", 2.0);
    // Building once with XA sets the count to 1, which the check after the call needs.
    m.doc.build_sheet_membership(1);
    // The file and the combo entry are put there by hand, so their absence later is the work of
    // the call.
    m.write("house_x.txt", "1\nXA,2.000000,0,0,0,0\n");
    m.frame.combos[0].add_string("XA");
    scripted_ui ui;
    ui.expect_prompt("完了");
    m.doc.grid_lines_from_walls();
    expect_script_done(ui);
    EXPECT_EQ(m.doc.m_xline.count(), 0);
    EXPECT_TRUE(m.frame.combos[0].entries().empty());
    EXPECT_FALSE(file_exists(m.side("_x.txt")));
    EXPECT_EQ(m.doc.m_membership_count[1], 1);  // the membership of the X lines is left as it was
    EXPECT_EQ(names_of(m.doc.m_yline, m.doc.m_yline.count()), std::vector<std::string>{"Y1"});
}

TEST(SheetTables, DoneIsShownOnlyWhenEverySideFileWasWritten) {
    struct failing_sink : byte_sink {
        bool write(const char*, std::size_t) override { return false; }
        bool finish() override { return false; }
    };
    // Two rounds, one for each way a side file can fail: the write of "_y.txt" and the removal of
    // "_x.txt".
    for (const bool writes_fail : {true, false}) {
        sheet_model m;
        m.node(1, 0, 0, 0);
        m.node(2, 4, 0, 0);
        m.node(3, 0, 0, 3);
        m.node(4, 4, 0, 3);
        m.wall(1, 1, 2, 3, 4);  // a Y line only: "_x.txt" is removed, "_y.txt" written
        m.done();
        m.xline("XA", 2.0);
        m.write("house_x.txt", "1\nXA,2.000000,0,0,0,0\n");
        scripted_ui ui;
        if (writes_fail) {
            // "_y.txt" cannot be written; "_x.txt" is removed
            set_sink_factory_for_tests(
                [](const fs::path&) { return std::make_unique<failing_sink>(); });
        } else {
            // "_y.txt" is written; "_x.txt" is a folder that cannot be removed
            std::filesystem::remove(m.side("_x.txt"));
            std::filesystem::create_directory(m.side("_x.txt"));
        }
        // One message is expected in each round, although two files are handled.
        ui.expect_prompt("FilleOpenErr");
        m.doc.grid_lines_from_walls();
        // The factory is shared by the whole test program, so it is reset before the checks; left
        // in place it would make later tests fail to write.
        set_sink_factory_for_tests(nullptr);
        expect_script_done(ui);  // no "完了" after either failure
        // The table in memory is changed even when its file could not be written.
        EXPECT_EQ(m.doc.m_yline.count(), 1) << writes_fail;
    }
}

// The list keeps slot 0 free and the first argument counts it, so 4 stands for three picked nodes.
// The model has no nodes at all: the numbers go to the file unchecked. On return text holds the
// full path.
TEST(MemberLists, PickedNodesBecomeANodePathFile) {
    sheet_model m;
    m.done();
    std::string text = "A";
    EXPECT_TRUE(m.doc.save_picked_nodes(4, {0, 5, 9, 12}, text));
    EXPECT_EQ(text, path_to_utf8(m.folder.path() / "A.mem"));
    EXPECT_EQ(m.read("A.mem"), "\n3\n5\n9\n12\n");
    // "X" alone would mean the X grid lines. With the trailing space it is an ordinary name, and
    // the space is kept in the file name.
    std::string blank = "X ";
    EXPECT_TRUE(m.doc.save_picked_nodes(3, {0, 1, 2}, blank));
    EXPECT_TRUE(file_exists(m.folder.path() / "X .mem"));
}

TEST(MemberLists, ANameThatIsNoPlainFileNameIsRefused) {
    // The name must be a single part below the model's folder: no parent, no subfolder, no
    // absolute path, not empty.
    for (const char* name : {"../A", "sub/A", "/tmp/A", "", ".."}) {
        sheet_model m;
        m.done();
        std::string text = name;
        scripted_ui ui;
        ui.expect_prompt("FilleOpenErr");
        EXPECT_FALSE(m.doc.save_picked_nodes(3, {0, 1, 2}, text)) << name;
        expect_script_done(ui);
        // The refusal comes before a file is created.
        EXPECT_TRUE(std::filesystem::is_empty(m.folder.path())) << name;
    }
}

TEST(MemberLists, PickedNodesReplaceTheGridLinesInPickingOrder) {
    sheet_model m;
    m.node(5, 4.0, 1.0, 0);
    m.node(9, 1.0, 2.0, 0);
    m.node(12, 2.5, 3.0, 0);
    m.done();
    m.xline("old", 0.0);
    // The lower-case "x" also selects the X lines, and text returns the name of the table that was
    // replaced.
    std::string text = "x";
    EXPECT_TRUE(m.doc.save_picked_nodes(4, {0, 5, 9, 12}, text));
    EXPECT_EQ(text, "X通り");
    EXPECT_EQ(names_of(m.doc.m_xline, m.doc.m_xline.count()),
              (std::vector<std::string>{"X1", "X2", "X3"}));
    // The x values 4.0, 1.0 and 2.5 are numbered as picked. Lines made from walls are sorted;
    // these are not.
    EXPECT_DOUBLE_EQ(m.doc.m_xline[1].coord, 4.0);
    EXPECT_DOUBLE_EQ(m.doc.m_xline[2].coord, 1.0);
    EXPECT_EQ(m.frame.combos[0].count(), 3);
    EXPECT_EQ(m.read("house_x.txt"),
              "3\nX1,4.000000,0,0,0,0\nX2,1.000000,0,0,0,0\nX3,2.500000,0,0,0,0\n");
    // Row 1 is node 5, whose x = 4.0 is the new X1, so the membership was rebuilt.
    EXPECT_EQ(m.doc.m_node_on_sheet[1][1][1], 1);
    text = "Y";
    // A count of 2 is one node, and for "Y" its y = 3.0 is taken.
    EXPECT_TRUE(m.doc.save_picked_nodes(2, {0, 12}, text));
    EXPECT_EQ(text, "Y通り");
    EXPECT_DOUBLE_EQ(m.doc.m_yline[1].coord, 3.0);
}
