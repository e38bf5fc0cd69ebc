// Member symbols of the section drawing: which members are drawn, their layers, colours and
// labels, columns in elevations, braces, girts and plan members, tiers of built-up members.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf_fixture.h"

namespace {

// Draws member `member` of the model (sheet 1) and returns what was written.
struct drawn {
    // Everything written, in file order; lines holds the LINE entities among these again in
    // decoded form.
    std::vector<dxf_item> items;
    std::vector<dxf_line> lines;
    // Labels the writer collected for grouping instead of writing them as TEXT, which happens when
    // m_dan is set.
    std::vector<section_label_entry> labels;
};

struct draw_options {
    bool dan = false;
    bool dodai = false;
};

drawn draw(dxf_model& model, int member, int projection, double x_i, double x_j, double y_i,
           double y_j, draw_options options = {}) {
    written_dxf out(model.doc);
    out.section.m_member = member;
    out.section.m_options.m_dan = options.dan;
    out.section.m_options.m_dodai = options.dodai;
    const int section = model.doc.find_section(model.doc.m_member[member].symbol);
    out.section.draw_member(1, projection, section, x_i, x_j, y_i, y_j);
    drawn result;
    result.labels = out.section.m_section_labels;
    result.items = out.items();
    result.lines = out.line_entities();
    return result;
}

std::vector<std::string> texts_of(const drawn& d) {
    std::vector<std::string> texts;
    for (const dxf_item& item : d.items) {
        if (item.type() == "TEXT") texts.push_back(item.value(1));
    }
    return texts;
}

// Two nodes 3 m apart along X at z = 0 and one member between them.
struct plan_pair : dxf_model {
    explicit plan_pair(const std::string& symbol, double width = 0.105, double depth = 0.24,
                       std::vector<int> codes = {0, 0, 0, 0, 0, 0}) {
        node(1, 0, 0, 0);
        node(2, 3, 0, 0);
        // The label shows the text between the brackets, so "[杉]" appears as 杉.
        material(1, "[杉]");
        section(symbol, width, depth, 1);
        beam = frame_member(1, 1, 2, symbol, codes);
        // The member has a material of its own besides the section's: labels take their text from
        // the member's, tier marks from the section's.
        at(beam).material = 1;
    }
    int beam = 0;
};

}  // namespace

TEST(MemberSymbols, SkippedSymbolsWriteNothing) {
    for (const char* symbol :
         {"sr1", "sgr1", "gbr1", "sb1", "yb1", "sa1", "s1a", "s2", "s3", "s4", "dg300", "dc300"}) {
        for (int projection : {1, 3}) {
            plan_pair model(symbol);
            const drawn d = draw(model, model.beam, projection, 0, 3000, 0, 0, {true});
            EXPECT_TRUE(d.items.empty()) << symbol << " on projection " << projection;
            EXPECT_TRUE(d.labels.empty()) << symbol;
        }
    }
}

TEST(MemberSymbols, SillsWriteNothingInAnyFamily) {
    // a column-like sill in an elevation, a level one in an elevation, one on a plan
    const struct {
        int projection;
        double x_i, x_j, y_i, y_j;
    } placements[] = {{1, 0, 0, 0, 3000}, {1, 0, 3000, 0, 0}, {3, 0, 3000, 0, 0}};
    for (const auto& p : placements) {
        plan_pair model("dg300", 0.3, 0.3, {1, 1, 1, 1, 1, 1});
        // A support gives a column a foot line, so this placement would show one if the sill were
        // handled as a column.
        model.support(1);
        const drawn d = draw(model, model.beam, p.projection, p.x_i, p.x_j, p.y_i, p.y_j);
        EXPECT_TRUE(d.items.empty()) << p.projection;
    }
}

