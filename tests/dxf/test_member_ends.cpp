// Foundation girder ends on plans and beam ends in elevations: extended, stopped at a
// crossing member's face, run past or up to the columns, closed or left open.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf_fixture.h"

namespace {

std::vector<dxf_line> draw_lines(dxf_model& model, int member, int projection, double x_i,
                                 double x_j, double y_i, double y_j, bool dodai = false) {
    written_dxf out(model.doc);
    out.section.m_member = member;
    out.section.m_options.m_dodai = dodai;
    const int section = model.doc.find_section(model.doc.m_member[member].symbol);
    out.section.draw_member(1, projection, section, x_i, x_j, y_i, y_j);
    return out.line_entities();
}

// Does any line join the two points (either way round)?
bool has_line(const std::vector<dxf_line>& lines, double x1, double y1, double x2, double y2) {
    for (const dxf_line& l : lines) {
        // Layer, line type and colour are taken from the line itself, so only the coordinates
        // decide.
        if (same_line(l, l.layer, l.line_type.c_str(), l.colour, x1, y1, x2, y2) ||
            same_line(l, l.layer, l.line_type.c_str(), l.colour, x2, y2, x1, y1)) {
            return true;
        }
    }
    return false;
}

// Lists every line for the failure messages, since a wrong count or index says little without
// them.
std::string all_lines(const std::vector<dxf_line>& lines) {
    std::string text;
    for (const dxf_line& l : lines) text += describe(l) + "\n";
    return text;
}

// A foundation girder along X from node 1 (0, 0) to node 2 (3, 0), 0.15 wide, free ends.
struct girder_model : dxf_model {
    girder_model() {
        // Nodes 3 and 5 lie at right angles to the girder at node 1, on the -y and +y sides, and
        // node 4 lies in line beyond it. They have no effect until a test adds a member to them.
        node(1, 0, 0, 0);
        node(2, 3, 0, 0);
        node(3, 0, -2, 0);
        node(4, -3, 0, 0);
        node(5, 0, 2, 0);
        // Half widths on the sheet are 500 times the width in metres: 75 for FG1 and 60 for FG2.
        section("FG1", 0.15, 0.6);
        section("FG2", 0.12, 0.6);
        section("sg1", 0.12, 0.3);
        girder = frame_member(1, 1, 2, "FG1", {0, 0, 0, 0, 0, 0});
    }
    std::vector<dxf_line> draw() { return draw_lines(*this, girder, 3, 0, 3000, 0, 0); }
    int girder = 0;
};

}  // namespace

// A free end runs on by half the girder's own width, so 0 becomes -75 and 3000 becomes 3075. The
// lines come in a fixed order: end line I, end line J, edge 1 at -y, edge 2 at +y. An end line
// that is not drawn moves the later ones forward.
TEST(FoundationGirders, FreeEndWithNothingMeetingIsExtendedAndClosed) {
    girder_model model;
    const std::vector<dxf_line> lines = model.draw();
    ASSERT_EQ(lines.size(), 4u) << all_lines(lines);
    EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, -75, -75, -75, 75)) << all_lines(lines);
    EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 3075, -75, 3075, 75)) << all_lines(lines);
    EXPECT_TRUE(same_line(lines[2], 3, "Continuous", 3, -75, -75, 3075, -75));
    EXPECT_TRUE(same_line(lines[3], 3, "Continuous", 3, -75, 75, 3075, 75));
}

