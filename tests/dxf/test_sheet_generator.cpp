// The sheet generator on small hand-built models: sheets side by side with their names and
// titles, the angled member-file sheet, the joint drawing's lines, end ticks and labels, the
// grouped section labels, node marks, walls, grid bubbles, floor lines and the dimension
// chain.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf_fixture.h"

namespace {

// A drawn text: its text, the point its alignment puts it at, its height, angle and
// alignment groups.
struct drawn_text {
    std::string text;
    double x = 0, y = 0;
    int height = 0;
    double angle = 0;
    std::string h_align, v_align;
};

std::vector<drawn_text> texts_of(const std::vector<dxf_item>& items) {
    std::vector<drawn_text> texts;
    for (const dxf_item& item : items) {
        if (item.type() != "TEXT") continue;
        const bool aligned = item.has(11);
        texts.push_back({item.value(1), item.number(aligned ? 11 : 10),
                         item.number(aligned ? 21 : 20), to_int(item.value(40)), item.number(50),
                         item.value(72), item.value(73)});
    }
    return texts;
}

const drawn_text* find_text(const std::vector<drawn_text>& texts, const std::string& text) {
    for (const drawn_text& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

struct drawn_circle {
    int layer = 0, radius = 0;
    double x = 0, y = 0;
};

std::vector<drawn_circle> circles_of(const std::vector<dxf_item>& items) {
    std::vector<drawn_circle> circles;
    for (const dxf_item& item : items) {
        if (item.type() != "CIRCLE") continue;
        circles.push_back(
            {to_int(item.value(8)), to_int(item.value(40)), item.number(10), item.number(20)});
    }
    return circles;
}

// A two-bay, one-storey frame on X grid lines X1 (x = 0) and X2 (x = 3.64): columns c105 at
// y = 0, 1.82 and 3.64 from z = 0 to 2.9, beams g240 on top, grid lines X1, X2, Y1 (y = 0),
// Y2 (y = 1.82), Y3 (y = 3.64), floor levels FL1 (0) and FL2 (2.9).
struct frame_model : dxf_model {
    frame_model() {
        section("c105", 0.105, 0.105);
        section("g240", 0.105, 0.24);
        const double ys[3] = {0, 1.82, 3.64};
        int n = 0;
        for (double x : {0.0, 3.64}) {
            for (double y : ys) {
                node(++n, x, y, 0);
                node(++n, x, y, 2.9);
                frame_member(n / 2, n - 1, n, "c105");
                support(n - 1);
            }
        }
        // beams along Y at the top of each line: nodes 2-4-6 and 8-10-12
        frame_member(7, 2, 4, "g240");
        frame_member(8, 4, 6, "g240");
        frame_member(9, 8, 10, "g240");
        frame_member(10, 10, 12, "g240");
        grid(1, "X1", 0);
        grid(1, "X2", 3.64);
        grid(2, "Y1", 0);
        grid(2, "Y2", 1.82);
        grid(2, "Y3", 3.64);
        grid(3, "FL1", 0);
        grid(3, "FL2", 2.9);
        build_sheets();
    }
};

// Draws sheets with the section drawing (or the joint drawing) into one file.
struct drawn_sheets {
    written_dxf out;
    dxf_joint_drawing joint;

    drawn_sheets(dxf_model& model, const dxf_options& options = {})
        : out(model.doc), joint(out.writer, model.doc, options) {
        out.section.m_options = options;
    }
    void section(int kind, int index, int projection = 0, double angle = 0) {
        out.section.m_sheet_kind = kind;
        out.section.draw_sheet(projection ? projection : kind, index, angle);
    }
    void joints(int kind, int index, int projection = 0) {
        joint.m_sheet_kind = kind;
        joint.draw_sheet(projection ? projection : kind, index, 0);
    }
    std::vector<dxf_item> items() { return out.items(); }
};

}  // namespace

TEST(SheetFrame, SheetsSideBySideWithNameLineAndTitle) {
    frame_model model;
    drawn_sheets d(model);
    d.section(1, 1);
    d.section(1, 2);
    const std::vector<dxf_item> items = d.items();
    const std::vector<drawn_text> texts = texts_of(items);
    // X1: members from x 0 to 3640, y 0 to 2900; the name 8000 below the lowest point (0)
    const drawn_text* x1 = find_text(texts, "X1");
    ASSERT_NE(x1, nullptr);
    EXPECT_EQ(x1->x, 0);
    EXPECT_EQ(x1->y, -8000);
    EXPECT_EQ(x1->height, 2000);
    EXPECT_EQ(x1->v_align, "     3");  // aligned by its top left corner
    // X2 begins 10000 right of X1's largest x
    const drawn_text* x2 = find_text(texts, "X2");
    ASSERT_NE(x2, nullptr);
    EXPECT_EQ(x2->x, 3640 + 10000);
    // the title in the middle of the sheet, 4250 below it, framed by its byte length
    const drawn_text* title = find_text(texts, "X1通り軸組図　1/100");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 1820);
    EXPECT_EQ(title->y, -4250);
    EXPECT_EQ(find_text(texts, "X1通り継手軸図　1/100"), nullptr);  // only its own drawing's
    // "X1" 2 bytes, "通り軸組図" 10, the ideographic space 2, "1/100" 5: 19 bytes, half
    // width 450 x 19 / 2 = 4275 (integer halving)
    const std::vector<dxf_line> lines = d.out.line_entities();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const dxf_line& l) {
        return same_line(l, 10, "Continuous", 2, 1820 - 4275, -4250 + 300, 1820 + 4275,
                         -4250 + 300);
    }));
    // the name's underline from the sheet's left edge to its largest x
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const dxf_line& l) {
        return same_line(l, 10, "Continuous", 2, 0, -8000, 3640, -8000);
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const dxf_line& l) {
        return same_line(l, 10, "Continuous", 2, 13640, -8000, 17280, -8000);
    }));
    EXPECT_EQ(d.out.section.m_origin_x, 17280 + 10000);
    EXPECT_EQ(d.out.section.m_title_x, 17280 + 10000);
}

