// The joint design values derived from the member end forces: tension and compression
// parts per case, the long-term tensions, the anchor forces and the per-end maxima.
#include <gtest/gtest.h>

#include "joint_model.h"

TEST(DesignForces, AxialPartsBySignAtEachEnd) {
    joint_model model({"長期", "中期", "地震EX", "偏心X", "N値"});
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 3);
    const int m = model.member(1, 1, 2, "c120");
    const struct {
        int load_case;
        double n_i, n_j;
        double compression_i, compression_j, tension_i, tension_j;
    } cases[] = {
        {1, -2.0, 2.0, 0, 0, 2.0, 2.0},  // tension: negative at i, positive at j
        {2, 3.0, -3.0, 3.0, 3.0, 0, 0},  // compression
        {3, -4.0, -1.0, 0, 1.0, 4.0, 0},
        {4, -50.0, 50.0, 0, 0, 50.0, 50.0},
        {5, -60.0, 0.0, 0, 0, 60.0, 0},
    };
    for (const auto& c : cases) {
        model.force(m, c.load_case, force_n_i, c.n_i);
        model.force(m, c.load_case, force_n_j, c.n_j);
    }
    model.force(m, 3, force_qy_i, -5.0);
    model.force(m, 2, force_qz_j, 4.0);
    model.force(m, 4, force_qy_i, 90.0);  // skipped case
    model.doc.fill_joint_design_values();

    const member_data& r = model.at(m);
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(r.axial_part[0][c.load_case], c.compression_i) << c.load_case;
        EXPECT_DOUBLE_EQ(r.axial_part[1][c.load_case], c.compression_j) << c.load_case;
        EXPECT_DOUBLE_EQ(r.axial_part[2][c.load_case], c.tension_i) << c.load_case;
        EXPECT_DOUBLE_EQ(r.axial_part[3][c.load_case], c.tension_j) << c.load_case;
    }
    EXPECT_DOUBLE_EQ(r.long_tension[0], 2.0);  // case 1, unfactored
    EXPECT_DOUBLE_EQ(r.long_tension[1], 2.0);
    // factored maxima over the examined cases (1/0.55, 1.25, 1; "偏心", "N値" skipped)
    EXPECT_DOUBLE_EQ(r.anchor_force[0], 4.0);
    EXPECT_DOUBLE_EQ(r.end_tension[0], 4.0);
    EXPECT_DOUBLE_EQ(r.anchor_force[1], 2.0 / 0.55);
    EXPECT_DOUBLE_EQ(r.end_tension[1], 2.0 / 0.55);
    EXPECT_DOUBLE_EQ(r.end_compression[0], 3.75);
    EXPECT_DOUBLE_EQ(r.end_compression[1], 3.75);
    EXPECT_DOUBLE_EQ(r.end_shear[0], 5.0);
    EXPECT_DOUBLE_EQ(r.end_shear[1], 5.0);
}

TEST(DesignForces, MembersWithoutCaseArraysAreLeftAlone) {
    joint_model model;
    member_data bare;
    bare.symbol = "g120";
    model.doc.m_member.push_back(bare);
    model.doc.m_member_count = 1;
    model.doc.fill_joint_design_values();
    EXPECT_EQ(model.at(1).long_tension[0], 0.0);
    EXPECT_EQ(model.at(1).anchor_force[1], 0.0);
}

TEST(DesignForces, JointCheckReadsTheFilledParts) {
    joint_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 4, 0, 0);
    const int m = model.member(1, 1, 2, "g120");
    model.joint(m, 1, "(と)", 0.0, 0.0);
    model.force(m, 3, force_n_j, 7.5);  // tension at end j
    model.doc.fill_joint_design_values();
    model.doc.judge_all_joints();
    EXPECT_DOUBLE_EQ(model.at(m).joint_ratio[1], 0.5);
    EXPECT_EQ(model.at(m).joint_verdict[1], "OK");
}