// The edge on the side of the crossing girder stops at its near face, and the other edge passes
// the node to its far face. With FG2 the half width is 60, so an edge starts at 60 or -60. End J
// stays free and gives the one end line, at index 0.
TEST(FoundationGirders, CrossingGirderStopsTheEdgesAtItsFaces) {
    const struct {
        const char* what;
        int far_node;               // the crossing girder runs from node 1 to this node
        double edge_1_x, edge_2_x;  // where the edges start at end I
    } cases[] = {
        {"towards -y: edge 1 inside, edge 2 outside", 3, 60, -60},
        {"towards +y: edge 1 outside, edge 2 inside", 5, -60, 60},
    };
    for (const auto& c : cases) {
        girder_model model;
        model.frame_member(2, 1, c.far_node, "FG2", {0, 0, 0, 0, 0, 0});
        const std::vector<dxf_line> lines = model.draw();
        ASSERT_EQ(lines.size(), 3u) << c.what << "\n" << all_lines(lines);  // no end line at I
        EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, c.edge_1_x, -75, 3075, -75))
            << c.what << "\n"
            << all_lines(lines);
        EXPECT_TRUE(same_line(lines[2], 3, "Continuous", 3, c.edge_2_x, 75, 3075, 75))
            << c.what << "\n"
            << all_lines(lines);
    }
}

// Member 3 reaches node 1 with its end J while member 2 starts there, so a crossing must be
// recognised from either end of the crossing member. Each edge uses the half width of the member
// on its own side.
TEST(FoundationGirders, CrossingOnBothSides) {
    girder_model model;
    model.frame_member(2, 1, 3, "FG2", {0, 0, 0, 0, 0, 0});
    model.frame_member(3, 5, 1, "FG1", {0, 0, 0, 0, 0, 0});
    const std::vector<dxf_line> lines = model.draw();
    ASSERT_EQ(lines.size(), 3u) << all_lines(lines);
    // edge 1 stops 60 inside (the 0.12 girder), edge 2 75 inside (the 0.15 one)
    EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 60, -75, 3075, -75)) << all_lines(lines);
    EXPECT_TRUE(same_line(lines[2], 3, "Continuous", 3, 75, 75, 3075, 75)) << all_lines(lines);
}

// A member in line stops the half-width extension, so the edges begin at the node. What then
// differs is the closing line and the edge away from a crossing member: with sg1 in line it runs
// to -60, with FG1 it stays at 0.
TEST(FoundationGirders, MembersInLine) {
    const struct {
        const char* what;
        const char* symbol;
        bool crossing;
        std::size_t lines;
        double edge_1_x, edge_2_x;
        bool end_line;
    } cases[] = {
        {"in line, not an s member: open and unmoved", "FG1", false, 3, 0, 0, false},
        {"an s member in line, nothing crossing: closed at the node", "sg1", false, 4, 0, 0, true},
        {"an s member in line and a crossing one", "sg1", true, 3, 60, -60, false},
        {"in line and crossing: only the crossing side moves", "FG1", true, 3, 60, 0, false},
    };
    for (const auto& c : cases) {
        girder_model model;
        model.frame_member(2, 4, 1, c.symbol, {0, 0, 0, 0, 0, 0});
        if (c.crossing) model.frame_member(3, 1, 3, "FG2", {0, 0, 0, 0, 0, 0});
        const std::vector<dxf_line> lines = model.draw();
        ASSERT_EQ(lines.size(), c.lines) << c.what << "\n" << all_lines(lines);
        EXPECT_EQ(has_line(lines, 0, -75, 0, 75), c.end_line) << c.what;
        // The edges are the last two lines however many end lines precede them; the count was
        // asserted just above, so the subtraction cannot wrap.
        const std::size_t edges = lines.size() - 2;
        EXPECT_TRUE(same_line(lines[edges], 3, "Continuous", 3, c.edge_1_x, -75, 3075, -75))
            << c.what << "\n"
            << all_lines(lines);
        EXPECT_TRUE(same_line(lines[edges + 1], 3, "Continuous", 3, c.edge_2_x, 75, 3075, 75))
            << c.what << "\n"
            << all_lines(lines);
    }
}

