// The load-case result passes on small hand-built models: brace, truss and wall terms of
// the node force sums, column shears, drift values, gr, floor and wall capacities and
// ratios, and the reaction resultants and uplifts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "result_model.h"

namespace {

// Nodes 1 (0,0,0), 2 (2,0,0), 3 (2,0,3), 4 (0,0,3) of a frame along X.
void frame_nodes(result_model& model) {
    // The rectangle is 2 wide and 3 high, so its diagonals are √13 long. The gr ratios further
    // down rest on these lengths.
    model.node(1, 0, 0, 0);
    model.node(2, 2, 0, 0);
    model.node(3, 2, 0, 3);
    model.node(4, 0, 0, 3);
}

// Both X force sums of one node for one load case, each with the formula text that belongs to it,
// so a test can compare number and text together.
struct sum_values {
    double upper, lower;
    std::string upper_text, lower_text;
};

// Takes a node number, not a table index: find_node turns it into the index. The values come
// straight from the node record, while the texts are asked of the model separately.
sum_values x_sums(const result_model& model, int number, int load_case) {
    const node_data& node = model.doc.m_node[model.doc.find_node(number)];
    const node_formula_texts texts = model.texts(number, load_case);
    return {node.upper_force.x[load_case], node.lower_force.x[load_case], texts.upper_force.x,
            texts.lower_force.x};
}

}  // namespace

TEST(ResultPasses, BraceTermsFollowTheEndHeights) {
    // h = 5 on one brace; the terms its two end nodes get in their upper and lower X sums.
    const struct {
        // Each row gives the end nodes and the signed term expected in four sums. The lower end
        // collects its term in the upper sum and the higher end in the lower sum, with opposite
        // signs. For a level brace the X order of the ends decides instead.
        int node_i, node_j;
        double upper_i, lower_i, upper_j, lower_j;
    } cases[] = {
        {1, 2, 0, 5, -5, 0},  // level, x_j > x_i: +h low at i, -h up at j
        {1, 3, 5, 0, 0, -5},  // rising to the right
        {3, 1, 0, -5, 5, 0},  // falling to the left
        {2, 4, -5, 0, 0, 5},  // rising to the left
    };
    for (const auto& c : cases) {
        result_model model;
        frame_nodes(model);
        model.member(1, c.node_i, c.node_j, "br45");
        model.cases({"地震X"});
        model.prepare();
        // A brace in an X frame has plan kind 1. Stopping here keeps a wrong classification from
        // showing up as four puzzling sum failures.
        ASSERT_EQ(model.member_record(1).plan_kind, 1);
        // The horizontal part is set by hand while the axial forces stay zero. The pass uses it as
        // it stands and does not derive it again.
        model.member_record(1).brace_horizontal[1] = 5;
        model.doc.member_result_pass(1, 1);
        const sum_values i = x_sums(model, c.node_i, 1);
        const sum_values j = x_sums(model, c.node_j, 1);
        SCOPED_TRACE(std::to_string(c.node_i) + "-" + std::to_string(c.node_j));
        EXPECT_DOUBLE_EQ(i.upper, c.upper_i);
        EXPECT_DOUBLE_EQ(i.lower, c.lower_i);
        EXPECT_DOUBLE_EQ(j.upper, c.upper_j);
        EXPECT_DOUBLE_EQ(j.lower, c.lower_j);
        // Only the end with the positive term reads "5.00br"; the other has a minus sign. Joining
        // upper and lower text works because one of the two is empty. In the first row end i sums
        // to +5 and is chosen; in the third it sums to -5, so end j is.
        EXPECT_EQ(i.upper + i.lower > 0 ? i.upper_text + i.lower_text : j.upper_text + j.lower_text,
                  "5.00br");
    }
}

