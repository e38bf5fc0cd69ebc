// Joint check: the kernels of one end in one case, the load-case loop with its factors and
// skipped cases, the squared interaction of the column head and foot check, trial joints
// and the judgement with its verdicts.
#include <gtest/gtest.h>

#include <cmath>

#include "joint_model.h"
#include "rules/joint_check.h"

namespace {

// One girder from node 1 to node 2 with the given load cases.
struct one_member : joint_model {
    int m = 0;
    explicit one_member(std::vector<std::string> cases = {"長期", "中期", "地震EX"})
        : joint_model(std::move(cases)) {
        node(1, 0, 0, 3);
        node(2, 4, 0, 3);
        m = member(1, 1, 2, "g120");
    }
    joint_check_args args(int end, int mode = 1, int flag = 0) {
        const member_data& member = at(m);
        joint_check_args a;
        a.code = member.joint_type[end];
        a.member = m;
        a.mode = mode;
        a.flag = flag;
        a.length = member.joint_length[end];
        a.count = member.joint_count[end];
        a.angle = doc.joint_direction_angle(m, member.joint_angle[end]);
        a.bend_capacity = member.joint_bending[end];
        a.bend_height = member.joint_bending[2 + end];
        return a;
    }
};

}  // namespace

TEST(JointCheck, CaseFactorsAndRatioOfExactlyOneFails) {
    const struct {
        int load_case;
        double tension, capacity, ratio;
        const char* verdict;
    } cases[] = {
        {1, 2.2, 10.0, 0.4, "OK"},  // 2.2 / 0.55 = 4
        {2, 4.0, 10.0, 0.5, "OK"},  // 4 x 1.25 = 5
        {3, 3.0, 10.0, 0.3, "OK"},  // a seismic case is not factored here
        {1, 0.55, 1.0, 1.0, "NG"},  // exactly 1.0 fails
        {2, 0.8, 1.0, 1.0, "NG"},  {2, 0.79, 1.0, 0.9875, "OK"},
    };
    for (const auto& c : cases) {
        one_member model;
        model.joint(model.m, 0, "X", c.capacity, 0.0);
        model.tension(model.m, 0, c.load_case, c.tension);
        model.doc.judge_member_joints(model.m, 1);
        EXPECT_NEAR(model.at(model.m).joint_ratio[0], c.ratio, 1e-12) << "case " << c.load_case;
        EXPECT_EQ(model.at(model.m).joint_verdict[0], c.verdict) << "case " << c.load_case;
    }
    // A ratio that is not a number is not below 1.0: it fails too.
    EXPECT_STREQ(joint_verdict_text(std::nan("")), "NG");
    EXPECT_STREQ(joint_verdict_text(0.999), "OK");
}

TEST(JointCheck, SkippedCasePrefixes) {
    const struct {
        const char* name;
        bool examined;
    } cases[] = {
        {"偏芯X", false},  {"偏心Y", false}, {"偏心X後", false},
        {"ダミー", false}, {"N値", false},   {"梁上荷重", false},
        {"X偏心", true},   {"地震EY", true}, {"Nchi", true},
    };
    for (const auto& c : cases) {
        one_member model({"長期", "中期", c.name});
        model.joint(model.m, 0, "X", 10.0, 0.0);
        model.tension(model.m, 0, 3, 5.0);
        model.doc.judge_member_joints(model.m, 1);
        EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], c.examined ? 0.5 : 0.0) << c.name;
    }
}

TEST(JointCheck, EveryCaseSkippedLeavesZeroAndNoGoverningCase) {
    one_member model({"N値", "梁上"});
    model.joint(model.m, 0, "X", 10.0, 5.0);
    model.tension(model.m, 0, 1, 5.0);
    model.force(model.m, 1, force_mz_i, 3.0);
    model.at(model.m).joint_case[0] = 7;
    model.doc.judge_member_joints(model.m, 1);
    EXPECT_EQ(model.at(model.m).joint_ratio[0], 0.0);
    EXPECT_EQ(model.at(model.m).joint_verdict[0], "OK");
    EXPECT_EQ(model.at(model.m).joint_verdict[1], "");  // no joint at end j
    EXPECT_EQ(model.at(model.m).joint_case[0], 0);
}