// The rows fix which test wins when a symbol matches several. An h adds the material text, but not
// in hsr1; a leading m adds the parentheses; FG shows the symbol in place of the size. In cFG the
// c decides the layer while the label still follows FG.
TEST(MemberSymbols, LayersColoursAndLabelsBySymbol) {
    const struct {
        const char* symbol;
        int layer, colour;
        const char* label;
    } cases[] = {
        {"g1", 3, 3, "105*240"},       {"gr1", 3, 3, "105*240"},
        {"hc120", 2, 3, "杉105*240"},  // the "c" test comes last
        {"hg1", 3, 3, "杉105*240"},    {"mh1", 3, 3, "(杉105*240)"},
        {"mhr1", 7, 6, "(杉105*240)"}, {"mbr1", 7, 6, "(105*240)"},
        {"mg1", 3, 3, "(105*240)"},    {"br1", 7, 6, "105*240"},
        {"hsr1", 7, 6, "105*240"},     {"FG1", 3, 3, "FG1"},
        {"cFG", 2, 3, "cFG"},
    };
    for (const auto& c : cases) {
        plan_pair model(c.symbol);
        const drawn d = draw(model, model.beam, 3, 0, 3000, 0, 0);
        // Both ends are free, so the two edges are there whatever the symbol; the check keeps the
        // loop below from passing on an empty list.
        ASSERT_GE(d.lines.size(), 2u) << c.symbol;
        for (const dxf_line& l : d.lines) {
            EXPECT_EQ(l.layer, c.layer) << c.symbol;
            EXPECT_EQ(l.colour, c.colour) << c.symbol;
        }
        EXPECT_EQ(texts_of(d), std::vector<std::string>{c.label}) << c.symbol;
    }
}

TEST(MemberSymbols, LabelWrittenAtOnceOrKeptForGrouping) {
    plan_pair model("g1");
    const drawn single = draw(model, model.beam, 3, 0, 3000, 0, 0);
    EXPECT_EQ(texts_of(single), std::vector<std::string>{"105*240"});
    EXPECT_TRUE(single.labels.empty());
    const drawn grouped = draw(model, model.beam, 3, 0, 3000, 0, 0, {true});
    EXPECT_TRUE(texts_of(grouped).empty());
    EXPECT_EQ(grouped.labels.size(), 1u);
}

TEST(MemberSymbols, GroupedLabelOfALevelMemberDrawnRightToLeft) {
    plan_pair model("g1");
    model.at(model.beam).label_group = 42;
    const drawn d = draw(model, model.beam, 3, 3000, 0, 500, 500, {true});
    ASSERT_EQ(d.labels.size(), 1u);
    const section_label_entry& label = d.labels[0];
    EXPECT_EQ(label.angle, 0);  // 180 stored as 0
    EXPECT_EQ(label.key, 42);
    EXPECT_EQ(label.text, "105*240");
    // the middle of edge 2, which lies on the upper side whichever way the member runs
    EXPECT_DOUBLE_EQ(label.x, 1500);
    EXPECT_DOUBLE_EQ(label.y, 500 + 52.5);
}

TEST(MemberSymbols, EmptyLabelIsWrittenAllTheSame) {
    plan_pair model("g1");
    written_dxf out(model.doc);
    out.section.m_member = model.beam;
    out.section.m_options.m_dans = true;
    out.section.m_options.m_c_bd = 105;
    out.section.m_options.m_g_bd = 240;
    out.section.draw_member(1, 3, 1, 0, 3000, 0, 0);
    const std::vector<dxf_item> items = out.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].type(), "TEXT");
    EXPECT_EQ(items[2].value(1), "");
}

TEST(MemberSymbols, MissingSectionAndMaterial) {
    plan_pair model("g1");
    model.at(model.beam).material = 9;  // no such material: no material text
    model.at(model.beam).symbol = "hg9";
    written_dxf out(model.doc);
    out.section.m_member = model.beam;
    out.section.draw_member(1, 3, 0, 0, 3000, 0, 0);
    const std::vector<dxf_line> lines = out.line_entities();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, 0, 0, 3000, 0));  // zero width
    const std::vector<dxf_item> items = out.items();
    EXPECT_EQ(items.back().value(1), "0φ");
}

// A member counts as end-on when both sheet differences are under 1; the second call uses 0.5 each
// way. The restrained codes and the support would otherwise bring end lines and a foot line.
TEST(MemberSymbols, MembersSeenEndOnDrawNothing) {
    plan_pair model("c105", 0.105, 0.105, {1, 1, 1, 1, 1, 1});
    model.support(1);
    for (int projection : {1, 3}) {
        EXPECT_TRUE(draw(model, model.beam, projection, 1000, 1000, 500, 500).items.empty());
        EXPECT_TRUE(draw(model, model.beam, projection, 1000, 1000.5, 500, 499.5).items.empty());
    }
}