TEST(ResultPasses, YFramesAndObliqueBraces) {
    result_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 2, 3);  // Y frame
    model.node(3, 3, 4, 3);  // oblique: cos to X 0.6, cos to Y 0.8
    model.member(1, 1, 2, "br45");
    model.member(2, 1, 3, "mr45");
    model.cases({"地震Y"});
    model.prepare();
    // Member 1 lies in a Y frame and gives its whole 5 to Y. Member 2 splits its 10 into 10 * 0.6
    // = 6 for X and 10 * 0.8 = 8 for Y. Node 1 therefore has 6 in X and 5 + 8 = 13 in Y.
    model.member_record(1).brace_horizontal[1] = 5;
    model.member_record(2).brace_horizontal[1] = 10;
    ASSERT_EQ(model.member_record(2).plan_kind, 3);
    model.doc.member_result_pass(1, 1);
    model.doc.member_result_pass(2, 1);
    const node_data& one = model.node_record(1);
    EXPECT_NEAR(one.upper_force.x[1], 6, 1e-9);
    EXPECT_NEAR(one.upper_force.y[1], 13, 1e-9);
    // No brace term of member 1 may appear here, not even a zero one, since its X share vanishes.
    EXPECT_EQ(model.texts(1, 1).upper_force.x, "6.00br");
    EXPECT_EQ(model.texts(1, 1).upper_force.y, "5.00br+8.00br");
    EXPECT_NEAR(model.node_record(2).lower_force.y[1], -5, 1e-9);
    EXPECT_NEAR(model.node_record(3).lower_force.x[1], -6, 1e-9);
    EXPECT_NEAR(model.node_record(3).lower_force.y[1], -8, 1e-9);
}

TEST(ResultPasses, ObliqueTrussAndWallSplitIntoXAndY) {
    // In plan the elements run along (3, 4): cos to X 0.6, cos to Y 0.8.
    result_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 3, 4, 3);
    model.node(3, 3, 4, 0);
    model.node(4, 0, 0, 3);
    model.truss(1, 1, 2);
    model.doc.m_truss[1].symbol = "br90";
    // The corners are listed edge by edge: 1 and 3 at the bottom, then 4 and 2 at the top. Nodes 1
    // and 2 are thus shared with the truss, and nodes 3 and 4 get wall terms alone.
    model.wall(1, 1, 3, 4, 2);
    model.cases({"地震X"});
    model.prepare();
    ASSERT_EQ(model.doc.m_truss[1].plan_kind, 3);
    ASSERT_EQ(model.doc.m_wall[1].plan_kind, 3);
    model.doc.m_truss[1].horizontal[1] = 10;
    model.doc.m_wall[1].force[1] = 10;  // half of it, 5, at every corner
    // The truss pass runs first, which is why "Tr" comes before "ew" in the texts below.
    model.doc.truss_result_pass(1, 1);
    model.doc.wall_result_pass(1, 1);
    EXPECT_EQ(model.texts(1, 1).upper_force.x, "6.00Tr+3.00ew");
    EXPECT_EQ(model.texts(1, 1).upper_force.y, "8.00Tr+4.00ew");
    // The truss term changes sign at its upper end, but the wall pushes the same way at all four
    // corners. Node 2 therefore has -6 + 3 in X and -8 + 4 = -4 in Y.
    EXPECT_EQ(model.texts(2, 1).lower_force.x, "-6.00Tr+3.00ew");
    EXPECT_EQ(model.texts(2, 1).lower_force.y, "-8.00Tr+4.00ew");
    EXPECT_NEAR(model.node_record(2).lower_force.y[1], -4, 1e-9);
    EXPECT_EQ(model.texts(3, 1).upper_force.x, "3.00ew");
    EXPECT_EQ(model.texts(4, 1).lower_force.y, "4.00ew");
}