TEST(JointCheck, ZeroCapacityClassesAndClassCapacitiesWrittenByTheJudgement) {
    one_member model;
    model.joint(model.m, 0, "(い)", 0.0, 5.0);
    model.joint(model.m, 1, "'(2)", 0.0, 0.0);
    model.force(model.m, 3, force_qy_i, 2.0);  // shear at end i: 2 / 5
    model.doc.judge_all_joints();
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], 0.4);
    EXPECT_EQ(model.at(model.m).joint_verdict[0], "OK");
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_length[1], 15.9);

    model.tension(model.m, 0, 3, 0.01);  // any tension on "(い)" gives 1.0
    model.tension(model.m, 1, 3, 7.95);  // 7.95 / 15.9
    model.doc.judge_all_joints();
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], 1.0);
    EXPECT_EQ(model.at(model.m).joint_verdict[0], "NG");
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[1], 0.5);
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio_max, 1.0);

    model.joint(model.m, 0, "(いa)", 0.0, 0.0);
    model.doc.judge_all_joints();
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], 1.0);
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_length[0], 0.0);
}

TEST(JointCheck, EndWithoutJointIsCheckedInBendingOnly) {
    one_member model;
    model.joint(model.m, 0, "I", 0.0, 0.0);
    model.at(model.m).joint_bending[0] = 10.0;  // Mb of end i
    model.force(model.m, 3, force_mz_i, 4.0);
    model.force(model.m, 3, force_my_i, -3.0);
    model.force(model.m, 3, force_mx_i, 9.0);  // torsion does not count
    model.tension(model.m, 0, 3, 2.0);
    model.doc.judge_member_joints(model.m, 1);
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], 0.4);
    EXPECT_EQ(model.at(model.m).joint_verdict[0], "");
}

TEST(JointCheck, ZeroTensileCapacityOfAPlainJointFailsAtTheClamp) {
    one_member model;
    model.doc.m_joint_kind = 2;  // rated: "I" below 100 mm has no tensile capacity
    model.joint(model.m, 0, "I", 99.0, 2.0);
    model.doc.judge_member_joints(model.m, 1);
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], 0.0);
    EXPECT_EQ(model.at(model.m).joint_verdict[0], "OK");
    model.tension(model.m, 0, 3, 1.0);
    model.doc.judge_member_joints(model.m, 1);
    EXPECT_DOUBLE_EQ(model.at(model.m).joint_ratio[0], 999.99);
    EXPECT_EQ(model.at(model.m).joint_verdict[0], "NG");
}

TEST(JointCheck, SquaredInteractionOnlyInColumnHeadAndFootAtZeroDegrees) {
    one_member model;
    model.joint(model.m, 0, "X", 10.0, 10.0);
    model.tension(model.m, 0, 3, 6.0);
    model.force(model.m, 3, force_qz_i, -6.0);
    EXPECT_NEAR(model.doc.column_head_foot_ratio_i(model.args(0)), 0.72, 1e-12);
    EXPECT_NEAR(model.doc.max_joint_ratio_i(model.args(0)), 0.6, 1e-12);
    model.at(model.m).joint_angle[0] = 5;  // any angle but exactly 0: no squares
    EXPECT_LT(model.doc.column_head_foot_ratio_i(model.args(0)), 0.7);
}

TEST(JointCheck, KernelsOfPlainJoints) {
    joint_model model;
    CveskplotDoc& doc = model.doc;
    // "I" 150 mm x 1: tension 25.35, per unit 10.2 by band, 9.11 at 0 degrees by angle.
    const struct {
        int joint_kind, joint_check, mode;
        double tension, shear, compression, angle, ratio;
    } cases[] = {
        {0, 1, 1, 12.675, 0, 0, 0, 0.5},  // T / (0.169 x 150)
        {0, 1, 1, 0, 5.1, 0, 0, 0.5},     // Q / 10.2 (band)
        {0, 1, 2, 0, 9.11, 0, 0, 1.0},    // mode 2, 0 degrees: angle formula
        {0, 1, 2, 0, 5.1, 0, 1, 0.5},     // mode 2, 1 degree: the band
        {0, 1, 1, 10.2, 0, 0, 30, 0.5},   // T sin 30 / 10.2 governs
        {0, 0, 1, 0, 0, 10.2, 30, 0.5},   // compression term C sin 30 / 10.2
        {0, 1, 1, 0, 0, 10.2, 30, 0.0},   // no compression term
        {0, 2, 2, 0, 0, 50.0, 30, 0.0},
        {0, 3, 1, 0, 0, 10.2, 90, 1.0},   // mode 1 takes the band even at 90
        {0, 3, 2, 0, 0, 15.56, 90, 1.0},  // mode 2 takes the angle: 15.56 per unit
        {3, 0, 1, 0, 0, 7.8, 90, 1.0},    // kind 3: (5.97 + 1.83) x n
        {3, 1, 1, 14.4, 0, 0, 30, 0.5},   // kind 3: no sine term, no cosine
    };
    for (const auto& c : cases) {
        doc.m_joint_kind = c.joint_kind;
        doc.m_joint_check = c.joint_check;
        const double expected = c.ratio;
        EXPECT_NEAR(doc.joint_axial_shear_ratio("I", c.mode, 0, c.tension, c.shear, c.compression,
                                                150, 1, c.angle),
                    expected, 1e-9)
            << "kind " << c.joint_kind << " check " << c.joint_check << " angle " << c.angle;
    }
}