// The rule needs a square section of exactly one of the two sizes, and it does not apply to a
// dodai symbol, which stays continuous in colour 3. The layer is 3 either way.
TEST(PlanMembers, SquareSectionsOf105And120AreDotted) {
    const struct {
        const char* symbol;
        double size;
        const char* line_type;
        int colour;
    } cases[] = {
        {"g120", 0.12, "DOT", 2},
        {"g105", 0.105, "DOT", 2},
        {"dodai120", 0.12, "Continuous", 3},
        {"g150", 0.15, "Continuous", 3},
    };
    for (const auto& c : cases) {
        plan_pair model(c.symbol, c.size, c.size);
        const drawn d = draw(model, model.beam, 3, 0, 3000, 0, 0);
        ASSERT_EQ(d.lines.size(), 2u) << c.symbol;
        // Half the size, from metres to millimetres: 0.12 gives 60.
        const double hw = 500 * c.size;
        EXPECT_TRUE(same_line(d.lines[0], 3, c.line_type, c.colour, 0, -hw, 3000, -hw))
            << c.symbol << ": " << describe(d.lines[0]);
        EXPECT_TRUE(same_line(d.lines[1], 3, c.line_type, c.colour, 0, hw, 3000, hw))
            << c.symbol << ": " << describe(d.lines[1]);
    }
}

// An end counts as restrained only when its three codes are all 1, so the single 0 at end J is
// enough to let it run to the node.
TEST(PlanMembers, RestrainedEndsStop160ShortAndAreClosed) {
    plan_pair model("g1", 0.105, 0.24, {1, 1, 1, 0, 1, 1});
    const drawn d = draw(model, model.beam, 3, 0, 3000, 0, 0);
    ASSERT_EQ(d.lines.size(), 3u);
    // end I restrained: closed at x = 160; end J (a code 0) runs to the node, open
    EXPECT_TRUE(same_line(d.lines[0], 3, "Continuous", 3, 160, -52.5, 160, 52.5))
        << describe(d.lines[0]);
    EXPECT_TRUE(same_line(d.lines[1], 3, "Continuous", 3, 160, -52.5, 3000, -52.5));
    EXPECT_TRUE(same_line(d.lines[2], 3, "Continuous", 3, 160, 52.5, 3000, 52.5));
}

TEST(PlanMembers, InclinedMembersAreCutByTheirJointAngle) {
    // A member at 45 degrees in plan from (0, 0) to (3000, 3000), both ends restrained; end I
    // cut on the vertical x = 160, end J on the horizontal y = 3000 - 160.
    plan_pair model("g1", 0.1, 0.24, {1, 1, 1, 1, 1, 1});
    // Value 1 cuts the end at a constant x and 2 at a constant y. The 160 is measured along that
    // axis and not along the member.
    model.at(model.beam).joint_angle[0] = 1;
    model.at(model.beam).joint_angle[1] = 2;
    const drawn d = draw(model, model.beam, 3, 0, 3000, 0, 3000);
    ASSERT_EQ(d.lines.size(), 4u);
    // An edge 50 off the axis at 45 degrees is shifted 50 x sqrt 2 = 70.71 vertically. At x = 160
    // the edges are therefore at y = 89.29 and 230.71, and at y = 2840 they are at x = 2910.71 and
    // 2769.29.
    const double o = 50 * std::sqrt(2.0);  // the edges are the lines y = x -+ 50 sqrt 2
    const dxf_line& edge_1 = d.lines[2];
    const dxf_line& edge_2 = d.lines[3];
    EXPECT_TRUE(same_line(edge_1, 3, "Continuous", 3, 160, 160 - o, 2840 + o, 2840))
        << describe(edge_1);
    EXPECT_TRUE(same_line(edge_2, 3, "Continuous", 3, 160, 160 + o, 2840 - o, 2840))
        << describe(edge_2);
    // the end lines close the cut ends
    EXPECT_TRUE(same_line(d.lines[0], 3, "Continuous", 3, 160, 160 - o, 160, 160 + o))
        << describe(d.lines[0]);
    EXPECT_TRUE(same_line(d.lines[1], 3, "Continuous", 3, 2840 + o, 2840, 2840 - o, 2840))
        << describe(d.lines[1]);
}

