// The N-value method on stacked columns and walls: storeys, wall multipliers and their
// differences, stacking per plan position, factor B, the "_ank.txt" terms, the load case
// and the formula texts.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/n_value.h"
#include "stress_model.h"

namespace {

// Three columns stacked at (0, 0) over storeys of 2.8 m, and wall corner nodes beside them
// along y (walls in the plane x = 0: direction 1) and along x (plane y = 0: direction 2).
struct stacked_columns : stress_model {
    // Node numbers encode the position: the last digit is the level plus one and the tens give the
    // line. Member s runs from node s to node s + 1, so it is the column of storey s, and the
    // tests rely on member and storey numbers being the same.
    explicit stacked_columns(std::vector<std::string> cases = {"長期", "中期", "地震EX"})
        : stress_model(std::move(cases)) {
        for (int s = 0; s <= 3; ++s) {
            node(1 + s, 0, 0, 2.8 * s);       // 1..4 the column line
            node(11 + s, 0, 1.82, 2.8 * s);   // 11..14 along y
            node(21 + s, 0, -1.82, 2.8 * s);  // 21..24 along y, the other side
            node(31 + s, 1.82, 0, 2.8 * s);   // 31..34 along x
        }
        for (int s = 1; s <= 3; ++s) placed(s, s, s + 1, "c105");
        // The storey heights must agree with the 2.8 m node spacing, because columns are assigned
        // to storeys by their end heights.
        doc.m_nvalue_height[1] = doc.m_nvalue_height[2] = doc.m_nvalue_height[3] = 2.8;
    }
    // A wall of storey s (1..3) in the plane x = 0 with corner 1 at the column line.
    int wall_y(int number, int s, const std::string& spec) {
        // The corners run round the wall: for s = 1 they are nodes 1, 11, 12 and 2, which is
        // bottom, bottom, top, top.
        return wall(number, {s, 10 + s, 11 + s, s + 1}, spec);
    }
    // The same plane, corner 1 on the other side, the column line its corner 2.
    int wall_y_other(int number, int s, const std::string& spec) {
        // For s = 1 the corners are 21, 1, 2 and 22, so the column line is met from the opposite
        // side and this wall counts against one from wall_y.
        return wall(number, {20 + s, s, s + 1, 21 + s}, spec);
    }
    int wall_x(int number, int s, const std::string& spec) {
        return wall(number, {s, 30 + s, 31 + s, s + 1}, spec);
    }
};

}  // namespace

// A multiplier of zero shortens the whole term to "0". The multiplier and factor have one decimal
// and the height two. 2.25 and 3.125 are exact binary halves, so they show the rounding of ties:
// to the even digit, 2.2 and 3.12.
TEST(NValue, FormulaTermTexts) {
    EXPECT_EQ(make_n_value_formula(0.0, 2.8, 0.5), "0");
    EXPECT_EQ(make_n_value_formula(1.0, 2.8, 0.5), "(1.0*1.96*2.80*0.5)");
    EXPECT_EQ(make_n_value_formula(2.25, 3.125, 0.8), "(2.2*1.96*3.12*0.8)");
}

// The term is 1.0 x 1.96 x 2.80 x 0.5 = 2.744. Only the text is rounded to 2.74; the stored force
// keeps the full value. The two zeros stand for storeys 2 and 3, and the last figure is the
// compression taken off. Entry 0 of the formulas repeats the governing direction, here 1, and text
// entries 4 and 5 repeat its two halves.
TEST(NValue, OneWallBesideAColumn) {
    stacked_columns model;
    model.wall_y(1, 1, "WL10");
    model.doc.compute_wall_differences();
    const member_data& c = model.at(1);
    EXPECT_EQ(c.column_storey, 1);
    EXPECT_DOUBLE_EQ(c.wall_difference[0][1], 1.0);
    EXPECT_EQ(c.nvalue_formula[1], "(1.0*1.96*2.80*0.5)+0+0-0.00=2.74");
    EXPECT_EQ(c.nvalue_formula[2], "0+0+0-0.00=0.00");
    EXPECT_EQ(c.nvalue_formula[0], c.nvalue_formula[1]);
    EXPECT_NEAR(c.nvalue_force, 2.744, 1e-12);
    EXPECT_DOUBLE_EQ(c.nvalue_tension, c.nvalue_force);
    EXPECT_EQ(c.nvalue_flag, 1);
    EXPECT_EQ(c.nvalue_text[0], "(1.0*1.96*2.80*0.5)+0+0-0.00");
    EXPECT_EQ(c.nvalue_text[1], "=2.74");
    EXPECT_EQ(c.nvalue_text[4], c.nvalue_text[0]);
    EXPECT_EQ(c.nvalue_text[5], "=2.74");
    EXPECT_EQ(c.nvalue_formula_y, c.nvalue_formula[1]);  // the report's Y is direction 1
    EXPECT_EQ(c.nvalue_formula_x, c.nvalue_formula[2]);
}