TEST(ResultPasses, BraceTrussAndWallTermsShareOneFormula) {
    result_model model;
    frame_nodes(model);
    model.member(1, 1, 3, "br45");
    model.member(2, 3, 1, "br45");
    model.truss(1, 1, 3);
    model.doc.m_truss[1].symbol = "br45";
    model.wall(1, 1, 2, 4, 3);
    model.cases({"地震X"});
    model.prepare();
    model.member_record(1).brace_horizontal[1] = 12.5;
    // Member 2 runs from the top node down to node 1, so node 1 is its end j. That end takes the
    // value with its own sign, here -3.2, and the X sum becomes 12.5 - 3.2 + 4 = 13.3.
    model.member_record(2).brace_horizontal[1] = -3.2;
    model.doc.m_truss[1].horizontal[1] = 0.09;  // below 0.1: neither summed nor written
    model.doc.m_wall[1].force[1] = 8;
    model.doc.member_result_pass(1, 1);
    model.doc.member_result_pass(2, 1);
    model.doc.truss_result_pass(1, 1);
    model.doc.wall_result_pass(1, 1);
    EXPECT_EQ(model.texts(1, 1).upper_force.x, "12.50br-3.20br+4.00ew");
    EXPECT_NEAR(model.node_record(1).upper_force.x[1], 13.3, 1e-9);

    model.doc.m_truss[1].horizontal[1] = 2;
    // Terms stand in the order in which the passes added them, not grouped by kind, so the truss
    // term now follows the wall term. The sums and texts already there are kept, because a pass
    // adds to them and does not start them afresh.
    model.doc.truss_result_pass(1, 1);
    EXPECT_EQ(model.texts(1, 1).upper_force.x, "12.50br-3.20br+4.00ew+2.00Tr");
    EXPECT_EQ(model.texts(3, 1).lower_force.x, "-12.50br+3.20br+4.00ew-2.00Tr");
}

TEST(ResultPasses, WallRatiosAndCornerTerms) {
    // Corners given upper edge first: the lower edge still gets the upper force.
    for (const bool lower_edge_first : {true, false}) {
        result_model model;
        model.node(1, 0, 0, 0);
        model.node(2, 3, 0, 0);
        model.node(3, 0, 0, 3);
        model.node(4, 3, 0, 3);
        if (lower_edge_first) {
            model.wall(1, 1, 2, 3, 4);
        } else {
            model.wall(1, 3, 4, 1, 2);
        }
        model.cases({"長期", "暴風X", "暴風Y"});
        model.prepare();
        wall_data& wall = model.doc.m_wall[1];
        wall.capacity = 12;
        // A force of 6 against a capacity of 12 gives the ratio 0.5, and half the force, 3, goes
        // to each corner.
        for (int k = 1; k <= 2; ++k) {
            wall.force[k] = 6;
            model.doc.wall_result_pass(1, k);
        }
        // The capacity is cleared only after cases 1 and 2 have run, so that case 3 alone meets
        // the zero divisor.
        wall.capacity = 0;
        wall.force[3] = 6;
        model.doc.wall_result_pass(1, 3);
        EXPECT_EQ(wall.ratio[1], 0);  // 長期 carries no direction
        EXPECT_DOUBLE_EQ(wall.ratio[2], 0.5);
        EXPECT_EQ(wall.ratio[3], 0);  // zero capacity: ratio 0
        for (int number : {1, 2}) EXPECT_EQ(model.texts(number, 2).upper_force.x, "3.00ew");
        for (int number : {3, 4}) EXPECT_EQ(model.texts(number, 2).lower_force.x, "3.00ew");
        // A bottom corner has its term in the upper sum only; one in the lower sum as well would
        // count the wall twice.
        EXPECT_EQ(model.texts(1, 2).lower_force.x, "");
    }
}