TEST(SheetFrame, SheetWithoutMembersLeavesTheOriginAndWritesNoTitle) {
    frame_model model;
    model.grid(1, "X9", 9.0);
    model.build_sheets();
    drawn_sheets d(model);
    d.out.section.m_origin_x = d.out.section.m_title_x = 500;
    d.section(1, 3);
    d.section(0, 0);  // a job whose name matched no sheet
    EXPECT_TRUE(d.items().empty());
    EXPECT_EQ(d.out.section.m_origin_x, 500);
}

TEST(SheetFrame, AngledMemberFileSheetMeasuresAlongItsDirection) {
    // A member-file sheet of direction 1 (drawn as projection 2) at 30 degrees with a beam
    // from plan (0, 0) to (3, 4) at z = 2.9: end J lies at |cos(53.13 - 30)| x 5000
    //   = (0.6 cos 30 + 0.8 sin 30) x 5000 = (0.519615 + 0.4) x 5000 = 4598.076.
    dxf_model model;
    model.section("g240", 0.105, 0.24);
    model.node(1, 0, 0, 2.9);
    model.node(2, 3, 4, 2.9);
    model.frame_member(1, 1, 2, "g240");
    model.member_file_sheet("斜め", 1, 30, 0, {"1,1"});
    model.build_sheets();
    drawn_sheets d(model);
    d.out.section.m_origin_x = 1000;
    d.section(4, 1, 2, 30);
    const std::vector<dxf_line> lines = d.out.line_entities();
    ASSERT_FALSE(lines.empty());
    double largest = 0;
    for (const dxf_line& l : lines)
        if (l.y1 > 2000 && l.y1 < 3000) largest = std::max({largest, l.x1, l.x2});
    EXPECT_NEAR(largest, 1000 + 4598.076, 0.001);
    const std::vector<drawn_text> texts = texts_of(d.items());
    const drawn_text* name = find_text(texts, "斜め");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 1000);
}

namespace {

// One beam on the elevation of X grid line X1 from y = 0 to 3.64 at z = 2.9 (drawn from x 0
// to 3640 at y 2900, or the other way round), with the given end codes and symbol.
struct beam_model : dxf_model {
    beam_model(std::vector<int> codes, const std::string& symbol = "g240", bool reversed = false) {
        section(symbol, 0.105, 0.24);
        node(1, 0, 0, 2.9);
        node(2, 0, 3.64, 2.9);
        beam =
            reversed ? frame_member(1, 2, 1, symbol, codes) : frame_member(1, 1, 2, symbol, codes);
        grid(1, "X1", 0);
        build_sheets();
    }
    int beam = 0;
};

std::vector<dxf_line> layer_lines(const std::vector<dxf_line>& lines, int layer) {
    std::vector<dxf_line> result;
    for (const dxf_line& l : lines)
        if (l.layer == layer && l.colour == 7) result.push_back(l);
    return result;
}

}  // namespace

