// Sheet membership: nodes and elements on grid lines, floor levels and member-file sheets,
// the sheet extents, node paths with their development positions, and the two plan
// geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "rules/open_model.h"
#include "support/sample_house.h"
#include "model/document.h"
#include "sheet_model.h"
#include "support/scripted_ui_check.h"

namespace {

int flagged(const std::vector<unsigned char>& flags) {
    int count = 0;
    for (std::size_t i = 1; i < flags.size(); ++i) count += flags[i] != 0;
    return count;
}

}  // namespace

TEST(SheetMembership, NodesWithinOneCentimetreOfAGridLineAreOnIt) {
    const struct {
        double offset;
        bool on;
    } cases[] = {{0.0, true},    {0.009, true},   {-0.009, true},
                 {0.011, false}, {-0.011, false}, {0.5, false}};
    for (const auto& c : cases) {
        sheet_model m;
        m.node(1, 2.0 + c.offset, 1.0, 0.0);
        m.node(2, 1.0, 4.0 + c.offset, 0.0);
        m.done();
        m.xline("X1", 2.0);
        m.yline("Y1", 4.0);
        m.doc.build_sheet_membership(1);
        m.doc.build_sheet_membership(2);
        EXPECT_EQ(m.doc.m_node_on_sheet[1][1][1] != 0, c.on) << c.offset;
        EXPECT_EQ(m.doc.m_node_on_sheet[2][1][2] != 0, c.on) << c.offset;
        EXPECT_EQ(m.doc.m_node_on_sheet[1][1][2], 0);
    }
}

TEST(SheetMembership, FloorBandsIncludeBothBoundsWidenedByOneCentimetre) {
    const struct {
        double z;
        bool on;
    } cases[] = {{2.99, true}, {3.0, true}, {3.01, true}, {2.989, false}, {3.011, false}};
    for (const auto& c : cases) {
        sheet_model m;
        m.node(1, 0, 0, c.z);
        m.node(2, 1, 0, 3.0);
        m.member(1, 1, 2);
        m.done();
        m.floor("FL2", 3.0, 3.0);
        m.doc.build_sheet_membership(3);
        EXPECT_EQ(m.doc.m_node_on_sheet[3][1][1] != 0, c.on) << c.z;
        EXPECT_EQ(m.doc.m_member_on_sheet[3][1][1] != 0, c.on) << c.z;
    }
}

TEST(SheetMembership, ElementsNeedAllEndsOrCornersOnTheSheet) {
    sheet_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 0, 0, 3);
    m.node(3, 0, 4, 0);
    m.node(4, 0, 4, 3);
    m.node(5, 0.5, 4, 3);
    m.member(1, 1, 2);   // on X1
    m.member(2, 2, 5);   // one end 0.5 m away
    m.member(3, 2, 99);  // end node missing: taken at x = 0
    m.truss(1, 1, 4);
    m.truss(2, 1, 5);
    m.wall(1, 1, 3, 2, 4);
    m.wall(2, 1, 3, 2, 5);  // one corner off the line
    m.done();
    m.xline("X1", 0.0);
    m.doc.build_sheet_membership(1);
    const auto& members = m.doc.m_member_on_sheet[1][1];
    EXPECT_EQ(members[1], 1);
    EXPECT_EQ(members[2], 0);
    EXPECT_EQ(members[3], 1);
    EXPECT_EQ(m.doc.m_node_on_sheet[1][1][2], 1);  // the end of member 2 on the line
    EXPECT_EQ(m.doc.m_node_on_sheet[1][1][5], 0);
    EXPECT_EQ(m.doc.m_truss_on_sheet[1][1][1], 1);
    EXPECT_EQ(m.doc.m_truss_on_sheet[1][1][2], 0);
    EXPECT_EQ(m.doc.m_wall_on_sheet[1][1][1], 1);
    EXPECT_EQ(m.doc.m_wall_on_sheet[1][1][2], 0);
    // extents: largest h, largest v, smallest h, smallest v (y and z of the nodes on X1)
    EXPECT_DOUBLE_EQ(m.doc.m_sheet_extent[1][0][1], 4.0);
    EXPECT_DOUBLE_EQ(m.doc.m_sheet_extent[1][1][1], 3.0);
    EXPECT_DOUBLE_EQ(m.doc.m_sheet_extent[1][2][1], 0.0);
    EXPECT_DOUBLE_EQ(m.doc.m_sheet_extent[1][3][1], 0.0);
}