TEST(FoundationGirders, RestrainedEndGetsTheClosingLineAsWell) {
    girder_model model;
    // Indices 0 to 2 are the codes of end I; end J keeps its zeros and stays free.
    model.at(model.girder).end_code[0] = model.at(model.girder).end_code[1] =
        model.at(model.girder).end_code[2] = 1;
    model.frame_member(2, 4, 1, "FG1", {0, 0, 0, 0, 0, 0});
    const std::vector<dxf_line> lines = model.draw();
    // end J extended and closed; end I in line (open by its ends) but restrained: closed
    EXPECT_TRUE(has_line(lines, 0, -75, 0, 75)) << all_lines(lines);
    EXPECT_TRUE(has_line(lines, 3075, -75, 3075, 75)) << all_lines(lines);
}

TEST(FoundationGirders, JointSidesAndKinds) {
    girder_model model;
    model.frame_member(2, 1, 3, "FG2", {0, 0, 0, 0, 0, 0});  // crossing at I, edge-1 side
    model.frame_member(3, 2, 6, "sg1", {0, 0, 0, 0, 0, 0});  // s member at J, not crossing
    model.node(6, 6, 0, 0);
    model.doc.set_element_geometry(3, 1);
    section_routines drawing(model.doc);
    girder_end end_i{0, 9, -1, -1}, end_j{7, 9, -1, -1};
    drawing.section.sill_joint_sides(model.girder, end_i, end_j);
    EXPECT_EQ(end_i.side, 1);
    EXPECT_DOUBLE_EQ(end_i.half_a, 60);
    EXPECT_DOUBLE_EQ(end_i.half_b, -1);  // kept as passed
    EXPECT_EQ(end_i.kind, 0);
    EXPECT_EQ(end_j.side, 0);
    EXPECT_EQ(end_j.kind, 2);
}

TEST(FoundationGirders, GirderAtAnAngleInPlanIsExtendedAndClosedAtBothEnds) {
    dxf_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 3, 3, 0);
    model.node(3, 0, -2, 0);
    model.section("FG1", 0.1, 0.6);
    model.section("FG2", 0.12, 0.6);
    const int girder = model.frame_member(1, 1, 2, "FG1", {0, 0, 0, 0, 0, 0});
    model.frame_member(2, 1, 3, "FG2", {0, 0, 0, 0, 0, 0});
    section_routines drawing(model.doc);
    girder_end end_i, end_j;
    drawing.section.sill_joint_sides(girder, end_i, end_j);
    EXPECT_EQ(end_i.side, 0);
    EXPECT_EQ(end_i.kind, 0);
    const std::vector<dxf_line> lines = draw_lines(model, girder, 3, 0, 3000, 0, 3000);
    EXPECT_EQ(lines.size(), 4u) << all_lines(lines);
}

namespace {

// Beams on the elevation of an X grid line (nodes along Y at z = 3): node 1 at y = 0, node
// 2 at y = 3, node 3 at y = 6 beyond node 2, node 4 at y = -3 before node 1; columns are
// 105 wide across the sheet (width_y).
struct beam_model : dxf_model {
    // All codes default to 1. The depth in metres sets the lower edge: 0.24 puts it at 3000 - 240
    // = 2760, while the upper edge stays at the node height of 3000.
    explicit beam_model(const std::string& symbol = "g1",
                        std::vector<int> codes = {1, 1, 1, 1, 1, 1}, double depth = 0.24) {
        node(1, 0, 0, 3);
        node(2, 0, 3, 3);
        node(3, 0, 6, 3);
        node(4, 0, -3, 3);
        // Written straight to the nodes, so no column members are needed. The faces are 105 / 2 =
        // 52.5 either side of a node.
        for (int n = 1; n <= 4; ++n) node_at(n).width_y = 105;
        section(symbol, 0.105, depth);
        beam = frame_member(1, 1, 2, symbol, codes);
    }
    std::vector<dxf_line> draw(bool dodai = false) {
        return draw_lines(*this, beam, 1, 0, 3000, 3000, 3000, dodai);
    }
    int beam = 0;
};

}  // namespace