TEST(JointDrawing, RestrainedEndsStartTheLine200InsideWithATick) {
    const struct {
        const char* what;
        std::vector<int> codes;
        bool reversed, old_joint;
        std::vector<std::array<double, 4>> lines;  // ticks in order, then the member line
    } cases[] = {
        {"end I restrained",
         {1, 1, 1, 0, 1, 0},
         false,
         false,
         {{200, 3000, 200, 2800}, {200, 2900, 3640, 2900}}},
        {"both ends, drawn right to left",
         {1, 1, 1, 1, 1, 1},
         true,
         false,
         // a = 180: the ticks run from below to above
         {{3440, 2800, 3440, 3000}, {200, 2800, 200, 3000}, {3440, 2900, 200, 2900}}},
        {"one code 0: no tick", {1, 0, 1, 1, 1, 0}, false, false, {{0, 2900, 3640, 2900}}},
        {"old notation: no tick", {1, 1, 1, 1, 1, 1}, false, true, {{0, 2900, 3640, 2900}}},
    };
    for (const auto& c : cases) {
        beam_model model(c.codes, "g240", c.reversed);
        dxf_options options;
        options.m_old_joint = c.old_joint;
        drawn_sheets d(model, options);
        d.joints(1, 1);
        const std::vector<dxf_line> lines = layer_lines(d.out.line_entities(), 10);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const auto& e = c.lines[k];
            EXPECT_TRUE(same_line(lines[k], 10, "Continuous", 7, e[0], e[1], e[2], e[3]))
                << c.what << ": " << describe(lines[k]);
        }
    }
}

TEST(JointDrawing, SillsDottedFloorMembersUnlinedAllLabelled) {
    const struct {
        const char* symbol;
        std::size_t lines;
        const char* type;
    } cases[] = {{"dc150", 1, "DOT"}, {"DG300", 1, "DOT"}, {"sb30", 0, ""}, {"gbr1", 0, ""}};
    for (const auto& c : cases) {
        beam_model model({1, 1, 1, 1, 1, 1}, c.symbol);
        model.joint(model.beam, 0, "", 600, 2);
        model.joint(model.beam, 1, "(ほ)", 0, 0);
        drawn_sheets d(model);
        d.joints(1, 1);
        const std::vector<dxf_line> lines = layer_lines(d.out.line_entities(), 10);
        ASSERT_EQ(lines.size(), c.lines) << c.symbol;
        if (c.lines) {
            // no ticks: from end to end
            EXPECT_TRUE(same_line(lines[0], 10, c.type, 7, 0, 2900, 3640, 2900)) << c.symbol;
        }
        const std::vector<drawn_text> texts = texts_of(d.items());
        EXPECT_NE(find_text(texts, "600*2"), nullptr) << c.symbol;
        EXPECT_NE(find_text(texts, "(ほ)"), nullptr) << c.symbol;
    }
}

