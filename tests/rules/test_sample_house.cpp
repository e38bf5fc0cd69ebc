// The joint rules on the sample house: design values from its results, then the joint
// check and labels of every member with class labels at its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/document.h"
#include "platform/text.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/ui_script.h"

TEST(SampleHouse, JointChecksGivePlausibleRatios) {
    sample_house house;
    ASSERT_TRUE(std::filesystem::exists(house.model)) << "the sample house is there";
    CveskplotDoc doc;
    scripted_ui ui;  // answers any message of the load
    ASSERT_TRUE(open_model(doc, house.model));
    doc.fill_joint_design_values();

    double largest_tension = 0.0;
    for (int m = 1; m <= doc.m_member.count(); ++m) {
        largest_tension = std::max(
            {largest_tension, doc.m_member[m].anchor_force[0], doc.m_member[m].anchor_force[1]});
    }
    EXPECT_GT(largest_tension, 0.0);
    EXPECT_LT(largest_tension, 500.0);

    // Hardware at every column and girder end: tension and shear capacities of the class.
    int checked = 0;
    for (int m = 1; m <= doc.m_member.count(); ++m) {
        member_data& member = doc.m_member[m];
        const bool column = starts_with(member.symbol, "c");
        const bool girder = starts_with(member.symbol, "g");
        if (!column && !girder) continue;
        for (int end = 0; end < 2; ++end) {
            member.joint_type[end] = column ? "(と)" : "'(2)";
            member.joint_count[end] = column ? 10.0 : 8.0;
        }
        ++checked;
    }
    ASSERT_GT(checked, 0);
    doc.judge_all_joints();
    doc.make_joint_labels();

    double largest = 0.0;
    int rated = 0;
    for (int m = 1; m <= doc.m_member.count(); ++m) {
        const member_data& member = doc.m_member[m];
        for (int end = 0; end < 2; ++end) {
            const double r = member.joint_ratio[end];
            EXPECT_TRUE(std::isfinite(r));
            EXPECT_GE(r, 0.0);
            largest = std::max(largest, r);
            if (r > 0.0) ++rated;
            if (!member.joint_type[end].empty()) {
                EXPECT_TRUE(member.joint_verdict[end] == "OK" || member.joint_verdict[end] == "NG");
            }
        }
    }
    EXPECT_GT(rated, checked);  // most checked ends carry force
    EXPECT_GT(largest, 0.05);
    EXPECT_LT(largest, 20.0);
}
