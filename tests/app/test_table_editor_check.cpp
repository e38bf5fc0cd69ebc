// The joint table's row check: ratios, verdicts and colours from the row's cells, their
// thresholds and edges, the preview fields, and agreement with the stored verdict.
#include "app/table_editor_fixture.h"
#include "dialogs/table_editor_colours.h"
#include "rules/open_model.h"

#include <climits>
#include <set>

namespace {

// Sets the i-end cells (columns 3..8) of a row; the j end is left empty.
void set_end_i(CMsflexgrid1& g, int row, std::vector<std::string> cells) {
    for (int c = 3; c <= 18; ++c) g.SetTextMatrix(row, c, "");
    for (std::size_t k = 0; k < cells.size(); ++k)
        g.SetTextMatrix(row, 3 + static_cast<int>(k), cells[k]);
}

// A row of the joint table whose member has tension at end i in load case 1.
int row_with_tension(CMsflexgrid1& g, const CveskplotDoc& doc) {
    for (int r = 1; r < g.Rows(); ++r) {
        const member_data& m = doc.m_member[to_int(g.TextMatrix(r, 0))];
        if (m.axial_part[2].size() > 1 && m.axial_part[2][1] > 0.0) return r;
    }
    return 0;
}

}  // namespace

TEST(TableEditorColours, ThresholdsAndTheirEdges) {
    const std::uint32_t below = flex_rgb(1, 2, 3);
    const std::uint32_t orange = flex_rgb(255, 102, 0), yellow = flex_rgb(255, 255, 153),
                        blue = flex_rgb(153, 204, 255);
    struct colour_case {
        double ratio;
        std::uint32_t colour;
    };
    // Colours change above the thresholds (the legend says 超); red from 1.0.
    const colour_case cases[] = {
        {999.99, colour_red}, {1.0, colour_red}, {0.999, orange}, {0.9201, orange}, {0.92, yellow},
        {0.86, yellow},       {0.85, blue},      {0.81, blue},    {0.8, below},     {0.0, below},
    };
    for (const colour_case& c : cases)
        EXPECT_EQ(trial_ratio_colour(c.ratio, below), c.colour) << c.ratio;
    struct verdict_case {
        double ratio;
        std::string verdict;
    };
    // 0.999 shows as "1.00" but passes; exactly 1.0 fails.
    const verdict_case verdicts[] = {
        {0.0, ""}, {0.001, "OK"}, {0.999, "OK"}, {1.0, "NG"}, {999.99, "NG"}};
    for (const verdict_case& c : verdicts)
        EXPECT_EQ(row_check_verdict(c.ratio), c.verdict) << c.ratio;
    EXPECT_EQ(strprintf("%1.2f", 0.999), "1.00");
}

TEST_F(TableEditorTest, EmptyRowShowsEmptyVerdictsOnGrey) {
    select_sheet(1, 1);
    Cfgriddlg editor(doc, grid_joints);
    ASSERT_EQ(editor.OnInitDialog(), 1);
    CMsflexgrid1& g = editor.grid();
    set_end_i(g, 1, {});
    editor.check_joint_row(1);
    for (int c : {27, 29, 31, 32, 33, 34}) EXPECT_EQ(g.TextMatrix(1, c), "0.00") << c;
    for (int c : {28, 30}) {
        EXPECT_EQ(g.TextMatrix(1, c), "") << c;
        EXPECT_EQ(g.cell_back_color(1, c), colour_light) << c;
    }
    for (int c : {31, 32, 33, 34}) EXPECT_EQ(g.cell_back_color(1, c), colour_white) << c;
}

TEST_F(TableEditorTest, ZeroCapacityClassUnderTensionFailsAtExactlyOne) {
    select_sheet(1, 1);
    Cfgriddlg editor(doc, grid_joints);
    ASSERT_EQ(editor.OnInitDialog(), 1);
    CMsflexgrid1& g = editor.grid();
    const int row = row_with_tension(g, doc);
    ASSERT_NE(row, 0);
    set_end_i(g, row, {"(い)", "10", "0", "0", "0", "0"});
    editor.check_joint_row(row);
    EXPECT_EQ(g.TextMatrix(row, 27), "1.00");
    EXPECT_EQ(g.TextMatrix(row, 28), "NG");
    EXPECT_EQ(g.cell_back_color(row, 28), colour_red);
    // The preview the view draws follows the cells.
    const member_data& m = doc.m_member[to_int(g.TextMatrix(row, 0))];
    EXPECT_EQ(m.joint_snapshot[0].length, 10.0);
    EXPECT_EQ(m.joint_snapshot[0].angle, 0);
    EXPECT_EQ(m.joint_snapshot[1].length, 0.0);
}

TEST_F(TableEditorTest, RowCheckAgreesWithTheStoredVerdictForEveryCheckMethod) {
    for (int method = 0; method <= 3; ++method) {
        ASSERT_TRUE(open_model(doc, house.model));
        select_sheet(1, 1);  // a load selects no sheet
        doc.m_joint_check = method;
        Cfgriddlg editor(doc, grid_joints);
        ASSERT_EQ(editor.OnInitDialog(), 1);
        CMsflexgrid1& g = editor.grid();
        const int row = row_with_tension(g, doc);
        ASSERT_NE(row, 0);
        // A plain joint at a typed angle of 45 degrees.
        set_end_i(g, row, {"", "150", "2", "45", "0", "0"});
        editor.check_joint_row(row);
        const std::string shown_ratio = g.TextMatrix(row, 27),
                          shown_verdict = g.TextMatrix(row, 28);
        const int member = to_int(g.TextMatrix(row, 0));
        editor.OnOK();
        const member_data& m = doc.m_member[member];
        EXPECT_EQ(strprintf("%1.2f", m.joint_ratio[0]), shown_ratio) << "method " << method;
        EXPECT_EQ(m.joint_verdict[0], shown_verdict) << "method " << method;
        EXPECT_NE(shown_ratio, "0.00") << "method " << method;
    }
}

// A member-list sheet whose direction is past any use (a longer number typed into its cell
// is stored as 2147483647): its joint and N-value tables list the members of its list, as
// for a sheet along X, and nothing overflows.
TEST_F(TableEditorTest, TablesOfASheetWithADirectionAtTheEndsOfTheIntRange) {
    ASSERT_TRUE(
        write_text_lines(house.folder.path() / "list.mem", {"", "4", "1,1", "1,2", "1,3", "1,16"}));
    ASSERT_GE(doc.m_member_sheet.count(), 1);
    doc.m_member_sheet[1].list_file = "list.mem";
    select_sheet(4, 1);
    const auto listed = [this](int direction, int mode) {
        doc.m_member_sheet[1].direction = direction;
        doc.build_sheet_membership(4);
        Cfgriddlg editor(doc, mode);
        editor.OnInitDialog();
        std::set<std::string> members;
        for (int r = 1; r < editor.grid().Rows(); ++r)
            if (!editor.grid().TextMatrix(r, 0).empty())
                members.insert(editor.grid().TextMatrix(r, 0));
        return members;
    };
    for (const int mode : {grid_joints, grid_n_value_xy}) {
        SCOPED_TRACE(mode);
        const std::set<std::string> along_x = listed(0, mode);
        EXPECT_FALSE(along_x.empty());
        EXPECT_EQ(listed(INT_MAX, mode), along_x);
        EXPECT_EQ(listed(INT_MIN, mode), along_x);
    }
}