TEST(JointDrawing, NewNotationLabelsBesideBothEnds) {
    // A level beam: a = 0, the offset 50 (cos 90, sin 90) = (0, 50); end I restrained, so
    // its label starts at the tick (200, 2900).
    beam_model model({1, 1, 1, 0, 1, 0});
    model.joint(model.beam, 0, "", 600, 2);
    model.joint(model.beam, 1, "L", 450, 1);
    drawn_sheets d(model);
    d.joints(1, 1);
    const std::vector<drawn_text> texts = texts_of(d.items());
    const drawn_text* a = find_text(texts, "600*2");
    const drawn_text* b = find_text(texts, "450*1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->x, 200);
    EXPECT_EQ(a->y, 2950);
    EXPECT_EQ(a->h_align, "");  // alignment 1
    EXPECT_EQ(b->x, 3640);
    EXPECT_EQ(b->y, 2850);
    EXPECT_EQ(b->h_align, "     2");  // alignment 9
    EXPECT_EQ(b->v_align, "     3");
    EXPECT_EQ(a->height, 280);
}

TEST(JointDrawing, EndsWithoutJointDataHaveNoLabel) {
    beam_model model({0, 0, 0, 0, 0, 0});
    model.joint(model.beam, 1, "", 0, 3);  // no length and no code: no label
    drawn_sheets d(model);
    d.joints(1, 1);
    for (const drawn_text& t : texts_of(d.items())) EXPECT_NE(t.text, "0*3");
}

TEST(JointDrawing, OldNotationAnchorsGirderEndsBesideAParallelMember) {
    // Two girders in line; the first one's end J meets the second (parallel), so label B of
    // the first sits 340 above and 200 along from that end, aligned bottom right (3).
    dxf_model model;
    model.section("g240", 0.105, 0.24);
    model.node(1, 0, 0, 2.9);
    model.node(2, 0, 3.64, 2.9);
    model.node(3, 0, 7.28, 2.9);
    const int first = model.frame_member(1, 1, 2, "g240");
    model.frame_member(2, 2, 3, "g240");
    model.joint(first, 0, "", 600, 2);
    model.joint(first, 1, "", 450, 1);
    model.grid(1, "X1", 0);
    model.build_sheets();
    dxf_options options;
    options.m_old_joint = true;
    drawn_sheets d(model, options);
    d.joints(1, 1);
    const std::vector<drawn_text> texts = texts_of(d.items());
    const drawn_text* b = find_text(texts, "450*1");
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->x, 3640 + 200, 1e-9);
    EXPECT_NEAR(b->y, 2900 + 340, 1e-9);
    EXPECT_EQ(b->h_align, "     2");
    EXPECT_EQ(b->v_align, "");
    // its end I has no parallel member: the outline's place, 50 along and 30 above
    const drawn_text* a = find_text(texts, "600*2");
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->x, 50, 1e-9);
    EXPECT_NEAR(a->y, 2930, 1e-9);
}

TEST(JointDrawing, AMemberLabelledOnAnElevationIsNotLabelledAgainOnAPlan) {
    // Print order: Y-line elevations Y1 and Y2, then the plan FL2. The beams along Y on X1
    // lie on no Y line, so the plan labels them; the others were labelled on Y1 or Y2.
    frame_model model;
    model.frame_member(11, 2, 8, "g240");   // along X at y = 0: on Y1 and on FL2
    model.frame_member(12, 4, 10, "g240");  // along X at y = 1.82: on Y2 and on FL2
    model.build_sheets();
    for (int m : {7, 11, 12}) model.joint(m, 0, "", 100 * m, 1);
    drawn_sheets d(model);
    d.joints(2, 1);
    d.joints(2, 2);
    d.joints(3, 2);
    std::vector<std::string> order;
    for (const drawn_text& t : texts_of(d.items()))
        if (contains(t.text, "*")) order.push_back(t.text);
    EXPECT_EQ(order, (std::vector<std::string>{"1100*1", "1200*1", "700*1"}));
    // the flags are set again by the export, not by the drawing
    EXPECT_EQ(model.at(11).joint_labelled, 0);
    EXPECT_EQ(model.at(7).joint_labelled, 1);
}

TEST(SectionLabels, GroupedByKeyOnceEachAndKeyZeroAlone) {
    // Three level girders on X1 at z = 2.9, 5.8 and 8.7 (label points 500 mm apart in y
    // would be too close to tell; they lie 2900 apart), labels 105*240 with m_dans off.
    const struct {
        const char* what;
        int keys[3];
        std::vector<std::array<double, 2>> points;  // where the labels are written
    } cases[] = {
        // keys 1, 1, 2: the first two at the centre of their label points, the third alone
        {"keys 1, 1, 2", {1, 1, 2}, {{1820, (2900 + 5800) / 2.0 + 20}, {1820, 8700 + 20}}},
        // no key given: every label stands alone, at its member's label point
        {"keys 0", {0, 0, 0}, {{1820, 2900 + 20}, {1820, 5800 + 20}, {1820, 8700 + 20}}},
    };
    for (const auto& c : cases) {
        dxf_model model;
        model.section("g240", 0.105, 0.24);
        for (int k = 0; k < 3; ++k) {
            model.node(2 * k + 1, 0, 0, 2.9 * (k + 1));
            model.node(2 * k + 2, 0, 3.64, 2.9 * (k + 1));
            model.frame_member(k + 1, 2 * k + 1, 2 * k + 2, "g240", {0, 0, 0, 0, 0, 0});
            model.at(k + 1).label_group = c.keys[k];
        }
        model.grid(1, "X1", 0);
        model.build_sheets();
        dxf_options options;
        options.m_dan = true;
        drawn_sheets d(model, options);
        d.section(1, 1);
        std::vector<drawn_text> labels;
        for (const drawn_text& t : texts_of(d.items()))
            if (t.text == "105*240") labels.push_back(t);
        ASSERT_EQ(labels.size(), c.points.size()) << c.what;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            EXPECT_NEAR(labels[k].x, c.points[k][0], 1e-9) << c.what << " " << k;
            EXPECT_NEAR(labels[k].y, c.points[k][1], 1e-9) << c.what << " " << k;
        }
    }
}

