// Values along members, trusses and walls, the bending-moment diagram with its arc, and the
// reaction and displacement labels, drawn straight onto a recording canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "view/primitives.h"
#include "view_fixture.h"

namespace {

// Members, a truss and a wall over four nodes; cases 長期, 地震EX, 偏心X, 地震, N値.
struct forces_model : view_model {
    forces_model() {
        node(1, 0, 0, 0);
        node(2, 4, 0, 0);
        node(3, 0, 0, 3);
        node(4, 4, 0, 3);
        member(1, 3, 4, "g120");
        member(2, 1, 3, "c105");
        member(3, 3, 4, "dg300");
        member(4, 3, 4, "asb90");
        truss(1, 1, 4);
        wall(1, 1, 2, 4, 3);
        cases({"長期", "地震EX", "偏心X", "地震", "N値"});
        doc.m_size_force = 100;
        doc.m_size_anchor = 50;
        doc.m_size_ratio = 40;
        doc.m_size_reaction = 30;
        doc.m_size_displacement = 20;
        doc.m_moment_scale = 17;
        done();
        for (int i = 1; i <= doc.m_member.held(); ++i)
            doc.m_member[i].alloc_case_arrays(doc.m_case_count + 1);
        for (int i = 1; i <= doc.m_truss.held(); ++i)
            doc.m_truss[i].alloc_case_arrays(doc.m_case_count + 1);
        for (int i = 1; i <= doc.m_wall.held(); ++i)
            doc.m_wall[i].alloc_case_arrays(doc.m_case_count + 1);
        for (int i = 1; i <= doc.m_node.held(); ++i)
            doc.m_node[i].alloc_case_arrays(doc.m_case_count + 1);
        doc.m_member[2].slope = 90;
        doc.m_loaded = 1;
    }
    std::vector<recorded_operation> forces(int x1, int y1, int x2, int y2, int index, int mode,
                                           int load_case, int plane = 1) {
        view.m_stress_state = load_case;
        dc.take_operations();
        view.draw_member_forces(dc, x1, y1, x2, y2, index, plane, mode);
        return dc.take_operations();
    }
};

// The text operation draw_text makes for these arguments.
recorded_operation expected_text(int x, int y, const std::string& text, int h, int angle,
                                 int anchor) {
    recording_canvas expected;
    draw_text(expected, x, y, text, h, angle, anchor);
    return expected.operations().at(0);
}

void expect_text_at(const std::vector<recorded_operation>& ops, int x, int y,
                    const std::string& text, int h, int angle, int anchor) {
    const recorded_operation* op = find_text(ops, text);
    ASSERT_NE(op, nullptr) << text;
    const recorded_operation want = expected_text(x, y, text, h, angle, anchor);
    EXPECT_EQ(op->points, want.points) << text;
    EXPECT_EQ(op->selected_font.escapement, want.selected_font.escapement) << text;
}

std::vector<std::string> texts_of(const std::vector<recorded_operation>& ops) {
    std::vector<std::string> texts;
    for (const recorded_operation& op : of_kind(ops, operation_kind::text))
        texts.push_back(op.text);
    return texts;
}

TEST(MemberForces, LongMemberGetsFourTextsAtItsEndsShortOneTwoAtItsMiddle) {
    forces_model m;
    member_data& g = m.doc.m_member[1];
    g.case_force[force_n_i][1] = 5;
    g.case_force[force_n_j][1] = -5;
    g.case_force[force_qz_i][1] = 2;
    g.case_force[force_qz_j][1] = -3;
    auto ops = m.forces(0, 0, 800, 0, 1, 1, 1);
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"5.0", "(2.0)", "5.0", "(-3.0)"}));
    expect_text_at(ops, 200, 0, "(2.0)", 100, 0, anchor_top_left);
    expect_text_at(ops, 600, 0, "(-3.0)", 100, 0, anchor_top_right);
    ops = m.forces(0, 0, 799, 0, 1, 1, 1);
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"5.0", "(-3.0)"}));
    // Q = P1 + trunc(L / 2) = 200 + 399
    expect_text_at(ops, 599, 0, "5.0", 100, 0, anchor_bottom_centre);
    expect_text_at(ops, 599, 0, "(-3.0)", 100, 0, anchor_top_centre);
}