TEST(ResultPasses, ColumnShearsByFootAndHead) {
    // The column is entered once from foot to head and once from head to foot. End i is the foot
    // in the first round and the head in the second, and the shears must follow the heights.
    for (const bool foot_first : {true, false}) {
        result_model model;
        frame_nodes(model);
        model.member(1, foot_first ? 1 : 4, foot_first ? 4 : 1, "c105");
        model.member(2, 2, 3, "g150");  // not a column
        model.cases({"地震X"});
        model.prepare();
        member_data& column = model.member_record(1);
        // Qy feeds the X shear and Qz the Y shear, both as magnitudes: -2.5 is expected as 2.5,
        // and -3 as "3.00c".
        column.case_force[force_qy_i][1] = 2;
        column.case_force[force_qz_i][1] = -3;
        column.case_force[force_qy_j][1] = -2.5;
        column.case_force[force_qz_j][1] = 0.05;
        // The beam carries a shear of 7 that would be plain to see if the pass took it for a
        // column; the last check expects 0 at its node.
        model.member_record(2).case_force[force_qy_i][1] = 7;
        model.doc.member_result_pass(1, 1);
        model.doc.member_result_pass(2, 1);
        const node_data& foot = model.node_record(1);
        const node_data& head = model.node_record(4);
        const double foot_x = foot_first ? 2 : 2.5, head_x = foot_first ? 2.5 : 2;
        EXPECT_DOUBLE_EQ(foot.column_foot_shear.x[1], foot_x);
        EXPECT_DOUBLE_EQ(head.column_head_shear.x[1], head_x);
        // The foot node keeps its head shear at zero, since that array is for a column ending at
        // the node from below.
        EXPECT_EQ(foot.column_head_shear.x[1], 0);
        // Qz of end i is 3.00; that of end j (0.05) is below 0.1 and leaves no term.
        const node_formula_texts foot_texts = model.texts(1, 1), head_texts = model.texts(4, 1);
        EXPECT_EQ(foot_first ? foot_texts.column_foot_shear.y : head_texts.column_head_shear.y,
                  "3.00c");
        EXPECT_EQ(foot_first ? head_texts.column_head_shear.y : foot_texts.column_foot_shear.y, "");
        EXPECT_EQ(model.node_record(2).column_foot_shear.x[1], 0);
    }
}

TEST(ResultPasses, DriftValuesUnderEccentricCases) {
    const double step = 1.0 / 256;  // exact in binary: 3 m / step = 768
    // The value is the column height divided by the difference of the end displacements, 3 /
    // (1/256) = 768, with the sign dropped. Equal displacements give 0 instead of a division by
    // zero. The tiny difference would give 3e300, which is held at INT_MAX. A case that is not
    // eccentric leaves 0.
    const struct {
        const char* name;
        int axis;
        double di, dj;
        int x, y;
    } cases[] = {
        {"偏心X", 0, 0, step, 768, 0},       {"偏心X2", 0, step, 0, 768, 0},
        {"偏心x", 0, step, step, 0, 0},      {"偏心Y", 1, 0, step, 0, 768},
        {"偏心X", 0, 0, 1e-300, INT_MAX, 0},  // no integer overflow
        {"地震X", 0, 0, step, 0, 0},
    };
    for (const auto& c : cases) {
        result_model model;
        frame_nodes(model);
        model.member(1, 1, 4, "c105");
        model.cases({c.name});
        model.prepare();
        // The displacements belong to the nodes, so both have to be in place before the member
        // pass reads them.
        model.node_record(1).displacement[c.axis][1] = c.di;
        model.node_record(4).displacement[c.axis][1] = c.dj;
        model.doc.member_result_pass(1, 1);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.member_record(1).drift_inverse[0], c.x);
        EXPECT_EQ(model.member_record(1).drift_inverse[1], c.y);
    }
}