TEST(NodeMarks, CrossingBeamsHangBelowTheNodeAndJoinTheChain) {
    // On Y1's elevation (projection 2) the beams running along Y cross it: at node 2 beam 7
    // is rigid (third code 0, mark code 1), which hangs its section below the node in
    // Continuous lines and adds its x to the chain; at node 8 beam 9 is pinned (code 2):
    // a dotted box.
    frame_model model;
    model.at(7).end_code[2] = 0;
    model.doc.collect_node_sizes();
    drawn_sheets d(model);
    d.section(2, 1);
    const std::vector<dxf_line> lines = d.out.line_entities();
    // the box of node 2 (x 0, z 2.9): 105 wide (the Y-running beam's width), 240 deep
    auto box_edge = [&](double x1, double y1, double x2, double y2) {
        return std::any_of(lines.begin(), lines.end(), [&](const dxf_line& l) {
            return same_line(l, 8, "Continuous", 6, x1, y1, x2, y2);
        });
    };
    EXPECT_TRUE(box_edge(-52.5, 2900, 52.5, 2900));
    EXPECT_TRUE(box_edge(-52.5, 2660, 52.5, 2660));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const dxf_line& l) {
        return same_line(l, 8, "DOT", 6, 3640 - 52.5, 2900, 3640 + 52.5, 2900);
    }));
    // the chain: columns at x 0 and 3640 (twice each: columns and beam marks)
    const std::vector<drawn_text> texts = texts_of(d.items());
    ASSERT_NE(find_text(texts, "3,640"), nullptr);
    model.doc.clear_node_sums();
}

TEST(NodeMarks, PlanColumnsTheirSizesAndBraceFeet) {
    // A plan at z = 0 with one square column 120 x 120 and one 105 x 105 rising from it, and
    // a brace rising from the supported node 1 to the top of the other column.
    const struct {
        const char* what;
        double size;
        bool text;
    } cases[] = {{"120 x 120", 0.12, true}, {"105 x 105", 0.105, false}};
    for (const auto& c : cases) {
        dxf_model model;
        model.section("c1", c.size, c.size);
        model.section("c2", 0.105, 0.105);
        model.section("br45", 0.045, 0.09);
        model.node(1, 0, 0, 0);
        model.node(2, 0, 0, 2.9);
        model.node(3, 3.64, 0, 0);
        model.node(4, 3.64, 0, 2.9);
        model.frame_member(1, 1, 2, "c1");
        model.frame_member(2, 3, 4, "c2");
        model.frame_member(3, 1, 4, "br45", {0, 0, 0, 0, 0, 0});
        model.frame_member(4, 1, 3, "g240");
        model.support(1);
        model.grid(3, "FL1", 0);
        model.build_sheets();
        model.doc.collect_node_sizes();
        dxf_options options;
        options.m_cdraw = true;
        options.m_c_bd = 105;
        drawn_sheets d(model, options);
        d.section(3, 1);
        const std::vector<dxf_item> items = d.items();
        const std::vector<drawn_text> texts = texts_of(items);
        const drawn_text* size = find_text(texts, "120角");
        EXPECT_EQ(size != nullptr, c.text) << c.what;
        if (size) {
            EXPECT_EQ(size->angle, 45);
            EXPECT_EQ(size->x, 2 * 120);  // x + 2 w
            EXPECT_EQ(size->y, 50);
        }
        int centres = 0, feet = 0;
        for (const drawn_circle& circle : circles_of(items)) {
            if (circle.layer == 13 && circle.radius == 125) ++centres;
            if (circle.layer == 160) {
                ++feet;
                EXPECT_EQ(circle.radius, 300);
                EXPECT_EQ(circle.x, 1820);  // halfway to the brace's top in plan
                EXPECT_EQ(circle.y, 0);
            }
        }
        EXPECT_EQ(centres, 2) << c.what;  // both columns end at the plan's level (z = 0)
        EXPECT_EQ(feet, 1) << c.what;
    }
}