TEST(MemberForces, ShortTermAdditionByCaseName) {
    struct addition_case {
        int load_case;
        int short_display;
        const char* shown;
    };
    const addition_case cases[] = {
        {2, 1, "15.0"},  // 地震EX: load case 1 added
        {3, 1, "5.0"},   // 偏心X: no mark of its own (the X inside 心 is no "S" or "EX")
        {4, 1, "5.0"},   // 地震
        {2, 0, "5.0"},   // option off
    };
    for (const addition_case& c : cases) {
        forces_model m;
        m.doc.m_short_display = c.short_display;
        member_data& g = m.doc.m_member[1];
        g.case_force[force_n_i][1] = 10;
        g.case_force[force_n_i][c.load_case] = 5;
        const auto ops = m.forces(0, 0, 2000, 0, 1, 1, c.load_case);
        ASSERT_FALSE(texts_of(ops).empty());
        EXPECT_EQ(texts_of(ops)[0], c.shown) << m.doc.m_case_name[c.load_case];
    }
}

TEST(MemberForces, EnvelopeShowsDesignForcesWithTheirCases) {
    forces_model m;
    member_data& g = m.doc.m_member[1];
    g.design_force[1][0] = 12;  // Nc
    g.design_case[1] = 3;
    g.design_force[2][0] = 3.5;  // Qz
    g.design_case[2] = 2;
    const int envelope = m.doc.m_case_count + 1;
    auto ops = m.forces(0, 0, 2000, 0, 1, 1, envelope);
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"12.0(c3)／－0.0", "(3.5)(c2)"}));
    ops = m.forces(0, 0, 2000, 0, 4, 1, envelope);  // "sb" inside the symbol: no plain layout
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"0.0", "-0.0"}));
}

TEST(MemberForces, SymbolsAndNValueCasesThatSuppressOrShortenTexts) {
    forces_model m;
    m.doc.m_member[4].case_force[force_n_i][1] = 7;
    EXPECT_TRUE(m.forces(0, 0, 2000, 0, 3, 1, 1).empty()) << "dg: no axial text";
    EXPECT_TRUE(m.forces(0, 0, 2000, 0, 3, 2, 1).empty()) << "dg: no joint label";
    auto ops = m.forces(0, 0, 2000, 0, 4, 1, 1);
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"7.0"})) << "sb anywhere: short, no shear";
    EXPECT_TRUE(m.forces(0, 0, 2000, 0, 1, 1, 5).empty())
        << "N値 case: the level girder is skipped";
    ops = m.forces(0, 0, 0, 2000, 2, 1, 5);
    EXPECT_EQ(texts_of(ops).size(), 1u) << "N値 case: vertical member, short layout, no shear";
}

TEST(MemberForces, JointLabelsRatiosAndNValueTexts) {
    forces_model m;
    member_data& g = m.doc.m_member[1];
    g.joint_type[0] = "I";
    g.joint_length[0] = 300;
    g.joint_count[0] = 2;
    g.joint_type[1] = "T";  // length 0, plain shape code: no label
    const std::string label = g.make_joint_label(1);
    auto ops = m.forces(0, 0, 2000, 0, 1, 2, 1);
    ASSERT_EQ(texts_of(ops).size(), 1u);
    // theta 0: pulled in by trunc(0.2 h) = 10
    expect_text_at(ops, 10, 0, label, 50, 0, anchor_bottom_left);

    g.joint_ratio[0] = 0.8;
    g.joint_ratio[1] = 0.79;
    ops = m.forces(0, 0, 2000, 0, 1, 4, 1);
    EXPECT_EQ(of_kind(ops, operation_kind::ellipse).size(), 2u) << "the double ring at end i only";
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"0.80", "0.79"}));

    g.nvalue_text[2] = "N=0.5";
    g.nvalue_text[3] = "(ろ)";
    ops = m.forces(0, 0, 2000, 0, 1, 6, 1, 2);
    expect_text_at(ops, 1000 - 50, 0, "N=0.5", 50, 0, anchor_bottom_centre);
    expect_text_at(ops, 1000, 0, "(ろ)", 50, 0, anchor_bottom_centre);
}

TEST(MemberForces, TrussAndWallValues) {
    forces_model m;
    m.doc.m_truss[1].axial[2] = -4.25;
    m.doc.m_truss[1].element_flag = 2;
    auto ops = m.forces(0, 0, 1000, 1000, 1, 3, 2);
    expect_text_at(ops, 500, 500, "-4.2", 100, 45, anchor_top_left);
    m.doc.m_wall[1].case_axial[2] = 0.005;
    m.doc.m_wall[1].force[2] = 6.5;
    ops = m.forces(0, 0, 1000, 1000, 1, 5, 2);
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"(6.50)"})) << "axial below 0.01 left empty";
    expect_text_at(ops, 500, 500, "(6.50)", 100, 0, anchor_top_centre);
}