TEST(ResultPasses, GrCapacitiesAndRatios) {
    // 偏心X, ケース and サイズ set no ratio: ス and ズ are no X or Y, whatever their bytes.
    const std::vector<std::string> names = {"長期", "暴風X+", "偏心X", "ケース", "サイズ"};
    // The capacity of 9.8 for gr25 equals 2.5 * 1.96 * 2, with 2 as the span. For gr90 the
    // expected 27.44 equals 7 * 1.96 * 2, although the multiplier itself reads 9.0. A symbol
    // without digits has no capacity and gets the ratio 999.99, unlike a wall, where zero capacity
    // gives 0.
    const struct {
        const char* symbol;
        double multiplier, capacity;
        double ratio;  // in 暴風X+
    } cases[] = {
        {"gr25", 2.5, 9.8, 2 / std::sqrt(13.0) * 10 / 9.8},
        {"gr90", 9.0, 27.44, 2 / std::sqrt(13.0) * 10 / 27.44},
        {"gr", 0.0, 0.0, 999.99},
    };
    for (const auto& c : cases) {
        result_model model;
        frame_nodes(model);
        model.member(1, 1, 3, c.symbol);
        model.cases(names);
        model.prepare();
        member_data& gr = model.member_record(1);
        for (int k = 1; k <= 5; ++k) {
            // The end with the larger magnitude governs, so 10 is used and not 8. Its horizontal
            // share is 10 * 2 / √13 = 5.55, and for gr25 the ratio is 5.55 / 9.8 = 0.57.
            gr.case_force[force_n_i][k] = -10;
            gr.case_force[force_n_j][k] = 8;
            model.doc.member_result_pass(1, k);
        }
        SCOPED_TRACE(c.symbol);
        EXPECT_DOUBLE_EQ(gr.gr_multiplier, c.multiplier);
        EXPECT_DOUBLE_EQ(gr.gr_height, 3);
        EXPECT_DOUBLE_EQ(gr.gr_span, 2);
        EXPECT_NEAR(gr.gr_capacity, c.capacity, 1e-9);
        // The force is worked out for case 4 too, which sets no ratio; the case name matters to
        // the ratio alone.
        EXPECT_NEAR(gr.gr_force[4], 20 / std::sqrt(13.0), 1e-9);
        EXPECT_NEAR(gr.gr_ratio[2], c.ratio, 1e-9);
        for (int k : {1, 3, 4, 5}) EXPECT_EQ(gr.gr_ratio[k], 0) << names[k - 1];
    }
}

TEST(ResultPasses, FloorCapacities) {
    // Each capacity is a value per length, chosen by the symbol, times the extent on that axis.
    // For sa25 that is 0.49 * 2 = 0.98 and 0.49 * 1 = 0.49. The digits become the spec, so "07"
    // reads as 7. The spec 36 of sr36 is still stored, but no capacity goes with it. In the first
    // sb10 row the ends differ by 0.5 in height, which makes the first extent √(2² + 0.5²) =
    // √4.25.
    const struct {
        const char* symbol;
        double rotation;
        double x, y, z;  // end j; end i at (0, 0, 2.9)
        int spec;
        double extent_x, extent_y, capacity_x, capacity_y;
    } cases[] = {
        {"sb15", 0, 2, 0, 2.9, 15, 2, 0, 5.88, 0},
        {"sa25", 0, 2, 1, 2.9, 25, 2, 1, 0.98, 0.49},
        {"yb07", 0, 2, 1, 2.9, 7, 2, 1, 7.84, 3.92},
        {"sgr10", 0, 2, 1, 2.9, 10, 2, 1, 0.78, 0.39},
        {"sr35", 0, 2, 1, 2.9, 35, 2, 1, 1.96, 0.98},
        {"sr36", 0, 2, 1, 2.9, 36, 2, 1, 0, 0},
        {"sb10", 90, 2, 1, 3.4, 10, std::sqrt(4.25), 1, std::sqrt(4.25) * 1.96, 1.96},
        // rotated 90 - atan2(1, 2) from the plan direction: all of the plan length across
        {"sb10", 90 - std::atan2(1.0, 2.0) * 180 / M_PI, 2, 1, 2.9, 10, 0, std::sqrt(5.0), 0,
         std::sqrt(5.0) * 1.96},
    };
    for (const auto& c : cases) {
        result_model model;
        model.node(1, 0, 0, 2.9);
        model.node(2, c.x, c.y, c.z);
        model.member(1, 1, 2, c.symbol);
        model.cases({"長期"});
        model.prepare();
        member_data& floor = model.member_record(1);
        // The rotation has to be set before the pass, which works out the extents from it.
        floor.rotation = c.rotation;
        model.doc.member_result_pass(1, 1);
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(floor.floor_spec, c.spec);
        EXPECT_NEAR(floor.floor_extent[0], c.extent_x, 1e-9);
        EXPECT_NEAR(floor.floor_extent[1], c.extent_y, 1e-9);
        EXPECT_NEAR(floor.floor_capacity[0], c.capacity_x, 1e-9);
        EXPECT_NEAR(floor.floor_capacity[1], c.capacity_y, 1e-9);
    }
}