// Every storey's difference lands in its own entry 1..3 of both columns below and above.
TEST(NValue, StackedStoreysAndBothDirections) {
    // Walls of different multipliers are put on each storey so that a value stored under the wrong
    // storey or direction would show.
    stacked_columns model;
    model.wall_y(1, 1, "WL10");
    model.wall_y(2, 2, "WL25");
    model.wall_x(3, 3, "WL20");
    model.doc.compute_wall_differences();
    for (int s = 1; s <= 3; ++s) {
        const member_data& c = model.at(s);
        EXPECT_EQ(c.column_storey, s);
        EXPECT_DOUBLE_EQ(c.wall_difference[0][1], 1.0) << s;
        EXPECT_DOUBLE_EQ(c.wall_difference[0][2], 2.5) << s;
        EXPECT_DOUBLE_EQ(c.wall_difference[0][3], 0.0) << s;
        EXPECT_DOUBLE_EQ(c.wall_difference[1][3], 2.5) << s;
    }
    // A column adds up its own storey and those above it: 2.744 + 6.86 = 9.604 for storey 1, but
    // only 6.86 for storey 2. The terms of lower storeys are left out altogether, not written as
    // "0", so the text gets shorter going up.
    EXPECT_EQ(model.at(1).nvalue_formula[1], "(1.0*1.96*2.80*0.5)+(2.5*1.96*2.80*0.5)+0-0.00=9.60");
    EXPECT_EQ(model.at(2).nvalue_formula[1], "(2.5*1.96*2.80*0.5)+0-0.00=6.86");
    EXPECT_EQ(model.at(3).nvalue_formula[1], "0-0.00=0.00");
    EXPECT_EQ(model.at(3).nvalue_formula[2], "(2.5*1.96*2.80*0.5)-0.00=6.86");
    // Direction 1 comes to 0.00 and direction 2 to 6.86, so the larger one is copied to the
    // governing entry.
    EXPECT_EQ(model.at(3).nvalue_formula[0], model.at(3).nvalue_formula[2]);
    EXPECT_EQ(model.at(3).nvalue_text[5], "=6.86");
}

// The first value is for a wall on one side of the column only, the second for equal walls on both
// sides. The second need not be zero: two "WL20" walls leave 1.0, while two "WL25" walls cancel.
// "WLHi" has no multiplier and gives 0 in both set-ups.
TEST(NValue, WallMultipliersFirstAndSecond) {
    struct row {
        const char* spec;
        double first, second;
    };
    for (const row& r : {row{"WL20", 2.5, 1.0}, row{"WL15", 2.0, 1.0}, row{"WL25", 2.5, 0.0},
                         row{"WL10", 1.0, 0.0}, row{"WLHi", 0.0, 0.0}}) {
        stacked_columns one;
        one.wall_y(1, 1, r.spec);
        one.doc.compute_wall_differences();
        EXPECT_DOUBLE_EQ(one.at(1).wall_value[0], r.first) << r.spec;

        stacked_columns two;
        two.wall_y(1, 1, r.spec);
        two.wall_y_other(2, 1, r.spec);
        two.doc.compute_wall_differences();
        EXPECT_DOUBLE_EQ(two.at(1).wall_value[0], r.second) << r.spec;
    }
}