TEST(MemberForces, ShearComponentAndAxialSignByPlaneAndLayout) {
    struct component_case {
        int y2, plane;
        double n_i, n_j;
        std::vector<std::string> texts;
    };
    // a vertical column: Qy 3 / -1 and Qz 4 / -2 at its ends
    const component_case cases[] = {
        {2000, 2, 5, -6, {"5.0", "(3.0)", "6.0", "(-1.0)"}},  // Y line, long: Qy
        {2000, 1, 5, -6, {"5.0", "(4.0)", "6.0", "(-2.0)"}},  // X line: Qz
        {500, 4, 5, -6, {"6.0", "(3.0)"}},   // short on a node-path sheet: Qy, larger axial
        {500, 3, -5, 6, {"-6.0", "(4.0)"}},  // short, tension at end i: smaller axial, Qz
    };
    for (const component_case& c : cases) {
        forces_model m;
        member_data& column = m.doc.m_member[2];
        column.case_force[force_n_i][1] = c.n_i;
        column.case_force[force_n_j][1] = c.n_j;
        column.case_force[force_qy_i][1] = 3;
        column.case_force[force_qy_j][1] = -1;
        column.case_force[force_qz_i][1] = 4;
        column.case_force[force_qz_j][1] = -2;
        EXPECT_EQ(texts_of(m.forces(0, 0, 0, c.y2, 2, 1, 1, c.plane)), c.texts) << c.plane;
    }
}

// ---- moment diagrams --------------------------------------------------------------------

std::vector<recorded_operation> moments(forces_model& m, int member, double mi, double mj_end,
                                        double mc, int x2 = 2000, int y2 = 0, int plane = 1) {
    member_data& g = m.doc.m_member[member];
    g.case_force[force_my_i][1] = mi;
    g.case_force[force_my_j][1] = mj_end;
    g.case_force[force_my_c][1] = mc;
    m.view.m_stress_state = 1;
    m.dc.take_operations();
    m.view.draw_moment_diagram(m.dc, 0, 0, x2, y2, member, plane);
    return m.dc.take_operations();
}

TEST(MomentDiagram, OrdinatesTextsAndTheArcOfEqualEndOrdinates) {
    forces_model m;
    // end moment 10 at scale 17: trunc(10 x 100 / 17) = 58 below the level member
    auto ops = moments(m, 1, 10, -10, -5);
    const auto lines = of_kind(ops, operation_kind::line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<point>{{0, -58}, {0, 0}}));
    EXPECT_EQ(lines[1].points, (std::vector<point>{{2000, -58}, {2000, 0}}));
    const auto arcs = of_kind(ops, operation_kind::arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"10.0", "10.0", "-5.0"}));

    // level pairs (Mi = Mc, and Mi = Mj = Mc) divide by zero in the bisector form
    for (const auto& [mi, mj, mc] : {std::tuple{10.0, -4.0, 10.0}, std::tuple{10.0, -10.0, 10.0}}) {
        ops = moments(m, 1, mi, mj, mc);
        for (const recorded_operation& op : ops)
            for (const point& p : op.points) {
                EXPECT_LT(std::abs(p.x), 1000000);
                EXPECT_LT(std::abs(p.y), 1000000);
            }
    }
    ops = moments(m, 1, 10, -10, 10);
    EXPECT_TRUE(of_kind(ops, operation_kind::arc).empty())
        << "collinear ordinates: a straight line";
    EXPECT_EQ(of_kind(ops, operation_kind::line).size(), 3u);
}

TEST(MomentDiagram, ArcThroughThreePointsPassesThroughThem) {
    recording_canvas dc;
    draw_arc3(dc, 0, -100, 1000, -300, 2000, -100);
    ASSERT_EQ(dc.operations().size(), 1u);
    const recorded_operation& arc = dc.operations()[0];
    ASSERT_EQ(arc.kind, operation_kind::arc);
    const double cx = (arc.points[0].x + arc.points[1].x) / 2.0;
    const double cy = (arc.points[0].y + arc.points[1].y) / 2.0;
    const double r = (arc.points[1].x - arc.points[0].x) / 2.0;
    for (const point p : {point{0, -100}, point{1000, -300}, point{2000, -100}})
        EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 2.0);
    dc.take_operations();
    draw_arc3(dc, 0, 0, 500, 500, 1000, 1000);
    EXPECT_EQ(dc.operations().at(0).kind, operation_kind::line);
}

