// Joint labelling: the member and end ladders at their bounds, the required anchor length
// and the short-term forces with their case factors, skipped cases and column uplift.
#include <gtest/gtest.h>

#include "joint_model.h"

namespace {

struct labelled : joint_model {
    int m = 0;
    labelled(const std::string& symbol, double z_i = 0.0, double z_j = 3.0,
             std::vector<std::string> cases = {"長期", "中期", "地震EX"})
        : joint_model(std::move(cases)) {
        node(1, 0, 0, z_i);
        node(2, 0, 0, z_j);
        m = member(1, 1, 2, symbol);
    }
};

}  // namespace

TEST(JointLabels, MemberLabelLadders) {
    const struct {
        const char* symbol;
        double tension_i, tension_j;
        const char* label;
    } cases[] = {
        {"g120", 8.08, 0, "'(3)"},  // 10.1 exactly
        {"g120", 8.1, 0, "'(4)"},
        {"g120", 13.0, 2.0, "'(4)"},  // 16.25 > 15.9: classed by 13.0 itself
        {"g120", 17.0, 0, "out"},
        {"c120", 0, 0, "(い)"},
        {"c120", 0, 2.704, "(ろ)"},  // 3.38 exactly
        {"c120", 23.0, 0, "(ぬ)"},   // 28.75
        {"c120", 25.0, 0, "(り)"},   // 31.25 > 30: classed by 25.0
        {"c120", 31.0, 0, "out"},    // no "(り×2)" for the member
        {"sgr105", 5.0, 0, ""},
        {"dg300", 5.0, 0, ""},
        {"dc300", 5.0, 0, ""},
        {"gc120", 8.1, 0, "'(4)"},  // both "g" and "c": a girder
        {"br90", 5.0, 0, ""},
    };
    for (const auto& c : cases) {
        labelled model(c.symbol);
        model.at(model.m).long_tension[0] = c.tension_i;
        model.at(model.m).long_tension[1] = c.tension_j;
        EXPECT_EQ(model.doc.make_member_joint_label(model.m), c.label)
            << c.symbol << " " << c.tension_i;
    }
}

TEST(JointLabels, EndLabelLadders) {
    const struct {
        const char* symbol;
        int ladder;
        double force;
        const char* label;
    } cases[] = {
        {"g120", 1, 9.0, "'(4)"},  {"g120", 0, 9.0, "'(2)"},    {"g120", 0, 8.08, "'(1)"},
        {"g120", 1, 8.08, "'(3)"}, {"g120", 0, 16.0, "(ち)"},   {"g120", 0, 24.0, "(ぬ)"},
        {"g120", 0, 24.1, "(り)"}, {"g120", 0, 50.0, "(り×2)"}, {"g120", 1, 50.5, "out"},
        {"c120", 0, 0.0, "(い)"},  {"c120", 0, 0.001, "(ろ)"},  {"c120", 1, 27.0, "(ぬ)"},
        {"c120", 0, 27.9, "(ぬ)"}, {"c120", 0, 45.0, "(り×2)"}, {"c120", 0, 50.5, "out"},
        {"hgr105", 0, 5.0, ""},    {"dc300", 0, 5.0, ""},       {"t90", 0, 5.0, ""},
    };
    for (const auto& c : cases) {
        labelled model(c.symbol);
        EXPECT_EQ(model.doc.make_end_joint_label(model.m, c.ladder, c.force), c.label)
            << c.symbol << " c=" << c.ladder << " F=" << c.force;
    }
}

TEST(JointLabels, RequiredLengthByJointKind) {
    const struct {
        int kind;
        double tension;
        int length;
    } cases[] = {{0, 0.0, 0}, {0, 3.0, 18}, {1, 3.0, 19}, {2, 3.0, 18}, {0, 0.168, 1}};
    for (const auto& c : cases) {
        labelled model("g120");
        model.doc.m_joint_kind = c.kind;
        model.at(model.m).long_tension[1] = c.tension;
        model.doc.make_joint_labels();
        EXPECT_EQ(model.at(model.m).required_length, c.length) << c.kind << " " << c.tension;
    }
}

TEST(JointLabels, ShortTermForcesFactorsAndSkippedCases) {
    // girder: case 1 x 1/0.55, case 2 x 1.25, seismic x 1.25, "偏心" anywhere skipped
    labelled model("g120", 3.0, 3.0, {"長期", "中期", "地震EX", "暴風X", "X偏心", "偏芯Y"});
    model.tension(model.m, 0, 1, 5.5);   // 10.0
    model.tension(model.m, 1, 2, 8.0);   // 10.0
    model.tension(model.m, 0, 3, 12.0);  // 15.0: governs end i
    model.tension(model.m, 1, 4, 12.0);  // 12.0 (wind: 1): governs end j
    model.tension(model.m, 0, 5, 40.0);  // skipped
    model.tension(model.m, 1, 6, 20.0);  // "偏芯" is not skipped here: 20
    model.doc.make_joint_labels();
    EXPECT_EQ(model.at(model.m).hardware_label[2], "(ち)");  // 15 / 0.8 = 18.75
    EXPECT_EQ(model.at(model.m).hardware_label[3], "(り)");  // 20 / 0.8 = 25
    EXPECT_EQ(model.at(model.m).hardware_label[0], "'(3)");  // no long-term force
    EXPECT_EQ(model.at(model.m).hardware_label[1], "'(1)");
    EXPECT_EQ(model.at(model.m).member_label, "'(3)");
}

TEST(JointLabels, ColumnUpliftAtTheLowerEndAndLongTermFromNValue) {
    labelled model("c120", 0.0, 3.0);
    model.doc.m_node[1].uplift[3] = 6.3;   // 6.3 x 1.25 = 7.875; / 0.9 = 8.75
    model.doc.m_node[2].uplift[3] = 40.0;  // the upper end takes no uplift
    model.at(model.m).nvalue_force = 4.0;
    model.at(model.m).long_tension[0] = 2.0;
    model.doc.make_joint_labels();
    EXPECT_EQ(model.at(model.m).hardware_label[2], "(へ)");
    EXPECT_EQ(model.at(model.m).hardware_label[3], "(い)");
    // columns: both long-term labels from the larger long-term force, on ladder 0
    EXPECT_EQ(model.at(model.m).hardware_label[1], "(は)");  // N-value 4.0 / 0.9 = 4.44
    EXPECT_EQ(model.at(model.m).hardware_label[0], model.at(model.m).hardware_label[1]);
}

TEST(JointLabels, ColumnWithoutTensionIsLowestClassAtBothEnds) {
    labelled model("c120", 3.0, 0.0);
    model.tension(model.m, 0, 3, -2.0);
    model.doc.m_node[1].uplift[3] = -1.0;
    model.doc.make_joint_labels();
    EXPECT_EQ(model.at(model.m).hardware_label[2], "(い)");
    EXPECT_EQ(model.at(model.m).hardware_label[3], "(い)");
}

TEST(JointLabels, EndNodeMissingFromTheModelHasHeightAndUpliftZero) {
    labelled model("c120", 5.0, 8.0);
    model.at(model.m).node_i = 99;  // not a node: height 0, so end i is the lower end
    model.doc.make_joint_labels();
    EXPECT_EQ(model.at(model.m).hardware_label[2], "(い)");
    EXPECT_EQ(model.at(model.m).hardware_label[3], "(い)");
}