// The end's second code picks the face: 0 the far one at -52.5, 1 or 2 the near one at 52.5. A
// beam in line carries on when its code at the node differs from this one, and the end then moves
// 150 further the same way, to -202.5 or 202.5. Free ends at a beam that does not carry on meet it
// at the node.
TEST(LevelBeams, EndRulesAtEndI) {
    const struct {
        const char* what;
        int code;               // second end code of end I
        const char* neighbour;  // a beam in line beyond end I, "" for none
        int neighbour_code;     // its codes at node 1
        double x;               // where both edges start
        bool end_line;
    } cases[] = {
        {"pinned end stays at the near face", 1, "", 0, 52.5, false},
        {"code 2 stays at the near face", 2, "", 0, 52.5, false},
        {"free end runs to the far face, closed", 0, "", 0, -52.5, true},
        {"meets a beam that does not carry on: at the node", 0, "g1", 0, 0, false},
        {"carries on in line: 150 past the far face, closed", 0, "g1", 1, -202.5, true},
        {"pinned and carried on: 150 short of the near face", 1, "g1", 0, 202.5, false},
    };
    for (const auto& c : cases) {
        beam_model model("g1", {1, c.code, 1, 1, 2, 1});
        if (*c.neighbour) {
            const int k = c.neighbour_code;
            // The neighbour runs from node 4 to node 1, so its codes at the shared node are the
            // last three.
            model.frame_member(2, 4, 1, c.neighbour, {1, 1, 1, k, k, k});
        }
        const std::vector<dxf_line> lines = model.draw();
        // With fewer than two lines this unsigned difference wraps to a huge value, and the ASSERT
        // below stops the test before anything is indexed.
        const std::size_t edges = lines.size() - 2;
        ASSERT_EQ(edges, c.end_line ? 1u : 0u) << c.what << "\n" << all_lines(lines);
        // end J has second code 2: it stays at the near face, 52.5 short of node 2
        EXPECT_TRUE(same_line(lines[edges], 3, "Continuous", 3, c.x, 2760, 2947.5, 2760))
            << c.what << "\n"
            << all_lines(lines);
        EXPECT_TRUE(same_line(lines[edges + 1], 3, "Continuous", 3, c.x, 3000, 2947.5, 3000))
            << c.what << "\n"
            << all_lines(lines);
        if (c.end_line) {
            EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, c.x, 2760, c.x, 3000))
                << c.what << "\n"
                << all_lines(lines);
        }
    }
}

TEST(LevelBeams, EndJMirrorsEndI) {
    beam_model model("g1", {1, 2, 1, 1, 0, 1});
    const std::vector<dxf_line> lines = model.draw();
    ASSERT_EQ(lines.size(), 3u) << all_lines(lines);
    EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, 3052.5, 2760, 3052.5, 3000))
        << all_lines(lines);
    EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 52.5, 2760, 3052.5, 2760));
}

TEST(LevelBeams, SillOfADodaiKindWritesNothing) {
    beam_model model("dg1", {1, 0, 1, 1, 0, 1});
    EXPECT_TRUE(model.draw().empty());
}

// The end codes are all 1 in the three blocks, so the m_dodai flag alone changes the result.
// Without it the sill occupies 3000 to 3105 and stops at the near column faces; with it the sill
// occupies 2895 to 3000 and the codes no longer hold the ends back.
TEST(DodaiSills, AboveTheNodeLineOrHangingBelowIt) {
    {
        beam_model model("dodai", {1, 1, 1, 1, 1, 1}, 0.105);
        const std::vector<dxf_line> lines = model.draw(false);
        ASSERT_EQ(lines.size(), 2u) << all_lines(lines);
        EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, 52.5, 3105, 2947.5, 3105))
            << all_lines(lines);
        EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 52.5, 3000, 2947.5, 3000));
    }
    {
        // hanging: free at both ends, so it runs to the outer column faces and is closed
        beam_model model("dodai", {1, 1, 1, 1, 1, 1}, 0.105);
        const std::vector<dxf_line> lines = model.draw(true);
        ASSERT_EQ(lines.size(), 4u) << all_lines(lines);
        EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, -52.5, 2895, -52.5, 3000));
        EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 3052.5, 2895, 3052.5, 3000));
        EXPECT_TRUE(same_line(lines[2], 3, "Continuous", 3, -52.5, 2895, 3052.5, 2895))
            << all_lines(lines);
        EXPECT_TRUE(same_line(lines[3], 3, "Continuous", 3, -52.5, 3000, 3052.5, 3000));
    }
    {
        // hanging, continued at end I by another dodai: runs to the node there, open
        beam_model model("dodai", {1, 1, 1, 1, 1, 1}, 0.105);
        model.frame_member(2, 4, 1, "dodai");
        const std::vector<dxf_line> lines = model.draw(true);
        // End J is still closed, so its end line is at index 0 and the edges follow.
        ASSERT_EQ(lines.size(), 3u) << all_lines(lines);
        EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 0, 2895, 3052.5, 2895))
            << all_lines(lines);
    }
}

