// Sheet geometry queries: element coordinates by plane and sheet kind, member sort keys,
// the cut sections, column sizes and brace angles of member-file sheets.
#include <gtest/gtest.h>

#include <cmath>

#include "result_model.h"

namespace {

// Builds tiny models in code and compares the document's geometry queries with values worked out
// by hand. Each test adds nodes and elements, calls prepare and then queries model.doc.
// one_path_sheet must run after prepare, because it sizes its tables from the node and member
// tables as they stand at that moment. A coords value takes the six outputs of one query: both
// ends along the sheet (h), up the sheet (v) and in depth (d).
struct coords {
    // No node in these models has a coordinate of -1, so a field still at -1 shows that the query
    // left it alone.
    double h_i = -1, h_j = -1, v_i = -1, v_j = -1, d_i = -1, d_j = -1;
};

// A member-file sheet 1 whose node path gives node k the position 10 k.
void one_path_sheet(result_model& model) {
    // Row 0 is unused, so two rows are needed to hold sheet 1. Columns follow the row in the node
    // table, counted from 1, not the node number.
    model.doc.m_node_path_position.assign(
        2, std::vector<double>(model.doc.m_node.entries().size(), 0.0));
    for (int k = 1; k <= model.doc.m_node.held(); ++k)
        model.doc.m_node_path_position[1][k] = 10.0 * k;
    // Index 4 is the member-file kind. The flags start at 0, so a test must set those of the
    // members it wants on the sheet.
    model.doc.m_member_on_sheet[4].assign(
        2, std::vector<unsigned char>(model.doc.m_member.entries().size(), 0));
}

}  // namespace

// The nodes (1, 2, 3) and (4, 5, 6) share no value, so a swapped axis or a swapped end changes the
// result.
TEST(SheetGeometry, CoordinatesByPlaneAndKind) {
    result_model model;
    model.node(1, 1, 2, 3);
    model.node(2, 4, 5, 6);
    model.member(1, 1, 2);
    model.truss(1, 2, 1);
    model.wall(1, 1, 2, 2, 1);
    model.cases({"長期"});
    model.prepare();
    one_path_sheet(model);
    // Plane 0 takes h = y, v = z and depth = x. Planes 1 and 3 both take h = x, v = z and depth =
    // y. Plane 2 is the plan, with h = x, v = y and depth = z.
    const struct {
        int plane;
        coords want;
    } planes[] = {
        {0, {2, 5, 3, 6, 1, 4}},
        {1, {1, 4, 3, 6, 2, 5}},
        {2, {1, 4, 2, 5, 3, 6}},
        {3, {1, 4, 3, 6, 2, 5}},
    };
    for (const auto& p : planes) {
        coords c;
        model.doc.get_member_plane_coords(c.h_i, c.h_j, c.v_i, c.v_j, c.d_i, c.d_j, 1, p.plane);
        EXPECT_EQ(std::vector<double>({c.h_i, c.h_j, c.v_i, c.v_j, c.d_i, c.d_j}),
                  std::vector<double>(
                      {p.want.h_i, p.want.h_j, p.want.v_i, p.want.v_j, p.want.d_i, p.want.d_j}))
            << p.plane;
    }
    coords c;
    // Here h comes from the path positions 10 and 20, v is still z (3 and 6), and the depth is 0
    // at both ends because the path is developed into one plane.
    model.doc.get_member_sheet_coords(c.h_i, c.h_j, c.v_i, c.v_j, c.d_i, c.d_j, 1, 1, 3);
    EXPECT_EQ(std::vector<double>({c.h_i, c.h_j, c.v_i, c.v_j, c.d_i, c.d_j}),
              std::vector<double>({10, 20, 3, 6, 0, 0}));

    coords truss;
    model.doc.get_truss_sheet_coords(truss.h_i, truss.h_j, truss.v_i, truss.v_j, truss.d_i,
                                     truss.d_j, 1, 5, 1);
    EXPECT_EQ(truss.h_i, -1);  // kind 5: outputs unchanged
    // The truss runs from node 2 to node 1, so h falls from y = 5 to y = 2; kind 1 uses the axes
    // of plane 0, which makes the depth x = 4.
    model.doc.get_truss_sheet_coords(truss.h_i, truss.h_j, truss.v_i, truss.v_j, truss.d_i,
                                     truss.d_j, 1, 1, 1);
    EXPECT_EQ(std::vector<double>({truss.h_i, truss.h_j, truss.d_i}),
              std::vector<double>({5, 2, 4}));

    double h[4] = {}, v[4] = {}, d[4] = {};
    // The corners are nodes 1, 2, 2, 1, so the path positions read 10, 20, 20, 10.
    model.doc.get_wall_sheet_coords(h, v, d, 1, 4, 1);
    EXPECT_EQ(std::vector<double>(h, h + 4), std::vector<double>({10, 20, 20, 10}));
    EXPECT_EQ(std::vector<double>(d, d + 4), std::vector<double>(4, 0));
    model.doc.get_wall_plane_coords(h, v, d, 1, 2);
    EXPECT_EQ(std::vector<double>(v, v + 4), std::vector<double>({2, 5, 5, 2}));
    model.doc.get_wall_plane_coords(h, v, d, 1, 7);  // bad plane: nothing written
    EXPECT_EQ(v[1], 5);
}