TEST(SheetMembership, AKindWithoutSheetsKeepsItsOldTables) {
    sheet_model m;
    m.node(1, 0, 0, 0);
    m.done();
    m.xline("X1", 0.0);
    m.doc.build_sheet_membership(1);
    m.doc.m_xline.set_count(0);
    m.doc.build_sheet_membership(1);
    m.doc.build_sheet_membership(7);
    EXPECT_EQ(m.doc.m_membership_count[1], 1);
    EXPECT_EQ(m.doc.m_node_on_sheet[1][1][1], 1);
}

TEST(SheetMembership, MemberListsNameMembersTrussesAndWallsWithTheirNodes) {
    sheet_model m;
    for (int n = 1; n <= 8; ++n) m.node(n, n, 0, 0);
    m.member(12, 1, 2);
    m.member(13, 3, 4);
    m.truss(3, 5, 6);
    m.wall(7, 5, 6, 7, 8);
    m.done();
    m.write("list.mem",
            "\n 5 \n1,12\n2,3\n3,7\n4,1\n1,99\n1,13\n");  // the last line is past the count
    m.sheet("S1", "list.mem", 0);
    m.sheet("missing", "none.mem", 0);
    m.sheet("S3", std::filesystem::path("/no/such/folder/list.mem").string(),
            1);  // falls back to the model's folder
    m.doc.build_sheet_membership(4);
    const CveskplotDoc& d = m.doc;
    EXPECT_EQ(d.m_member_on_sheet[4][1][1], 1);
    EXPECT_EQ(d.m_member_on_sheet[4][1][2], 0);
    EXPECT_EQ(d.m_truss_on_sheet[4][1][1], 1);
    EXPECT_EQ(d.m_wall_on_sheet[4][1][1], 1);
    EXPECT_EQ(flagged(d.m_node_on_sheet[4][1]), 2 + 4);  // nodes 1, 2 and 5..8
    EXPECT_EQ(d.m_node_on_sheet[4][1][3], 0);
    EXPECT_EQ(flagged(d.m_node_on_sheet[4][2]), 0);
    EXPECT_EQ(flagged(d.m_member_on_sheet[4][3]), 1);
    // direction 0: h = y, v = z
    EXPECT_DOUBLE_EQ(d.m_sheet_extent[4][0][1], 0.0);
}

TEST(SheetMembership, ANodePathDevelopsItsNodesAlongThePath) {
    sheet_model m;
    m.node(1, 0, 0, 0);      // A
    m.node(2, 3, 4, 0);      // B: AB = 5
    m.node(3, 3, 10, 0);     // C: BC = 6
    m.node(4, 1.5, 2, 0);    // midway between A and B
    m.node(5, 3, 7, 2.5);    // on BC, 3 m from B, upper level
    m.node(6, 1.5, 2.5, 0);  // off the path
    m.member(1, 1, 4);
    m.member(2, 4, 6);
    m.wall(1, 2, 3, 5, 5);
    m.truss(1, 2, 5);
    m.done();
    m.write("path.mem", "\n3\n1\n2\n3\n");
    m.sheet("P1", "path.mem", 3, 0.0, 0, 2);
    m.doc.build_sheet_membership(4);
    const CveskplotDoc& d = m.doc;
    const auto& position = d.m_node_path_position[1];
    EXPECT_NEAR(position[1], 0.0, 1e-9);
    EXPECT_NEAR(position[4], 2.5, 1e-9);
    EXPECT_NEAR(position[2], 5.0, 1e-9);
    EXPECT_NEAR(position[5], 8.0, 1e-9);
    EXPECT_NEAR(position[3], 11.0, 1e-9);
    EXPECT_EQ(position[6], 0.0);
    EXPECT_EQ(d.m_node_on_sheet[4][1][6], 0);
    EXPECT_EQ(d.m_member_on_sheet[4][1][1], 1);
    EXPECT_EQ(d.m_member_on_sheet[4][1][2], 0);
    EXPECT_EQ(d.m_wall_on_sheet[4][1][1], 1);
    EXPECT_EQ(d.m_truss_on_sheet[4][1][1], 1);
    EXPECT_EQ(d.m_node[4].path_name[1], "P1");
    EXPECT_EQ(d.m_node[4].path_name[0], "");
    EXPECT_DOUBLE_EQ(d.m_node_path_start[0][1], 0.0);
    EXPECT_DOUBLE_EQ(d.m_node_path_start[1][1], 3.0);
    EXPECT_DOUBLE_EQ(d.m_node_path_start[3][1], 4.0);
    EXPECT_NEAR(d.m_sheet_extent[4][0][1], 11.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.m_sheet_extent[4][1][1], 2.5);
}