// A girt is centred on the node height, 1000 - 52.5 to 1000 + 52.5, whereas a level beam hangs
// below it. The ends stop half a column, 52.5, from the nodes.
TEST(Girts, LevelGirtStopsAtTheColumnFaces) {
    // on the elevation of an X grid line the nodes lie along Y
    dxf_model model;
    model.node(1, 0, 0, 1);
    model.node(2, 0, 3, 1);
    model.section("gr1", 0.105, 0.105);
    const int girt = model.frame_member(1, 1, 2, "gr1");
    model.node_at(1).width_y = 105;
    model.node_at(2).width_y = 105;
    const drawn d = draw(model, girt, 1, 0, 3000, 1000, 1000);
    ASSERT_GE(d.lines.size(), 4u);
    // both ends restrained: end lines, then the edges
    const dxf_line& edge_1 = d.lines[2];
    EXPECT_TRUE(same_line(edge_1, 3, "Continuous", 3, 52.5, 947.5, 2947.5, 947.5))
        << describe(edge_1);
    EXPECT_TRUE(same_line(d.lines[3], 3, "Continuous", 3, 52.5, 1052.5, 2947.5, 1052.5));
    EXPECT_TRUE(same_line(d.lines[0], 3, "Continuous", 3, 52.5, 947.5, 52.5, 1052.5));
}

// A sloped brace is not trimmed at its nodes: the edges are the axis moved sideways by half the
// size. At 45 degrees that is 45 / sqrt 2 = 31.82 in x and in y, so edge 1 starts at (31.82,
// -31.82).
TEST(Girts, SlopedBraceKeepsItsEnds) {
    dxf_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 3, 3);
    model.section("br90", 0.09, 0.09);
    const int brace = model.frame_member(1, 1, 2, "br90", {0, 0, 0, 0, 0, 0});
    const drawn d = draw(model, brace, 1, 0, 3000, 0, 3000);
    ASSERT_EQ(d.lines.size(), 2u);
    const double o = 45 / std::sqrt(2.0);
    EXPECT_TRUE(same_line(d.lines[0], 7, "Continuous", 6, o, -o, 3000 + o, 3000 - o))
        << describe(d.lines[0]);
}

namespace {

// A column on the elevation of an X grid line from node 1 (z = 0) up to node 2 (z = 3).
struct column_model : dxf_model {
    column_model(std::vector<int> codes, double width = 0.105, double depth = 0.12) {
        node(1, 0, 0, 0);
        node(2, 0, 0, 3);
        section("c1", width, depth);
        column = frame_member(1, 1, 2, "c1", codes);
        // Set by hand in millimetres, as collect_node_trim_sizes is not run here; it is the height
        // taken off the column's top.
        node_at(2).beam_depth = 240;
    }
    int column = 0;
};

}  // namespace

// The top drops from 3000 to 3000 - 240 = 2760 and gets a cap line. The foot line comes from the
// support at node 1.
TEST(Columns, TopStopsUnderTheBeamsWithACap) {
    column_model model({1, 1, 1, 1, 1, 1});
    model.support(1);
    const drawn d = draw(model, model.column, 1, 0, 0, 0, 3000);
    // cap, foot line at the supported node, edge 1, edge 2 (hw = 60 from the depth)
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_TRUE(same_line(d.lines[0], 2, "Continuous", 3, -60, 2760, 60, 2760))
        << describe(d.lines[0]);
    EXPECT_TRUE(same_line(d.lines[1], 2, "Continuous", 3, -60, 0, 60, 0)) << describe(d.lines[1]);
    EXPECT_TRUE(same_line(d.lines[2], 2, "Continuous", 3, -60, 0, -60, 2760));
    EXPECT_TRUE(same_line(d.lines[3], 2, "Continuous", 3, 60, 0, 60, 2760));
    // the label runs along edge 1 up to the node
    const std::vector<dxf_item>& items = d.items;
    EXPECT_DOUBLE_EQ(items.back().number(11), -60 - 20);
    // Half of the full height of 3000; the middle of the trimmed edge would be 1380.
    EXPECT_DOUBLE_EQ(items.back().number(21), 1500);
}

// One code of 0 at the top leaves the beam depth unused: the edges reach 3000 without a cap. Node
// 1 has no support here, so there is no foot line and only the edges remain.
TEST(Columns, TopWithAReleasedCodeRunsToTheNode) {
    column_model model({1, 1, 1, 1, 0, 1});
    const drawn d = draw(model, model.column, 1, 0, 0, 0, 3000);
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_TRUE(same_line(d.lines[0], 2, "Continuous", 3, -60, 0, -60, 3000));
}