TEST(JointCheck, BendingKernel) {
    joint_model model;
    CveskplotDoc& doc = model.doc;
    doc.m_bend_compression = 1;
    // class label path: the length field is the tensile capacity
    EXPECT_DOUBLE_EQ(doc.joint_bending_ratio("X", 10, 20, 0, 0, 40, 1, 0, 5), 0.5);
    EXPECT_DOUBLE_EQ(doc.joint_bending_ratio("X", 10, 20, 0, 0, 40, 1, 1, 5), 0.25 + 0.05);
    EXPECT_DOUBLE_EQ(doc.joint_bending_ratio("X", 10, 20, 0, 0, 40, 0, 0, 5), 0.0);  // D = 0
    // plain joint: rated "T" of 23 kN
    doc.m_joint_kind = 2;
    EXPECT_NEAR(doc.joint_bending_ratio("T", 10, 150, 1, 0, 0, 1, 0, 5), 5.0 / 11.5, 1e-12);
    // compression ignored: bending plus tension always
    doc.m_bend_compression = 0;
    EXPECT_NEAR(doc.joint_bending_ratio("T", 10, 150, 1, 0, 40, 1, 0, 5), 0.25, 1e-12);
    EXPECT_NEAR(doc.joint_bending_ratio("T", 10, 150, 1, 0, 0, 1, 11.5, 5), 0.5, 1e-12);
}

TEST(JointCheck, FlagOneGivesTheBendingRatioAloneAndTheGoverningCase) {
    one_member model({"長期", "中期", "地震EX", "地震EY"});
    model.joint(model.m, 0, "X", 10.0, 10.0);
    model.at(model.m).joint_bending[0] = 10.0;
    model.force(model.m, 3, force_qy_i, 9.0);   // shear 0.9 in case 3
    model.force(model.m, 1, force_mz_i, 1.1);   // bending 0.2 in case 1 (factor 1/0.55)
    model.force(model.m, 2, force_mz_i, 2.4);   // bending 0.3 in case 2 (factor 1.25)
    model.force(model.m, 4, force_my_i, -3.0);  // bending 0.3 in case 4: the earlier case wins
    EXPECT_NEAR(model.doc.max_joint_ratio_i(model.args(0, 1, 0)), 0.9, 1e-12);
    EXPECT_EQ(model.at(model.m).joint_case[0], 2);
    EXPECT_NEAR(model.doc.max_joint_ratio_i(model.args(0, 1, 1)), 0.3, 1e-12);
    EXPECT_EQ(model.at(model.m).joint_case[0], 2);
    model.force(model.m, 4, force_my_i, -3.5);
    model.doc.max_joint_ratio_i(model.args(0));
    EXPECT_EQ(model.at(model.m).joint_case[0], 4);
}

TEST(JointCheck, TrialJoints) {
    one_member model;
    model.joint(model.m, 0, "I", 150.0, 2.0);
    model.force(model.m, 3, force_qy_i, 5.97);
    joint_check_args a = model.args(0);
    a.flag = 0;
    EXPECT_NEAR(model.doc.trial_joint_ratio_i(a), 5.97 / 20.4, 1e-12);
    a.flag = 1;
    EXPECT_NEAR(model.doc.trial_joint_ratio_i(a), 0.5, 1e-12);
    a.code = "(ほ)";
    EXPECT_DOUBLE_EQ(model.doc.trial_joint_ratio_i(a), 0.0);
    EXPECT_DOUBLE_EQ(model.doc.trial_joint_ratio_j(model.args(1)), 0.0);
}