TEST(ResultPasses, FloorForcesAndRatios) {
    result_model model;
    model.node(1, 0, 0, 2.9);
    model.node(2, 2, 1, 2.9);
    model.member(1, 1, 2, "sa25");
    // The symbol begins with the same "sb" as a floor member, so a test on the first two letters
    // alone would give it floor values.
    model.member(2, 1, 2, "sbr90");  // a plan brace, not a floor member
    model.cases({"長期", "暴風X+", "地震Y", "偏心X"});
    model.prepare();
    for (int number : {1, 2}) {
        member_data& m = model.member_record(number);
        for (int k = 1; k <= 4; ++k) {
            m.case_force[force_n_i][k] = 3;
            m.case_force[force_n_j][k] = -4;
            model.doc.member_result_pass(number, k);
        }
    }
    const member_data& floor = model.member_record(1);
    // The larger end force, 4, is split along the plan direction (2, 1) of length √5, giving 3.58
    // in X and 1.79 in Y.
    const double force_x = 4 * 2 / std::sqrt(5.0), force_y = 4 / std::sqrt(5.0);
    EXPECT_NEAR(floor.floor_force[0][3], force_x, 1e-9);
    EXPECT_NEAR(floor.floor_force[1][3], force_y, 1e-9);
    // An X case fills only the X ratio, 3.58 / 0.98 = 3.65, and a Y case only the Y ratio, 1.79 /
    // 0.49 = 3.65. The forces do not depend on the direction in the name: case 3 is a Y case and
    // has both.
    EXPECT_NEAR(floor.floor_ratio[0][2], force_x / 0.98, 1e-9);
    EXPECT_EQ(floor.floor_ratio[1][2], 0);
    EXPECT_EQ(floor.floor_ratio[0][3], 0);
    EXPECT_NEAR(floor.floor_ratio[1][3], force_y / 0.49, 1e-9);
    // The first index of the ratios is the axis, 0 for X and 1 for Y. Neither the long-term nor
    // the eccentric case may set one.
    for (int end = 0; end < 2; ++end) {
        EXPECT_EQ(floor.floor_ratio[end][1], 0);
        EXPECT_EQ(floor.floor_ratio[end][4], 0);
    }
    const member_data& brace = model.member_record(2);
    EXPECT_EQ(brace.floor_spec, 0);
    EXPECT_EQ(brace.floor_capacity[0], 0);
    EXPECT_EQ(brace.floor_ratio[0][2], 0);
    EXPECT_EQ(brace.floor_force[0][2], 0);
}