TEST(SheetMembership, AnAngledSheetProjectsItsNodesOnItsDirection) {
    sheet_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 3, 3, 2);
    m.member(1, 1, 2);
    m.done();
    m.write("a.mem", "\n1\n1,1\n");
    m.sheet("flat", "a.mem", 1, 0.5);  // integer part 0: no angle
    m.sheet("oblique", "a.mem", 1, 45.0);
    m.doc.build_sheet_membership(4);
    // direction 1: h = x, a = y; (3, 3) lies on the 45-degree direction at sqrt(18)
    EXPECT_DOUBLE_EQ(m.doc.m_sheet_extent[4][0][1], 3.0);
    EXPECT_NEAR(m.doc.m_sheet_extent[4][0][2], std::sqrt(18.0), 1e-9);
    EXPECT_DOUBLE_EQ(m.doc.m_sheet_extent[4][1][2], 2.0);
}

TEST(SheetMembership, SampleHouseSheets) {
    sample_house house;
    const temp_folder& folder = house.folder;
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, folder.path() / "house.dat"));
    expect_script_done(ui);
    // X1 (x = 0): three nodes per level on three levels, y 0..6.37, z 0..5.7
    EXPECT_EQ(flagged(doc.m_node_on_sheet[1][1]), 9);
    EXPECT_DOUBLE_EQ(doc.m_sheet_extent[1][0][1], 6.37);
    EXPECT_DOUBLE_EQ(doc.m_sheet_extent[1][1][1], 5.7);
    // FL2: the twelve nodes at z = 2.9
    EXPECT_EQ(flagged(doc.m_node_on_sheet[3][2]), 12);
    for (int m = 1; m <= doc.m_member.count(); ++m) {
        if (!doc.m_member_on_sheet[1][1][m]) continue;
        EXPECT_NEAR(doc.node_coordinate(1, doc.m_member[m].node_i), 0.0, 0.01);
        EXPECT_NEAR(doc.node_coordinate(1, doc.m_member[m].node_j), 0.0, 0.01);
    }
    // the node path along Y1 then X4: nodes 1 -> 4 -> 12
    ASSERT_EQ(doc.m_member_sheet.count(), 1);
    EXPECT_EQ(flagged(doc.m_node_on_sheet[4][1]), 18);
    const auto& position = doc.m_node_path_position[1];
    EXPECT_NEAR(position[doc.find_node(4)], 9.1, 1e-9);
    EXPECT_NEAR(position[doc.find_node(8)], 11.83, 1e-9);
    EXPECT_NEAR(position[doc.find_node(36)], 15.47, 1e-9);
    EXPECT_EQ(doc.m_node[doc.find_node(8)].path_name[0], doc.m_member_sheet[1].name);
    EXPECT_GT(flagged(doc.m_member_on_sheet[4][1]), 0);
}

TEST(SheetGeometry, SegmentAngles) {
    const struct {
        double x1, y1, x2, y2, angle;
    } cases[] = {
        {0, 0, 0.005, 3, 90}, {0, 0, 0, -3, 270}, {0, 0, -3, 0.005, 180}, {0, 0, 3, 0, 0},
        {0, 0, 1, 1, 45},     {0, 0, 1, -1, 315}, {0, 0, -1, -1, 225},    {0, 0, -1, 1, 135},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(calc_segment_angle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-9)
            << c.x2 << "," << c.y2;
    }
}

TEST(SheetGeometry, PointsOnPathSegments) {
    const struct {
        double px, py, x1, y1, x2, y2;
        bool on;
    } cases[] = {
        {2, 1.5, 0, 0, 4, 3, true},
        {5, 3.75, 0, 0, 4, 3, false},
        {2, 1.6, 0, 0, 4, 3, false},
        {2, 1.5, 4, 3, 0, 0, true},
        {1, 0.005, 0, 0, 4, 0, true},
        {0, 2, 0, 0, 0, 5, true},
        {0, 5.009, 0, 0, 0, 5, true},
        {0, 5.02, 0, 0, 0, 5, false},
        {0.02, 2, 0, 0, 0, 5, false},
        // ends 0.005 apart in x: along y, bounded by its ends
        {0.003, 2.5, 0, 0, 0.005, 5, true},
        {0, 7, 0, 0, 0.005, 5, false},
        {0.005, -1, 0, 0, 0.005, 5, false},
        {0.02, 2.5, 0, 0, 0.005, 5, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(on_oblique_line(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.on) << c.px << "," << c.py;
    }
}