TEST(Columns, SlopedBeamsCutTheTopAtTheirAngle) {
    // a column whose end I is its top, on a Y-line elevation (hw from the width), beam angle 30
    column_model model({1, 1, 1, 1, 1, 1});
    std::swap(model.at(model.column).node_i, model.at(model.column).node_j);
    model.node_at(2).beam_angle_x = 30;
    const drawn d = draw(model, model.column, 2, 0, 0, 3000, 0);
    ASSERT_EQ(d.lines.size(), 3u);
    // The cap pivots about the column's axis at 2760: tan 30 x 52.5 = 30.31, so it runs from
    // 2729.69 on the left to 2790.31 on the right, and each edge ends at its own height.
    const double rise = std::tan(M_PI / 6) * 52.5;
    EXPECT_TRUE(same_line(d.lines[0], 2, "Continuous", 3, -52.5, 2760 - rise, 52.5, 2760 + rise))
        << describe(d.lines[0]);
}

// On X-line elevations the half width normally comes from the depth; with a depth of 0 the width
// of 0.15 is used, giving 75.
TEST(Columns, DepthlessSectionTakesItsWidthOnXLines) {
    column_model model({1, 1, 1, 1, 0, 1}, 0.15, 0);
    const drawn d = draw(model, model.column, 1, 0, 0, 0, 3000);
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(d.lines[0].x1, -75);
}

// A number followed by 段 in the section's material name divides the member into that many tiers,
// with a dotted line at each division. A mark at the very start of the name is ignored, and a name
// with two marks gets the lines of both, those for 2 first.
TEST(Tiers, MarksOfTheSectionMaterial) {
    const struct {
        const char* name;
        std::vector<double> offsets;  // below edge 2, in thirds or halves of the width
    } cases[] = {
        {"杉3段", {70, 140}},         {"3段杉", {}}, {"集成材2段", {105}},
        {"杉2段3段", {105, 70, 140}}, {"杉", {}},
    };
    for (const auto& c : cases) {
        dxf_model model;
        model.node(1, 0, 0, 1);
        model.node(2, 0, 3, 1);
        model.material(5, c.name);
        // The 0.21 width gives thirds of 70 and halves of 105. The marks are read from this
        // section's material; the member's own is left unset.
        model.section("gr1", 0.21, 0.21, 5);
        const int girt = model.frame_member(1, 1, 2, "gr1", {0, 0, 0, 0, 0, 0});
        const drawn d = draw(model, girt, 1, 0, 3000, 1000, 1000);
        ASSERT_EQ(d.lines.size(), 2 + c.offsets.size()) << c.name;
        for (std::size_t k = 0; k < c.offsets.size(); ++k) {
            // Edge 2 is at 1000 + 105 = 1105, so three tiers are divided at 1035 and 965.
            const double y = 1105 - c.offsets[k];
            EXPECT_TRUE(same_line(d.lines[2 + k], 3, "DOT", 3, 0, y, 3000, y))
                << c.name << ": " << describe(d.lines[2 + k]);
        }
    }
}

// The limit itself does not count: a column of 0.21 gets no tier line and one of 0.24 gets the
// single line of two tiers. A plan has none even at 0.3.
TEST(Tiers, ColumnsOnlyWhenWiderThan210AndPlansNever) {
    const struct {
        int projection;
        double width;
        std::size_t tiers;
    } cases[] = {{1, 0.21, 0}, {1, 0.24, 1}, {3, 0.3, 0}};
    for (const auto& c : cases) {
        dxf_model model;
        model.node(1, 0, 0, 0);
        model.node(2, 0, 0, 3);
        model.node(3, 3, 0, 0);
        model.material(5, "柱2段");
        model.section("c1", c.width, c.width, 5);
        model.section("g1", c.width, c.width, 5);
        const bool plan = c.projection == 3;
        const int member = plan ? model.frame_member(1, 1, 3, "g1", {0, 0, 0, 0, 0, 0})
                                : model.frame_member(1, 1, 2, "c1", {0, 0, 0, 0, 0, 0});
        const drawn d =
            plan ? draw(model, member, 3, 0, 3000, 0, 0) : draw(model, member, 1, 0, 0, 0, 3000);
        std::size_t dotted = 0;
        // Counting DOT lines is enough here because none of the sizes is a 105 or 120 square,
        // whose plan edges would be dotted too.
        for (const dxf_line& l : d.lines) dotted += l.line_type == "DOT";
        EXPECT_EQ(dotted, c.tiers) << c.projection << " " << c.width;
    }
}