TEST(ResultPasses, ReactionResultantsAndUplift) {
    // The resultant is √(r1² + r2²), and it must exceed 0.1: 0.092 is dropped, and so is 0.1
    // itself. Only a negative r3 writes the uplift, as a magnitude, so -2.5 replaces the preset
    // 1.5 by 2.5.
    const struct {
        double r1, r2, r3;
        double resultant;
        const char* text;
        double uplift;
    } cases[] = {
        {0.06, 0.07, 5, 0, "", 1.5},  // r = 0.092: no resultant; uplift kept
        {3, -4, -2.5, 5, "r√(3.00^2+-4.00^2)", 2.5},
        {0.1, 0, 0, 0, "", 1.5},
    };
    for (const auto& c : cases) {
        result_model model;
        frame_nodes(model);
        model.cases({"長期"});
        model.prepare(2);
        node_data& node = model.node_record(1);
        node.uplift[1] = 1.5;
        node.upper_force.x[1] = 7;
        node.lower_force.resultant[1] = 2;
        node.lower_force.y[1] = 2;
        // terms before the reaction: the pass clears the force sums' texts, not the shears'
        const int index = model.doc.find_node(1);
        // The terms are stored per load case and refer to the node by its table index, not its
        // number. They are put in directly, without any member or wall behind them.
        model.doc.m_formula_terms[1] = {{index, formula_sum::upper_x, formula_label::brace, 7},
                                        {index, formula_sum::lower_y, formula_label::wall, 2},
                                        {index, formula_sum::foot_x, formula_label::column, 2}};
        ASSERT_EQ(model.texts(1, 1).upper_force.x, "7.00br");
        // The arguments are load case, row, node number and three force components. The row is the
        // place in the reaction table where the values can be found again.
        model.reaction(1, 1, 1, c.r1, c.r2, c.r3);
        model.reaction(1, 2, 99, 5, 5, -5);  // no such node: stored, no node changes
        EXPECT_NEAR(node.upper_force.resultant[1], c.resultant, 1e-9);
        // The 7 set above is gone, because the reaction resets the components of both force sums
        // even when its resultant is too small to be written.
        EXPECT_EQ(node.upper_force.x[1], 0);
        EXPECT_EQ(node.lower_force.resultant[1], 0);
        EXPECT_EQ(node.lower_force.y[1], 0);
        const node_formula_texts texts = model.texts(1, 1);
        EXPECT_EQ(texts.upper_force, (force_sum_texts{c.text, "", ""}));
        EXPECT_EQ(texts.lower_force, force_sum_texts{});
        EXPECT_EQ(texts.column_foot_shear.x, "2.00c");
        EXPECT_DOUBLE_EQ(node.uplift[1], c.uplift);
        EXPECT_EQ(model.doc.m_reaction[1][2].node, 99);
    }
}

TEST(ResultPasses, MissingNodesAndCasesChangeNothing) {
    result_model model;
    frame_nodes(model);
    model.member(1, 1, 99, "br45");
    // With both ends unknown there is no node left that could receive a term.
    model.member(2, 98, 99, "gr25");
    model.cases({"偏心X"});
    model.prepare();
    model.member_record(1).brace_horizontal[1] = 5;
    model.doc.member_result_pass(1, 1);
    model.doc.member_result_pass(2, 1);
    // None of these indices exists in its table, so every pass has to check its arguments before
    // it reaches for a record or a case value.
    model.doc.member_result_pass(1, 7);  // no such case
    model.doc.member_result_pass(9, 1);  // no such member
    model.doc.wall_result_pass(4, 1);
    model.doc.truss_result_pass(4, 1);
    model.doc.reaction_result_pass(5, 1);
    // The missing end reads as (0, 0, 0), so end i alone adds its term.
    EXPECT_EQ(model.texts(1, 1).lower_force.x, "-5.00br");
    EXPECT_EQ(model.member_record(1).drift_inverse[0], 0);
}

// Name tests match whole characters (texts are UTF-8 in memory): the CP932 bytes of 心, ス
// and ズ hold "S", "X" and "Y", yet 偏心X is no short-term display case ("S", "EX", ...) and
// ケース or サイズ no X or Y case.
TEST(ResultPasses, CaseNameTestsMatchWholeCharacters) {
    const struct {
        const char* name;
        const char* part;
    } cases[] = {{"偏心X", "S"}, {"ケース", "X"}, {"サイズ", "Y"}};
    for (const auto& c : cases) {
        // This checks the premise: the letter really is among the CP932 bytes, so a bytewise
        // search in that encoding would find it. Without it the next check would prove little.
        EXPECT_NE(utf8_to_cp932(c.name).find(c.part), std::string::npos) << c.name;
        EXPECT_FALSE(contains(c.name, c.part)) << c.name;
    }
    // A real match must still be found, or a test that always answered no would pass the rows
    // above.
    EXPECT_TRUE(contains("地震EX", "EX"));
}