// The first wall keeps its storey number and the repeated one gets storey 0, which takes it out of
// the sum. The column therefore stays at the one-sided 2.5.
TEST(NValue, DuplicateWallCountsOnce) {
    stacked_columns model;
    model.wall_y(1, 1, "WL20");
    model.wall_y(2, 1, "WL20");  // same storey, same direction, same corner 1
    model.doc.compute_wall_differences();
    EXPECT_EQ(model.doc.m_wall[1].nvalue_storey, 1.0);
    EXPECT_EQ(model.doc.m_wall[2].nvalue_storey, 0.0);
    EXPECT_DOUBLE_EQ(model.at(1).wall_value[0], 2.5);
}

// A top 0.5 mm above the storey limit of 2.8 m still belongs to storey 1, but 2 mm above does not.
// A column that fits into no single storey gets storey 0.
TEST(NValue, StoreyBoundsWithinAMillimetre) {
    stress_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.8005);
    model.node(3, 0, 0, 2.802);
    model.placed(1, 1, 2, "c105");
    model.placed(2, 1, 3, "c105");
    model.doc.m_nvalue_height[1] = 2.8;
    model.doc.m_nvalue_height[2] = 2.8;
    model.doc.compute_wall_differences();
    EXPECT_EQ(model.at(1).column_storey, 1);
    EXPECT_EQ(model.at(2).column_storey, 0);  // reaches into storey 2
}

// A first storey height of 0 switches the method off even though storeys 2 and 3 still have
// heights. Old results must be cleared all the same, or the values of an earlier run would remain
// on the member.
TEST(NValue, NoFirstStoreyHeightComputesNothing) {
    stacked_columns model;
    model.wall_y(1, 1, "WL20");
    model.at(1).nvalue_force = 5.0;
    model.at(1).nvalue_formula[0] = "old";
    model.doc.m_nvalue_height[1] = 0.0;
    model.doc.compute_wall_differences();
    EXPECT_EQ(model.at(1).nvalue_force, 0.0);
    EXPECT_EQ(model.at(1).nvalue_formula[0], "");
    EXPECT_EQ(model.at(1).wall_value[0], 0.0);
    EXPECT_EQ(model.at(1).nvalue_formula[1], "");
}

TEST(NValue, FactorBFromEndCounts) {
    struct row {
        int a, b, c, d;
        const char* factor;
    };
    // In these rows the factor is 0.5 as soon as entries 0 and 1, or entries 2 and 3, are both 0
    // or both 2. Otherwise it is 0.8, as with 2, 1, 1, 2, where neither pair is equal to 0, 0 or
    // 2, 2.
    const row rows[] = {{0, 0, 1, 1, "*0.5)"}, {1, 1, 0, 0, "*0.5)"}, {2, 2, 1, 1, "*0.5)"},
                        {1, 1, 2, 2, "*0.5)"}, {1, 1, 1, 1, "*0.8)"}, {2, 1, 1, 2, "*0.8)"}};
    for (const row& r : rows) {
        stacked_columns model;
        member_data& c = model.at(1);
        // Storey, difference and counts are set by hand and only compute_n_values is called,
        // because compute_wall_differences works out the counts from the model itself. With one
        // non-zero storey there is a single factor in the text to search for.
        c.column_storey = 1;
        c.wall_difference[0][1] = 1.0;
        const int counts[4] = {r.a, r.b, r.c, r.d};
        std::copy(counts, counts + 4, c.end_beam_count);
        model.doc.compute_n_values();
        EXPECT_NE(c.nvalue_formula[1].find(r.factor), std::string::npos) << c.nvalue_formula[1];
    }
}

// Entries 0 and 1 are ends i and j for beams along x, entries 2 and 3 the same for y. A support
// counts as 2 in both directions at its end. At the head there is one beam along x, while the
// girder and the tie along y make 2.
TEST(NValue, EndCountsFromBeamsAndSupports) {
    stacked_columns model;
    model.supports({1});
    model.placed(10, 2, 32, "g150");  // along x at the column head
    model.placed(11, 2, 12, "g150");  // along y
    model.placed(12, 2, 22, "t90");   // a tie along y
    model.placed(13, 2, 11, "br45");  // a brace: not counted
    model.doc.compute_wall_differences();
    const int* counts = model.at(1).end_beam_count;
    EXPECT_EQ(counts[0], 2);  // end i on the support
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[3], 2);
}