TEST(InclinedBeams, CutPlumbAtTheFaceOrSquarePastIt) {
    // A rafter rising 1.5 over 3 m on the X-line elevation, from node 1 (0, 3) to node 5.
    const double a = std::atan2(1500.0, 3000.0);
    // Lengths along the slope: the angle is about 26.57 degrees, so the plumb depth is 268.33 and
    // the face lies 58.70 along the beam, which is exactly 52.5 measured horizontally.
    const double d = 240, plumb = d / std::cos(a), face = 52.5 / std::cos(a);
    const dxf_point v{std::cos(a), std::sin(a)};
    // From the upper edge square to the lower one, here about (107.33, -214.66). A square cut adds
    // w to the upper point; a plumb cut lowers it by the plumb depth with x unchanged.
    const dxf_point w{d * std::sin(a), -d * std::cos(a)};  // d (cos(a - 90), sin(a - 90))
    const struct {
        const char* what;
        int code;
        bool carried;
        dxf_point b;  // edge 2 start
        dxf_point a;  // edge 1 start
        bool end_line;
    } cases[] = {
        {"free: plumb cut at the far face",
         0,
         false,
         {-face * v.x, 3000 - face * v.y},
         {-face * v.x, 3000 - face * v.y - plumb},
         true},
        {"carried on: square cut 150 past it",
         0,
         true,
         {-(face + 150) * v.x, 3000 - (face + 150) * v.y},
         {-(face + 150) * v.x + w.x, 3000 - (face + 150) * v.y + w.y},
         true},
        {"pinned: plumb cut at the near face",
         1,
         false,
         {face * v.x, 3000 + face * v.y},
         {face * v.x, 3000 + face * v.y - plumb},
         false},
        {"pinned, carried on: square cut 150 short of it",
         1,
         true,
         {(face + 150) * v.x, 3000 + (face + 150) * v.y},
         {(face + 150) * v.x + w.x, 3000 + (face + 150) * v.y + w.y},
         false},
        {"code 2 stays at the node", 2, false, {0, 3000}, {w.x, 3000 + w.y}, false},
    };
    for (const auto& c : cases) {
        beam_model model("t1", {1, c.code, 1, 1, 2, 1});
        model.node(5, 0, 3, 4.5);
        model.node(6, 0, -3, 1.5);
        model.at(model.beam).node_j = 5;
        // The beam was created towards node 2; after its end J is moved to node 5 the stored
        // geometry must be set again, or it would still describe a level beam.
        model.doc.set_element_geometry(model.beam, 1);
        // the rafter beyond node 1 carries on when its codes there differ from the end's code
        const int k = c.code == 0 ? 1 : 0;
        if (c.carried) model.frame_member(2, 6, 1, "t1", {1, 1, 1, k, k, k});
        const std::vector<dxf_line> lines = draw_lines(model, model.beam, 1, 0, 3000, 3000, 4500);
        ASSERT_EQ(lines.size(), c.end_line ? 3u : 2u) << c.what << "\n" << all_lines(lines);
        const dxf_line& edge_1 = lines[lines.size() - 2];
        const dxf_line& edge_2 = lines[lines.size() - 1];
        EXPECT_TRUE(same_line(edge_2, 3, "Continuous", 3, c.b.x, c.b.y, 3000, 4500))
            << c.what << "\n"
            << all_lines(lines);
        EXPECT_TRUE(same_line(edge_1, 3, "Continuous", 3, c.a.x, c.a.y, 3000 + w.x, 4500 + w.y))
            << c.what << "\n"
            << all_lines(lines);
        if (c.end_line) {
            EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, c.a.x, c.a.y, c.b.x, c.b.y))
                << c.what << "\n"
                << all_lines(lines);
        }
    }
}

