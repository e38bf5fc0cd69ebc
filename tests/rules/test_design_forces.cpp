// The joint design values derived from the member end forces: tension and compression
// parts per case, the long-term tensions, the anchor forces and the per-end maxima; the
// short-term envelopes of trusses and walls.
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
        {3, -4.0, -1.0, 0, 1.0, 4.0, 0}, {4, -50.0, 50.0, 0, 0, 50.0, 50.0},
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
    model.doc.m_member.set_count(1);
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

// The envelope of a truss or wall is the short-term force of largest magnitude over the
// cases after case 1 that the checks do not skip, case 2 times 1.25, its sign kept.
TEST(DesignForces, TrussAndWallEnvelopesAreTheLargestShortTermForces) {
    joint_model model({"長期", "中期", "地震EX", "偏心X"});
    CveskplotDoc& doc = model.doc;
    const struct {
        double force[5];  // cases 1 to 4 (entry 0 unused)
        double envelope;
        int envelope_case;
    } trusses[] = {
        {{0, -20.0, -4.0, 4.5, 30.0},
         -5.0,
         2},  // -4 x 1.25 = -5 beats 4.5; case 1 and 偏心X left out
        {{0, 0.0, 3.0, -4.0, 0.0}, -4.0, 3},  // 3 x 1.25 = 3.75 below |-4|
        {{0, 0.0, 0.0, 0.0, 0.0}, 0.0, 2},    // no force: the first case on the tie
    };
    doc.m_truss.resize_held(0);
    for (const auto& t : trusses) {
        truss_data truss;
        truss.number = doc.m_truss.held() + 1;
        truss.alloc_case_arrays(doc.m_case_count + 1);
        for (int k = 1; k <= 4; ++k) truss.axial[k] = t.force[k];
        doc.m_truss.push_back(truss);
    }
    doc.m_truss.set_count(doc.m_truss.held());
    wall_data wall;
    wall.number = 1;
    wall.alloc_case_arrays(doc.m_case_count + 1);
    const double axial[5] = {0, 9.0, 2.0, -2.4, 40.0};  // 2 x 1.25 = 2.5 beats |-2.4|
    const double shear[5] = {0, 9.0, 6.0, 8.0, 40.0};   // 6 x 1.25 = 7.5 below 8
    for (int k = 1; k <= 4; ++k) {
        wall.case_axial[k] = axial[k];
        wall.force[k] = shear[k];
    }
    doc.m_wall.hold(0);
    doc.m_wall.push_back(wall);
    doc.m_wall.set_count(1);
    doc.fill_stress_design_forces();

    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(doc.m_truss[i].axial[0], trusses[i - 1].envelope) << i;
        EXPECT_EQ(doc.m_truss[i].envelope_case, trusses[i - 1].envelope_case) << i;
    }
    EXPECT_DOUBLE_EQ(doc.m_wall[1].envelope[0], 2.5);
    EXPECT_EQ(doc.m_wall[1].envelope_case[0], 2);
    EXPECT_DOUBLE_EQ(doc.m_wall[1].envelope[1], 8.0);
    EXPECT_EQ(doc.m_wall[1].envelope_case[1], 3);
}
