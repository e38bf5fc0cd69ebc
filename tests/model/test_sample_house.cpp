// Opening the sample house: counts and load cases as its files give them, and every
// result line of the results file found again in the document.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "model_fixture.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"

namespace {

const std::filesystem::path sample_folder = std::filesystem::path(VESK_SOURCE_DIR) / "samples";

class SampleHouse : public ::testing::Test {
protected:
    sample_house sample;
    const temp_folder& folder = sample.folder;
    fake_frame frame;
    CveskplotDoc doc;
    std::vector<std::string> result_lines;

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(sample.model)) << "the sample house is there";
        std::istringstream text(
            replace_all(cp932_to_utf8(read_file_bytes(sample_folder / "house.plt").value_or("")),
                        "\r\n", "\n"));
        for (std::string line; std::getline(text, line);) result_lines.push_back(line);
        doc.m_frame = &frame;
        scripted_ui ui;
        ASSERT_TRUE(open_model(doc, folder.path() / "house.dat"));
        expect_script_done(ui);
    }

    double number(const std::vector<std::string>& fields, std::size_t i) const {
        return i < fields.size() ? to_double(fields[i]) : 0.0;
    }
};

}  // namespace

TEST_F(SampleHouse, CountsAndLoadCases) {
    EXPECT_EQ(doc.m_node.count(), 36);
    EXPECT_EQ(doc.m_member.count(), 87);
    EXPECT_EQ(doc.m_truss.count(), 8);
    EXPECT_EQ(doc.m_wall.count(), 8);
    EXPECT_EQ(doc.m_section.count(), 10);
    EXPECT_EQ(doc.m_material.count(), 4);
    EXPECT_EQ(doc.m_support[1].count(), 12);
    EXPECT_EQ(doc.m_case_count, 8);
    EXPECT_EQ(doc.m_case_name,
              (std::vector<std::string>{"", "長期", "中期", "地震EX", "地震EY", "暴風X", "暴風Y",
                                        "偏心X", "偏心Y", "短期最大"}));
    EXPECT_EQ(doc.m_case_long, 1);
    EXPECT_EQ(doc.m_case_ecc_x, 7);
    EXPECT_EQ(doc.m_case_ecc_y, 8);
    EXPECT_EQ(doc.m_case_wind_x, 5);
    EXPECT_EQ(doc.m_case_wind_y, 6);
    EXPECT_EQ(doc.m_unit_system, "kN・m");

    EXPECT_DOUBLE_EQ(doc.m_node[36].coord[0], 9.1);
    EXPECT_DOUBLE_EQ(doc.m_node[36].coord[2], 5.7);
    EXPECT_EQ(doc.m_member[86].symbol, "sb10");
    EXPECT_EQ(std::vector<int>(doc.m_member[86].end_code, doc.m_member[86].end_code + 6),
              (std::vector<int>{1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(doc.m_truss[3].node_j, 17);
    EXPECT_EQ(doc.m_wall[2].spec, "ewHi");
    EXPECT_EQ(doc.m_wall[2].multiplier, 15.1);
    EXPECT_EQ(doc.m_material[1].name, "スギE70");
}

// Every displacement, member force, truss force, wall force and reaction line of every
// load case is in the document as the file gives it.
TEST_F(SampleHouse, EveryResultLineIsInTheDocument) {
    std::string block;
    int load_case = 0, line_in_block = 0, checked = 0;
    for (const std::string& line : result_lines) {
        const std::vector<std::string> f = split_at_commas(line);
        if (f.size() == 2 && to_int(f[1]) > 0 && !(f[0][0] >= '0' && f[0][0] <= '9')) {
            block = f[0];
            load_case = to_int(f[1]);
            line_in_block = 0;
            continue;
        }
        if (load_case == 0 || f.empty()) continue;
        ++line_in_block;
        if (block == "節点変位") {
            const node_data& node = doc.m_node[line_in_block];
            ASSERT_EQ(node.result_number[load_case], to_int(f[0]));
            for (int axis = 0; axis < 3; ++axis) {
                ASSERT_EQ(node.displacement[axis][load_case], number(f, 1 + axis)) << line;
            }
        } else if (block == "骨組要素応力") {
            const member_data& member = doc.m_member[doc.find_member(to_int(f[0]))];
            for (int value = 0; value < 15; ++value) {
                ASSERT_EQ(member.case_force[value][load_case], number(f, 2 + value)) << line;
            }
        } else if (block == "トラス要素応力") {
            ASSERT_EQ(doc.m_truss[doc.find_truss(to_int(f[0]))].axial[load_case], -number(f, 1))
                << line;
        } else if (block == "壁要素応力") {
            const wall_data& wall = doc.m_wall[doc.find_wall(to_int(f[0]))];
            ASSERT_EQ(wall.force[load_case], std::fabs(number(f, 1))) << line;
            ASSERT_EQ(wall.case_axial[load_case], -number(f, 2)) << line;
        } else if (block == "支点反力") {
            const reaction_data& reaction = doc.m_reaction[load_case][line_in_block];
            ASSERT_EQ(reaction.node, to_int(f[0])) << line;
            for (int c = 0; c < 6; ++c) ASSERT_EQ(reaction.component[c], number(f, 1 + c)) << line;
        } else {
            continue;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 8 * (36 + 87 + 8 + 8 + 12));
}