TEST(Walls, LinesOrHatchWithTheMultiplier) {
    // A wall panel on X1 between the columns at y 0 and 1.82 under the beam: corners 1, 2 at
    // the feet, 3, 4 at the heads. The diagonals stop at the columns' faces (52.5 mm) and
    // under the beam (240 mm).
    const struct {
        const char* spec;
        const char* text;
        bool hatched;
    } cases[] = {{"ew20", "2.0", false}, {"ew25", "2.5", true}, {"ewHi", "Hi", true}};
    for (const auto& c : cases) {
        frame_model model;
        model.wall(1, {1, 3, 2, 4}, c.spec);
        model.build_sheets();
        drawn_sheets d(model);
        d.section(1, 1);
        const std::vector<dxf_line> lines = d.out.line_entities();
        int diagonal_lines = 0;
        for (const dxf_line& l : lines) diagonal_lines += l.layer == 7 && l.colour == 2;
        const std::vector<drawn_text> texts = texts_of(d.items());
        const drawn_text* multiplier = find_text(texts, c.text);
        ASSERT_NE(multiplier, nullptr) << c.spec;
        // the middle of diagonal A, from (52.5, 0) to (1820 - 52.5, 2900 - 240)
        EXPECT_NEAR(multiplier->x, 1820 / 2.0, 1e-9) << c.spec;
        EXPECT_NEAR(multiplier->y, 2660 / 2.0, 1e-9) << c.spec;
        if (c.hatched) {
            EXPECT_GT(diagonal_lines, 2) << c.spec;
        } else {
            ASSERT_EQ(diagonal_lines, 2) << c.spec;
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const dxf_line& l) {
                return same_line(l, 7, "Continuous", 2, 52.5, 0, 1767.5, 2660);
            }));
        }
    }
}

TEST(Walls, NotOnFloorPlans) {
    frame_model model;
    model.wall(1, {1, 3, 2, 4}, "ew25");
    model.build_sheets();
    drawn_sheets d(model);
    d.section(3, 2);
    for (const drawn_text& t : texts_of(d.items())) EXPECT_NE(t.text, "2.5");
}

TEST(Grid, ElevationBubblesWithAndWithoutToori) {
    // X1's elevation: columns at y 0, 1.82 and 3.64. A Y line at 1.0 meets no column.
    for (bool toori : {false, true}) {
        frame_model model;
        model.grid(2, "Ya", 1.0);
        model.grid(2, "Yfar", 20.0);  // outside the sheet
        model.build_sheets();
        dxf_options options;
        options.m_toori = toori;
        drawn_sheets d(model, options);
        d.section(1, 1);
        const std::vector<dxf_item> items = d.items();
        std::vector<std::string> bubbles;
        for (const drawn_text& t : texts_of(items)) {
            if (t.height == 450 && t.y == -2650) bubbles.push_back(t.text);
        }
        const std::vector<std::string> expected =
            toori ? std::vector<std::string>{"Y1", "Y2", "Y3"}
                  : std::vector<std::string>{"Y1", "Y2", "Y3", "Ya"};
        EXPECT_EQ(bubbles, expected) << toori;
        int circles = 0;
        for (const drawn_circle& circle : circles_of(items)) circles += circle.radius == 400;
        EXPECT_EQ(circles, static_cast<int>(expected.size()));
    }
}

TEST(Grid, FloorLinesByPrintFlag) {
    // FL2 not printed (flag 1): no line on a grid-line elevation, a line on a node-path sheet.
    frame_model model;
    model.doc.m_floor[2].print_flag = 1;
    model.member_file_sheet("path", 3, 0, 0, {"1", "5"});  // nodes 1 (0, 0) and 5 (0, 3.64)
    model.build_sheets();
    auto floor_levels = [](const std::vector<dxf_line>& lines) {
        std::vector<double> levels;
        for (const dxf_line& l : lines)
            if (l.layer == 1 && l.line_type == "CENTER" && l.y1 == l.y2) levels.push_back(l.y1);
        return levels;
    };
    {
        drawn_sheets d(model);
        d.section(1, 1);
        const std::vector<dxf_line> lines = d.out.line_entities();
        EXPECT_EQ(floor_levels(lines), std::vector<double>{0});
        // 1000 past the members at both sides
        for (const dxf_line& l : lines) {
            if (l.layer == 1 && l.line_type == "CENTER" && l.y1 == 0 && l.y2 == 0) {
                EXPECT_EQ(l.x1, -1000);
                EXPECT_EQ(l.x2, 3640 + 1000);
            }
        }
    }
    {
        drawn_sheets d(model);
        d.section(4, 1, 4);
        EXPECT_EQ(floor_levels(d.out.line_entities()), (std::vector<double>{0, 2900}));
    }
}

