// The joint rules on the sample house: design values from its results, then the joint
// check and labels of every member with class labels at its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "model/document.h"
#include "platform/text.h"
#include "support/temp_folder.h"
#include "support/ui_script.h"

namespace {

// The sample house copied into a temporary folder, its results written after its model.
struct copied_house {
    temp_folder folder;
    std::filesystem::path model;
    copied_house() {
        const std::filesystem::path samples = std::filesystem::path(VESK_SOURCE_DIR) / "samples";
        for (const auto& entry : std::filesystem::directory_iterator(samples)) {
            if (entry.path().filename().string().rfind("house", 0) == 0) {
                std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
            }
        }
        model = folder.path() / "house.dat";
        using namespace std::chrono;
        const auto base = floor<minutes>(system_clock::now()) - hours(1);
        std::filesystem::last_write_time(model, file_clock::from_sys(base + seconds(10)));
        std::filesystem::last_write_time(folder.path() / "house.plt", file_clock::from_sys(base + seconds(20)));
    }
};

}  // namespace

TEST(SampleHouse, JointChecksGivePlausibleRatios) {
    copied_house house;
    if (!std::filesystem::exists(house.model)) GTEST_SKIP() << "no sample house";
    CveskplotDoc doc;
    scripted_ui ui;  // answers any message of the load
    ASSERT_TRUE(doc.load_model(house.model));
    doc.fill_joint_design_values();

    double largest_tension = 0.0;
    for (int m = 1; m <= doc.m_member_count; ++m) {
        largest_tension = std::max({largest_tension, doc.m_member[m].anchor_force[0],
                                    doc.m_member[m].anchor_force[1]});
    }
    EXPECT_GT(largest_tension, 0.0);
    EXPECT_LT(largest_tension, 500.0);

    // Hardware at every column and girder end: tension and shear capacities of the class.
    int checked = 0;
    for (int m = 1; m <= doc.m_member_count; ++m) {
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
    for (int m = 1; m <= doc.m_member_count; ++m) {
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