TEST(NodeTrimSizes, CollectedFromColumnsAndFreeBeamEnds) {
    dxf_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 3);
    model.node(3, 4, 0, 3);
    model.node(4, 0, 4, 3.5);
    const int column = model.frame_member(1, 1, 2, "c1");
    // One code of 0 is enough to make an end free, so both beams count at node 2 although each
    // also has a 1 there.
    const int beam_x = model.frame_member(2, 2, 3, "g1", {0, 1, 0, 1, 1, 1});
    const int beam_y = model.frame_member(3, 2, 4, "g2", {1, 1, 0, 1, 1, 1});
    model.at(column).section_width = 0.105, model.at(column).section_depth = 0.12;
    model.at(beam_x).section_width = 0.12, model.at(beam_x).section_depth = 0.24;
    model.at(beam_y).section_width = 0.105, model.at(beam_y).section_depth = 0.3;
    // The sizes are read from the members, so they must be filled in before this call.
    model.doc.collect_node_trim_sizes();
    const node_data& top = model.node_at(2);
    EXPECT_DOUBLE_EQ(top.width_x, 105);  // the column's b and the Y beam's b
    EXPECT_DOUBLE_EQ(top.width_y, 120);  // the column's h and the X beam's b
    const double slope = std::atan2(0.5, 4);
    // The deeper beam sets the value, measured plumb: the Y beam rises 0.5 over 4, about 7.13
    // degrees, and its 300 becomes 302.33, more than the level X beam's 240.
    EXPECT_NEAR(top.beam_depth, 300 / std::cos(slope), 1e-9);
    EXPECT_EQ(top.beam_angle_x, 0);
    // The angle is kept in degrees and separately for each axis, so the level X beam leaves
    // beam_angle_x at 0.
    EXPECT_NEAR(top.beam_angle_y, slope * 180 / M_PI, 1e-9);
    // end J of both beams is restrained: nothing at nodes 3 and 4
    EXPECT_EQ(model.node_at(3).beam_depth, 0);
}

TEST(MemberSymbols, MaterialNameLosesItsEnclosingCharactersOnly) {
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"[杉]", "杉105*240"},           {"\"杉\"", "杉105*240"},       {"'杉'", "杉105*240"},
        {"(杉)", "杉105*240"},           {"スギE70", "スギE70105*240"}, {"[杉", "[杉105*240"},
        {"「ヒノキ」", "ヒノキ105*240"}, {"\"", "\"105*240"},           {"", "105*240"},
    };
    for (const auto& c : cases) {
        plan_pair model("hg1");
        model.doc.m_material[1].name = c.name;
        EXPECT_EQ(texts_of(draw(model, model.beam, 3, 0, 3000, 0, 0)),
                  std::vector<std::string>{c.label})
            << c.name;
    }
}

TEST(Columns, NearlyPlumbColumnIsDrawnAsAColumn) {
    // Its top 5 mm off in y (within the 0.01 m of plumb): on the X-line elevation it is drawn
    // as a column from its own end points, not as an inclined beam whose plumb depth d / cos a
    // would be 240 / cos 89.9 = 144000 mm.
    dxf_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0.005, 3);
    model.section("c1", 0.105, 0.12);
    const int column = model.frame_member(1, 1, 2, "c1", {1, 1, 1, 1, 0, 1});
    ASSERT_EQ(model.at(column).slope, 90);
    const drawn d = draw(model, column, 1, 0, 5, 0, 3000);
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_TRUE(same_line(d.lines[0], 2, "Continuous", 3, -60, 0, 5 - 60, 3000))
        << describe(d.lines[0]);
    EXPECT_TRUE(same_line(d.lines[1], 2, "Continuous", 3, 60, 0, 5 + 60, 3000))
        << describe(d.lines[1]);
    // on a plan it is seen end-on, like a plumb one
    EXPECT_TRUE(draw(model, column, 3, 0, 0, 0, 5).items.empty());
}