TEST(NValue, JointFileTermsOverrideAndRemove) {
    stacked_columns model;
    model.wall_y(1, 1, "WL10");
    member_data& c = model.at(1);
    // Index 1 is the storey. The given height 3.0 and factor 1.0 replace 2.80 and 0.5, and the
    // common difference 2.0 replaces the wall's own 1.0: 2.0 x 1.96 x 3.00 x 1.0 = 11.76. A
    // difference for one direction goes before the common one, so direction 2 uses 0.5 and gives
    // 2.94.
    c.nv_height[1] = 3.0;
    c.nv_factor_b[1] = 1.0;
    c.nv_wall_diff[1] = 2.0;        // common difference of storey 1
    c.nv_wall_diff_xy[1][1] = 0.5;  // direction 2 of storey 1
    // The negative height wins over the difference of 3.0 given for the same storey, so its term
    // is "0".
    c.nv_height[2] = -1.0;          // storey 2 left out
    c.nv_wall_diff[2] = 3.0;
    c.nv_wall_diff[3] = -1.0;  // negative: 0, not the wall difference
    model.doc.compute_wall_differences();
    EXPECT_EQ(c.nvalue_formula[1], "(2.0*1.96*3.00*1.0)+0+0-0.00=11.76");
    EXPECT_EQ(c.nvalue_formula[2], "(0.5*1.96*3.00*1.0)+0+0-0.00=2.94");
}

// The storey from the joint file replaces the geometric one, so this top column sums three
// storeys. Both directions reach 2.744 through different storeys, which makes the values equal
// while the texts differ and shows which one was chosen.
TEST(NValue, EqualDirectionsLetDirectionTwoGovern) {
    stacked_columns model;
    member_data& c = model.at(3);  // a storey-3 column given form 1 in the joint file
    c.nv_storey = 1;
    c.nv_wall_diff_xy[1][0] = 1.0;
    c.nv_wall_diff_xy[2][1] = 1.0;
    model.doc.compute_wall_differences();
    EXPECT_EQ(c.nvalue_formula[1], "(1.0*1.96*2.80*0.5)+0+0-0.00=2.74");
    EXPECT_EQ(c.nvalue_formula[2], "0+(1.0*1.96*2.80*0.5)+0-0.00=2.74");
    EXPECT_EQ(c.nvalue_formula[0], c.nvalue_formula[2]);
}

// The last case whose name contains "N値" supplies the compression: case 4 in the first row, giving
// 2.744 - 3.00 = -0.26. A negative result is kept. Without such a name case 1 is used, giving
// 2.744 - 0.50 = 2.24 and ignoring case 4.
TEST(NValue, CompressionOfTheLastNValueCase) {
    struct row {
        std::vector<std::string> cases;
        const char* formula;
    };
    const row rows[] = {
        {{"長期", "N値1", "中期", "N値2"}, "(1.0*1.96*2.80*0.5)+0+0-3.00=-0.26"},
        {{"長期", "中期", "地震EX", "地震EY"}, "(1.0*1.96*2.80*0.5)+0+0-0.50=2.24"},
    };
    for (const row& r : rows) {
        stacked_columns model(r.cases);
        model.wall_y(1, 1, "WL10");
        model.compression(1, 0, 4, 3.0);
        model.compression(1, 1, 4, 5.0);
        model.compression(1, 0, 1, 0.5);
        model.compression(1, 1, 1, 0.7);
        model.doc.compute_wall_differences();
        EXPECT_EQ(model.at(1).nvalue_formula[1], r.formula);
    }
}

TEST(NValue, SampleHouseColumnsGetFormulas) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    house.doc.fill_joint_design_values();
    house.doc.compute_wall_differences();
    int columns = 0;
    for (int i = 1; i <= house.doc.m_member.count(); ++i) {
        const member_data& m = house.doc.m_member[i];
        // Storey 0 marks members the method does not treat, so they have no formula to check.
        if (m.column_storey == 0) continue;
        ++columns;
        EXPECT_FALSE(m.nvalue_formula[0].empty()) << m.number;
        EXPECT_TRUE(std::isfinite(m.nvalue_force));
    }
    // Without this count the test would pass even if no member had been given a storey.
    EXPECT_GT(columns, 0);
}
