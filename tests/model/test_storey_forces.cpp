// Storey forces and node sizes: the formula-term accumulator, storey marks and column
// heights, the eccentric-case forces with the support reactions taking over, and the
// member sizes gathered at the nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "result_model.h"

TEST(StoreyForces, AppendFormulaTerm) {
    const struct {
        double value;
        const char* suffix;
        const char* formula_before;
        const char* formula_after;
        double sum_after;  // from 1.0
    } cases[] = {
        {0.05, "br", "1.00", "1.00", 1.0},     {0.09, "br", "", "", 1.0},
        {-2.5, "", "1.00", "1.00-2.50", -1.5}, {2.5, "", "1.00", "1.00+2.50", 3.5},
        {0.1, "c", "", "0.10c", 1.1},          {-0.1, "ew", "", "-0.10ew", 0.9},
        {12.5, "br", "", "12.50br", 13.5},
    };
    for (const auto& c : cases) {
        double sum = 1.0;
        std::string formula = c.formula_before;
        append_formula_term(&sum, &formula, c.suffix, c.value);
        EXPECT_EQ(formula, c.formula_after) << c.value;
        EXPECT_DOUBLE_EQ(sum, c.sum_after) << c.value;
    }
}

namespace {

// A column line 1 (z 0) - 2 (z 2.8) - 3 (z 5.6), a brace from 5 (x 2, z 0) up to 2, and a
// wall 5-6 below 7-8; cases 長期, 偏心X, 偏心Y; node 1 supported in every case.
void storey_model(result_model& model, const std::vector<std::string>& names) {
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.8);
    model.node(3, 0, 0, 5.6);
    model.node(5, 2, 0, 0);
    model.node(6, 4, 0, 0);
    model.node(7, 2, 0, 2.8);
    model.node(8, 4, 0, 2.8);
    model.member(1, 1, 2, "c105");
    model.member(2, 2, 3, "c105");
    model.member(3, 5, 2, "br45");
    model.wall(1, 5, 6, 7, 8);
    model.cases(names);
    model.prepare(1);
    for (int k = 1; k <= model.doc.m_case_count; ++k) {
        model.doc.m_reaction[k][1].node = 1;
        model.doc.m_reaction[k][1].component[0] = 4;
        model.doc.m_reaction[k][1].component[1] = 5;
        model.doc.m_reaction[k][1].component[2] = 12;
    }
    model.doc.m_drift_height[1] = 2.8;
    model.doc.m_drift_height[2] = 0;
    model.doc.m_drift_height[3] = 5.6;
}

}  // namespace

TEST(StoreyForces, MarksAndColumnHeights) {
    result_model model;
    storey_model(model, {"長期", "偏心X", "偏心Y"});
    model.doc.calc_storey_forces();
    // Two storeys, level 2.8: the column below 2.8 does not reach above it, the one above does.
    EXPECT_EQ(model.node_record(1).storey_mark, 1);
    EXPECT_EQ(model.node_record(2).storey_mark, 2);
    EXPECT_EQ(model.node_record(3).storey_mark, 0);
    EXPECT_EQ(model.node_record(1).top_node, 2);
    EXPECT_DOUBLE_EQ(model.node_record(1).chain_length, 2.8);
    EXPECT_EQ(model.node_record(2).top_node, 3);
    EXPECT_DOUBLE_EQ(model.node_record(2).chain_length, 2.8);
}

TEST(StoreyForces, EccentricForcesAndSupports) {
    result_model model;
    storey_model(model, {"長期", "偏心X", "偏心Y"});
    model.doc.m_ecc_method = 1;
    member_data& brace = model.member_record(3);
    brace.case_force[force_n_i][1] = 3;
    brace.case_force[force_n_i][2] = 2;
    brace.case_force[force_n_i][3] = 1;
    member_data& column = model.member_record(2);  // lower end i at node 2
    column.case_force[force_n_i][1] = 7;
    column.case_force[force_qy_i][2] = -1.5;
    column.case_force[force_qz_i][3] = 2.5;
    model.doc.m_wall[1].force[2] = 6;
    model.doc.calc_storey_forces();

    const double f = std::atan2(2.8, 2.0);
    const node_data& five = model.node_record(5);
    EXPECT_NEAR(five.long_load, std::sin(f) * 3, 1e-12);
    EXPECT_NEAR(five.ecc_force_x, std::sin(f) / 2.8 * 2 * 2 + 3, 1e-12);  // brace + wall
    EXPECT_NEAR(model.node_record(6).ecc_force_x, 3, 1e-12);
    const node_data& two = model.node_record(2);
    EXPECT_NEAR(two.long_load, 7, 1e-12);
    EXPECT_NEAR(two.ecc_force_x, 1.5, 1e-12);
    EXPECT_NEAR(two.ecc_force_y, -2.5, 1e-12);
    // The supported node takes its reactions instead of the member sums.
    const node_data& one = model.node_record(1);
    EXPECT_EQ(one.long_load, 12);
    EXPECT_EQ(one.ecc_force_x, -4);
    EXPECT_EQ(one.ecc_force_y, -5);

    // Without the vertical-member rule the columns give no eccentric forces.
    model.doc.m_ecc_method = 0;
    model.doc.calc_storey_forces();
    EXPECT_EQ(two.ecc_force_x, 0);
    EXPECT_NEAR(two.long_load, 7, 1e-12);
}