TEST(MomentDiagram, BracesPlansShortMembersAndTheEnvelope) {
    forces_model m;
    m.doc.m_member[1].symbol = "br90";
    EXPECT_TRUE(moments(m, 1, 0.3, 0.2, 0.0).empty()) << "a brace with small moments";
    m.doc.m_member[1].symbol = "g120";
    const auto girder = moments(m, 1, 0.3, 0.2, 0.0);
    EXPECT_EQ(of_kind(girder, operation_kind::line).size(), 3u) << "the curve, almost on the line";
    EXPECT_EQ(texts_of(girder), (std::vector<std::string>{"0.3", "-0.2", "0.0"}));
    auto ops = moments(m, 1, 5, -5, 3, 2000, 0, 3);
    EXPECT_TRUE(of_kind(ops, operation_kind::arc).empty()) << "plan: texts only";
    EXPECT_EQ(texts_of(ops).size(), 3u);
    ops = moments(m, 1, 5, -5, 3, 500, 0);  // 500 < 8 h
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"5.0"}));
    m.view.m_stress_state = m.doc.m_case_count + 1;
    m.dc.take_operations();
    m.view.draw_moment_diagram(m.dc, 0, 0, 2000, 0, 1, 1);
    EXPECT_TRUE(m.dc.operations().empty()) << "the envelope holds no moments";
}

TEST(MomentDiagram, GroupAndSideOfVerticalMembersByPlane) {
    forces_model m;
    member_data& column = m.doc.m_member[2];
    column.case_force[force_my_i][1] = 10;
    column.case_force[force_mz_i][1] = 20;
    m.view.m_stress_state = 1;
    struct side_case {
        int x2, plane;
        point ordinate;
        const char* text;
    };
    const side_case cases[] = {
        {0, 1, {-58, 0}, "10.0"},  // X line: My, laid off at phi + 90
        {1, 2, {117, 0}, "20.0"},  // 1 unit off vertical on a Y line: Mz, at phi - 90
    };
    for (const side_case& c : cases) {
        m.dc.take_operations();
        m.view.draw_moment_diagram(m.dc, 0, 0, c.x2, 2000, 2, c.plane);
        const auto ops = m.dc.take_operations();
        const auto lines = of_kind(ops, operation_kind::line);
        ASSERT_GE(lines.size(), 2u) << c.plane;
        // the curve (an arc, or its chord when nearly straight), then the ordinate lines
        EXPECT_EQ(lines[lines.size() - 2].points, (std::vector<point>{c.ordinate, {0, 0}}))
            << c.plane;
        EXPECT_NE(find_text(ops, c.text), nullptr) << c.plane;
    }
}

// ---- reactions and displacements --------------------------------------------------------

TEST(NodeResults, ReactionsOfTheCaseGroupAndDisplacementsByPlane) {
    forces_model m;
    m.supports({{1, {1, 1, 1, 0, 0, 0}}});
    m.doc.m_reaction.assign(m.doc.m_case_count + 1, reaction_list(2));
    reaction_data& r = m.doc.m_reaction[1][1];
    r.node = 1;
    r.component[0] = -12.346;
    r.component[2] = 30;
    r.component[4] = 1.5;
    m.view.m_stress_state = 1;
    m.view.draw_reactions(m.dc, 100, 200, 1);
    auto ops = m.dc.take_operations();
    EXPECT_EQ(texts_of(ops), (std::vector<std::string>{"X:-12.35", "Y:0.00", "Z:30.00"}));
    expect_text_at(ops, 105, 205, "X:-12.35", 30, 0, anchor_bottom_left);
    expect_text_at(ops, 105, 265, "Z:30.00", 30, 0, anchor_bottom_left);
    m.view.draw_moment_reactions(m.dc, 100, 200, 1);
    EXPECT_EQ(m.dc.texts(), (std::vector<std::string>{"MX:0.00", "MY:1.50", "MZ:0.00"}));
    m.dc.take_operations();
    m.view.draw_reactions(m.dc, 100, 200, 2);
    EXPECT_TRUE(m.dc.operations().empty()) << "node 2 is not supported";
    m.doc.m_case_group[1] = 0;  // group 0 holds no supports
    m.view.draw_reactions(m.dc, 100, 200, 1);
    EXPECT_TRUE(m.dc.operations().empty()) << "supported in another group only";

    node_data& n = m.doc.m_node[2];
    n.result_number[1] = 2;
    n.displacement[0][1] = 0.0125;
    n.displacement[2][1] = 0.0004;
    const std::pair<int, std::vector<std::string>> planes[] = {
        {1, {"Y:0.000", "Z:0.000"}},
        {2, {"X:0.013", "Z:0.000"}},
        {3, {"X:0.013", "Y:0.000", "Z:0.000"}},
        {4, {"Z:0.000"}}};
    for (const auto& [plane, lines] : planes) {
        m.dc.take_operations();
        m.view.draw_displacements(m.dc, 0, 0, 2, plane);
        EXPECT_EQ(m.dc.texts(), lines) << plane;
    }
    m.view.m_stress_state = m.doc.m_case_count + 1;
    m.dc.take_operations();
    m.view.draw_displacements(m.dc, 0, 0, 2, 3);
    m.view.draw_reactions(m.dc, 0, 0, 1);
    EXPECT_TRUE(m.dc.operations().empty()) << "nothing for the envelope";
}

}  // namespace