TEST(LevelBeams, MemberFileSheetsTakeTheSheetsColumnSizes) {
    // Columns of 0.12 on member-file sheet 1 under both ends of a beam; a 0.3 column at node
    // 2 that is not on the sheet does not count.
    dxf_model model;
    model.node(1, 0, 0, 3);
    model.node(2, 3, 0, 3);
    model.node(3, 0, 0, 0);
    model.node(4, 3, 0, 0);
    model.node(5, 3, 0, 6);
    model.section("g1", 0.105, 0.24);
    const int beam = model.frame_member(1, 1, 2, "g1", {1, 2, 1, 1, 2, 1});
    model.frame_member(2, 3, 1, "c1");
    model.frame_member(3, 4, 2, "c1");
    model.frame_member(4, 2, 5, "c2");
    // No section is defined for c1 or c2, so the column sizes go straight onto the members.
    for (int k : {2, 3}) model.at(k).section_width = model.at(k).section_depth = 0.12;
    model.at(4).section_width = model.at(4).section_depth = 0.3;
    // Two sheets with five entries each, as sheets and members are used from 1 and index 0 stays
    // idle. Member 4 is left at 0, which keeps the 0.3 column off the sheet.
    model.doc.m_member_on_sheet[4].assign(2, std::vector<unsigned char>(5, 0));
    for (int k : {1, 2, 3}) model.doc.m_member_on_sheet[4][1][k] = 1;
    const std::vector<dxf_line> lines = draw_lines(model, beam, 4, 0, 3000, 3000, 3000);
    ASSERT_EQ(lines.size(), 2u) << all_lines(lines);
    // The half column is 60, so the edges run from 60 to 2940. Counting the 0.3 column would have
    // put the right end at 2850.
    EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, 60, 2760, 2940, 2760)) << all_lines(lines);
}

TEST(FoundationGirders, AColumnStandingOnTheEndNeitherCrossesNorContinuesIt) {
    // A column on node I of a girder along X (it would count as in line, plan angle 0) and on
    // node J of a girder along Y (it would count as crossing on the edge-2 side): both ends are
    // free, so they are extended by hw and closed, as with nothing there.
    for (bool along_x : {true, false}) {
        girder_model model;
        model.node(6, 0, 0, 2.9);
        model.node(7, 0, 3, 0);
        model.node(8, 0, 3, 2.9);
        model.section("c105", 0.105, 0.105);
        if (!along_x) {
            model.at(model.girder).node_j = 7;
            model.doc.set_element_geometry(model.girder, 1);
        }
        model.frame_member(2, 1, 6, "c105");
        model.frame_member(3, 7, 8, "c105");
        const std::vector<dxf_line> lines =
            along_x ? model.draw() : draw_lines(model, model.girder, 3, 0, 0, 0, 3000);
        ASSERT_EQ(lines.size(), 4u) << along_x << "\n" << all_lines(lines);
        if (along_x) {
            EXPECT_TRUE(has_line(lines, -75, -75, -75, 75)) << all_lines(lines);
        } else {
            EXPECT_TRUE(has_line(lines, 75, 3075, -75, 3075)) << all_lines(lines);
        }
    }
}