// All nodes have x = 5, so the members lie in one vertical plane. Kind 1 builds the key from y and
// z in mm, kind 3 from x and y.
TEST(SheetGeometry, MemberSortKeys) {
    result_model model;
    model.node(1, 5, 0, 3);
    model.node(2, 5, 4, 3);
    model.node(3, 5, 2, 0);
    model.node(4, 5, 2, 3);
    model.node(5, 5, 0, 0);
    // A run of sqrt(3) and a rise of 1 give exactly 30 degrees, and 1.732 m becomes 1732 in the
    // key.
    model.node(6, 5, std::sqrt(3.0), 1);
    model.member(1, 1, 2, "g150");
    model.member(2, 3, 4, "c105");
    model.member(3, 5, 6, "G105");
    model.member(4, 2, 1, " SB30 ");
    model.cases({"長期"});
    model.prepare();
    // Padding to ten columns makes text order agree with number order for values that are not
    // negative, since a space sorts before a digit.
    auto numbers = [](int a, int b, int c, int d) {
        return strprintf("_%10d_%10d_%10d_%10d", a, b, c, d);
    };
    // A level "g" member puts its two heights first (3000, 3000) and then its y range. The other
    // keys in this test put the horizontal pair first.
    EXPECT_EQ(model.doc.make_member_sort_key(1, 1), "hgt__0.000000" + numbers(3000, 3000, 0, 4000));
    EXPECT_EQ(model.doc.make_member_sort_key(2, 1), "c_" + numbers(2000, 2000, 0, 3000));
    EXPECT_EQ(model.doc.make_member_sort_key(3, 1), "hgt__30.000000" + numbers(0, 1732, 0, 1000));
    // Seen in plan the same member has no slope to report, so the key starts with its symbol in
    // lower case instead of "hgt__" and an angle.
    EXPECT_EQ(model.doc.make_member_sort_key(3, 3), "g105_" + numbers(5000, 5000, 0, 1732));
    EXPECT_EQ(model.doc.make_member_sort_key(4, 1), "sb30_" + numbers(4000, 0, 3000, 3000));
    EXPECT_EQ(model.doc.make_member_sort_key(1, 0), "");
}

TEST(SheetGeometry, CutSectionsColumnSizesAndBraceAngles) {
    result_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 3);
    model.node(3, 4, 0, 3);
    model.node(4, 0, 3, 3);
    model.node(5, 4, 0, 0);
    model.member(1, 1, 2, "c120");  // on the sheet, vertical
    model.member(2, 2, 3, "g150");  // on the sheet
    model.member(3, 2, 4, "g240");  // off the sheet: cut at node 2
    model.member(4, 5, 2, "g180");  // off the sheet, inclined
    model.member(5, 1, 3, "br45");  // on the sheet, inclined from a support
    for (const char* symbol : {"c120", "g150", "g240", "g180"}) {
        model.section(symbol);
        // held() is the row just added. Both dimensions are in metres, and only g240 gets the
        // depth 0.24, which makes it recognisable in the result.
        model.doc.m_section[model.doc.m_section.held()].dim[0] = 0.105;
        model.doc.m_section[model.doc.m_section.held()].dim[1] =
            std::string(symbol) == "g240" ? 0.24 : 0.15;
    }
    model.cases({"長期"});
    model.prepare(1);
    model.doc.m_reaction[1][1].node = 1;
    one_path_sheet(model);
    for (int member : {1, 2, 5}) model.doc.m_member_on_sheet[4][1][member] = 1;
    model.member_record(1).section_width = model.member_record(1).section_depth = 0.12;
    // Code 2 belongs to the start of a member and code 5 to its end: member 3 starts at node 2,
    // member 4 ends there.
    model.member_record(3).end_code[2] = 1;  // released at node 2
    model.member_record(4).end_code[5] = 0;  // rigid at node 2

    double width = 0, depth = 0;
    int fixity = 0;
    // A stale size, to show that node_cut_sections clears it.
    model.node_record(2).column_size = 99;
    model.doc.node_cut_sections(1, model.doc.find_node(2), width, depth, fixity);
    EXPECT_DOUBLE_EQ(width, 0.105);
    EXPECT_DOUBLE_EQ(depth, 0.24);
    EXPECT_EQ(fixity, 1);
    EXPECT_EQ(model.node_record(2).column_size, 0);
    // Members 2 and 5 meet node 3 and both are on the sheet, so nothing is cut there and the width
    // left by the previous call is reset to 0.
    model.doc.node_cut_sections(1, model.doc.find_node(3), width, depth, fixity);
    EXPECT_EQ(fixity, 0);
    EXPECT_EQ(width, 0);

    model.doc.set_node_column_sizes(1);
    // The 120 mm come from the 0.12 in the member record; the section table has 0.105 and 0.15 for
    // c120.
    EXPECT_DOUBLE_EQ(model.node_record(1).column_size, 120);
    EXPECT_DOUBLE_EQ(model.node_record(2).column_size, 120);
    EXPECT_EQ(model.node_record(3).column_size, 0);

    // The brace rises from the support along the path: from (10, 0) to (30, 3), in mm.
    const double angle = std::atan2(3000.0, 20000.0) * 180 / M_PI;
    // A rise of 3 m over 20 m of path gives about 8.53 degrees. The true x distance of 4 m would
    // give about 36.87, so this also proves that path positions are used.
    EXPECT_NEAR(model.doc.node_brace_angle(1, model.doc.find_node(1)), angle, 1e-9);
    EXPECT_EQ(model.doc.node_brace_angle(1, model.doc.find_node(4)), 0);
}