TEST(StoreyForces, NoLongTermCaseLeavesTheForcesAtZero) {
    result_model model;
    storey_model(model, {"長期2", "偏心X", "偏心Y"});
    model.node_record(5).long_load = 9;
    model.member_record(3).case_force[force_n_i][1] = 3;
    model.doc.calc_storey_forces();
    EXPECT_EQ(model.node_record(5).long_load, 0);
    EXPECT_EQ(model.node_record(1).long_load, 0);
    EXPECT_EQ(model.node_record(1).storey_mark, 1);  // marks and heights still run
    EXPECT_EQ(model.node_record(1).top_node, 2);
}

TEST(NodeSizes, BeamsAndColumnsMeetingANode) {
    result_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.8);
    model.node(3, 3, 0, 2.8);
    model.node(4, 0, 3, 2.8);
    model.node(5, -3, 0, 2.8);
    model.member(1, 1, 2, "c105");
    model.member(2, 2, 3, "g150");  // rigid at 2, released at 3
    model.member(3, 5, 2, "g240");  // released at 2: the rigid end taken before stays
    model.member(4, 2, 4, "g180");
    model.member(5, 2, 3, "sb30");  // floor members give no sizes
    const struct {
        const char* symbol;
        double b, d;
    } sections[] = {{"c105", 0.105, 0.105},
                    {"g240", 0.105, 0.24},
                    {"g150", 0.105, 0.15},
                    {"g180", 0.12, 0.18},
                    {"sb30", 0.5, 0.9}};
    for (const auto& s : sections) {
        model.section(s.symbol);
        model.doc.m_section[model.doc.m_section.held()].dim[0] = s.b;
        model.doc.m_section[model.doc.m_section.held()].dim[1] = s.d;
        model.doc.m_section[model.doc.m_section.held()].shape = 1;
    }
    model.cases({"長期"});
    model.prepare();
    model.member_record(2).end_code[5] = 1;
    model.member_record(3).end_code[5] = 1;
    model.doc.collect_node_sizes();
    const node_data& two = model.node_record(2);
    EXPECT_DOUBLE_EQ(two.x_beam_depth, 0.15);
    EXPECT_EQ(two.x_beam_state, 1);
    EXPECT_DOUBLE_EQ(two.y_beam_width, 0.12);
    EXPECT_DOUBLE_EQ(two.y_beam_depth, 0.18);
    EXPECT_TRUE(two.column_ends_here);
    EXPECT_DOUBLE_EQ(two.top_column_width, 0.105);
    EXPECT_EQ(two.top_column_shape, 1);
    EXPECT_DOUBLE_EQ(two.column_width, 0.105);
    const node_data& one = model.node_record(1);
    EXPECT_TRUE(one.column_starts_here);
    EXPECT_TRUE(one.column_ends_here);  // at height 0
    EXPECT_EQ(one.column_state, 1);
    EXPECT_EQ(model.node_record(3).x_beam_state, 2);  // only released ends (the sb30 is skipped)
    EXPECT_DOUBLE_EQ(model.node_record(3).x_beam_depth, 0.15);
    EXPECT_DOUBLE_EQ(model.node_record(5).x_beam_depth, 0.24);
}

TEST(NodeSizes, TrimSizesAtSupportLikeEnds) {
    result_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.8);
    model.node(3, 3, 0, 2.8);
    model.node(4, 3, 0, 0);
    model.member(1, 1, 2, "c105");
    model.member(2, 2, 3, "g240");
    model.member(3, 4, 3, "c120");
    model.cases({"長期"});
    model.prepare(1);
    model.doc.m_reaction[1][1].node = 1;
    member_data& girder = model.member_record(2);
    girder.section_width = 0.105;
    girder.section_depth = 0.24;
    girder.end_code[0] = girder.end_code[1] = girder.end_code[2] = 1;  // end i: not free
    model.member_record(1).section_width = model.member_record(1).section_depth = 0.105;
    model.doc.collect_trim_sizes();
    const double* two = model.node_record(2).trim_size;
    EXPECT_NEAR(two[0], 105, 1e-9);
    EXPECT_NEAR(two[1], 105, 1e-9);
    EXPECT_EQ(two[2], 0);  // the girder's end i is not support-like
    const double* three = model.node_record(3).trim_size;
    EXPECT_NEAR(three[2], 240, 1e-9);
    EXPECT_NEAR(three[1], 105, 1e-9);
    EXPECT_EQ(three[3], 0);
}