TEST(Grid, PlanBubblesBelowAndInOneColumnToTheRight) {
    frame_model model;
    model.grid(2, "Yout", 12.0);  // beyond the plan's height: still on the column
    model.grid(1, "Xout", 12.0);  // beyond its width: no bubble
    model.build_sheets();
    drawn_sheets d(model);
    d.section(3, 2);
    std::vector<std::pair<std::string, std::array<double, 2>>> bubbles;
    for (const drawn_text& t : texts_of(d.items()))
        if (t.height == 450 && !contains(t.text, "/")) bubbles.push_back({t.text, {t.x, t.y}});
    // FL2: members from x 0 to 3640, y 0 to 3640; the plan's lowest y is 0
    const std::vector<std::pair<std::string, std::array<double, 2>>> expected = {
        {"X1", {0, -2650}},   {"X2", {3640, -2650}}, {"Y1", {6290, 0}},
        {"Y2", {6290, 1820}}, {"Y3", {6290, 3640}},  {"Yout", {6290, 12000}},
    };
    EXPECT_EQ(bubbles, expected);
}

TEST(Grid, NodePathSheetStacksNamesAtOnePosition) {
    // A node path along X from node 1 (0, 0) to node 7 (3.64, 0): at node 1 both X1 and Y1
    // pass (grid family 0), so Y1's bubble goes 800 below X1's.
    frame_model model;
    model.member_file_sheet("path", 3, 0, 0, {"1", "7"});
    model.build_sheets();
    drawn_sheets d(model);
    d.section(4, 1, 4);
    std::vector<std::pair<std::string, std::array<double, 2>>> bubbles;
    for (const drawn_text& t : texts_of(d.items()))
        if (t.height == 450 && !contains(t.text, "/")) bubbles.push_back({t.text, {t.x, t.y}});
    const std::vector<std::pair<std::string, std::array<double, 2>>> expected = {
        {"X1", {0, -2650}}, {"Y1", {0, -3450}}, {"X2", {3640, -2650}}, {"Y1", {3640, -3450}}};
    EXPECT_EQ(bubbles, expected);
}

TEST(Grid, DimensionChainNeedsTwoPositions) {
    const struct {
        const char* what;
        int sheet;
        std::size_t figures;
    } cases[] = {{"three columns", 1, 2}, {"one column", 3, 0}};
    for (const auto& c : cases) {
        frame_model model;
        model.grid(1, "Xc", 9.0);
        model.section("c9", 0.105, 0.105);
        model.node(20, 9.0, 0, 0);
        model.node(21, 9.0, 0, 2.9);
        model.frame_member(20, 20, 21, "c9");
        model.build_sheets();
        drawn_sheets d(model);
        d.section(1, c.sheet);
        std::size_t figures = 0, points = 0;
        for (const dxf_item& item : d.items()) {
            // the figures (layer 11) and not the section labels (no layer)
            if (item.type() == "TEXT" && item.value(8) == "11" && item.value(40) == "280")
                ++figures;
            if (item.type() == "POINT") ++points;
        }
        EXPECT_EQ(figures, c.figures) << c.what;
        EXPECT_EQ(points, c.figures ? c.figures + 1 : 0) << c.what;
    }
}

TEST(Grid, FirstExtensionLineMeetsItsBubbleWhenOnAGridLine) {
    frame_model model;
    drawn_sheets d(model);
    d.section(1, 1);
    // the first position (y = 0) is on Y1: its line runs from max y + 500 = 3400 down to the
    // bubble's top at -2650 + 400
    const std::vector<dxf_line> lines = d.out.line_entities();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const dxf_line& l) {
        return same_line(l, 1, "CENTER", 2, 0, 3400, 0, -2250);
    }));
}
