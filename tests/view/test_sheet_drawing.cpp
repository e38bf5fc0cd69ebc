// Drawing one sheet: the layer order, member lines by symbol, end tags, the positions
// recorded for the tools, and wall quads in plan and elevation.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

// Two columns and a girder on X line 0 and Y line 0 (columns at y 0 and y 4).
struct frame_model : view_model {
    frame_model() {
        node(1, 0, 0, 0);
        node(2, 0, 4, 0);
        node(3, 0, 0, 3);
        node(4, 0, 4, 3);
        xline("X0", 0);
        yline("Y0", 0);
        yline("Y1", 4);
        floor("FL0", 0, 0);
        floor("FL1", 3, 3);
    }
};

// Gives the position in drawing order, so two layers can be compared by index; -1 means that no
// operation of the kind was recorded.
int index_of_first(const std::vector<recorded_operation>& ops, operation_kind kind) {
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == kind) return static_cast<int>(i);
    return -1;
}

TEST(DrawSheet, LayersInOrderMembersTrussesWallsNodesFrame) {
    frame_model m;
    m.member(1, 1, 3, "c105");
    m.member(2, 2, 4, "c105");
    m.truss(1, 1, 4);
    m.doc.m_truss[1].symbol = "br90";
    m.wall(1, 1, 2, 3, 4);
    m.build();
    const auto ops = m.draw(1, 1);
    const int first_polygon = index_of_first(ops, operation_kind::polygon);
    const int first_fill = index_of_first(ops, operation_kind::fill);
    ASSERT_GT(first_polygon, 0);
    // two member lines, then the truss line with its two pin tags
    EXPECT_EQ(ops[0].kind, operation_kind::line);
    EXPECT_EQ(ops[1].kind, operation_kind::line);
    EXPECT_EQ(ops[2].kind, operation_kind::line);
    EXPECT_EQ(ops[3].kind, operation_kind::ellipse);
    EXPECT_EQ(ops[4].kind, operation_kind::ellipse);
    EXPECT_EQ(first_polygon, 5);
    EXPECT_EQ(first_fill, 6) << "node marks after the walls";
    EXPECT_EQ(of_kind(ops, operation_kind::fill).size(), 4u);
    const recorded_operation* title = find_text(ops, "X0通り");
    ASSERT_NE(title, nullptr);
    // find_text points into ops, so the subtraction gives the title's index. The four node marks
    // take 6 to 9, and first_fill + 3 is the last of them.
    EXPECT_GT(title - ops.data(), first_fill + 3) << "the title block comes last";
    EXPECT_EQ(m.doc.m_member[1].sheet_pos[0], ops[0].points[0].x);
    EXPECT_EQ(m.doc.m_member[1].sheet_pos[2], ops[0].points[0].y);
    EXPECT_EQ(m.doc.m_node[4].sheet_pos[0], ops[1].points[1].x);
}

TEST(DrawSheet, MemberLineStyleAndEndTagsBySymbol) {
    struct style_case {
        const char* symbol;
        pen_style style;
        int tags;
    };
    const style_case cases[] = {
        {"DG105", pen_style::dot, 0},   {"dc120", pen_style::dot, 0},
        {"sgr90", pen_style::solid, 0}, {"ysa90", pen_style::solid, 0},
        {"gr105", pen_style::solid, 2}, {"c105", pen_style::solid, 2},
        {"Sb105", pen_style::solid, 0},
    };
    // Member and end codes are the same in each case, so only the symbol can change the result.
    // Its opening letters decide: gr105 has tags, while sgr90, which also contains gr, has none.
    for (const style_case& c : cases) {
        frame_model m;
        m.member(1, 3, 4, c.symbol);
        // An X-line sheet reads codes 1 and 4 for the two ends of this girder; the value 1 is a
        // pin.
        m.doc.m_member[1].end_code[1] = 1;
        m.doc.m_member[1].end_code[4] = 1;
        m.build();
        const auto ops = m.draw(1, 1);
        ASSERT_EQ(ops[0].kind, operation_kind::line) << c.symbol;
        EXPECT_EQ(ops[0].selected_pen.style, c.style) << c.symbol;
        int tags = 0;
        // Tags follow their member line directly. Stopping at the first other operation keeps the
        // bubbles of the grid lines, also ellipses, out of the count.
        for (std::size_t i = 1; i < ops.size() && ops[i].kind == operation_kind::ellipse; ++i)
            ++tags;
        EXPECT_EQ(tags, c.tags) << c.symbol;
    }
}

// The tag sits a fixed distance from the end: 21, or 28 when item 2 writes a code other than a pin
// into it. A member no longer than twice that gets its tag at the midpoint. Coordinates are cut to
// whole units: for (40, 40), length 56.57, 28 x 40 / 56.57 = 19.8 gives 19, and for a pin 21 x 40
// / 56.57 = 14.8 gives 14.
TEST(DrawEndTag, CentreAndRingsByLengthCodeAndItem) {
    struct tag_case {
        point to;
        int code, item;
        point centre;
        int ellipses;
        const char* text;
    };
    const tag_case cases[] = {
        {{40, 0}, 3, 0, {20, 0}, 2, ""},     // not longer than 42: midpoint
        {{30, 30}, 3, 0, {14, 14}, 2, ""},   // 42.4: 21 along the member
        {{36, 36}, 3, 2, {18, 18}, 1, "3"},  // 50.9, limit 56 with member numbers
        {{40, 40}, 3, 2, {19, 19}, 1, "3"},  // 56.6: 28 along
        {{40, 40}, 1, 2, {14, 14}, 1, ""},   // a pin: small circle, 21 along
        {{40, 40}, 0, 2, {0, 0}, 0, ""},
    };
    for (const tag_case& c : cases) {
        view_model m;
        m.view.m_item = c.item;
        recording_canvas dc;
        m.view.draw_end_tag(dc, 0, 0, c.to.x, c.to.y, c.code);
        const auto ellipses = of_kind(dc.operations(), operation_kind::ellipse);
        ASSERT_EQ(static_cast<int>(ellipses.size()), c.ellipses) << c.to.x << " code " << c.code;
        if (ellipses.empty()) continue;
        const int r = c.code == 1 ? 7 : 14;
        // The first point of an ellipse is the upper left corner of its box, with y growing
        // upwards: centre (14, 14) and radius 7 give (7, 21).
        EXPECT_EQ(ellipses[0].points[0], (point{c.centre.x - r, c.centre.y + r}));
        if (c.ellipses == 2) {
            EXPECT_EQ(ellipses[1].points[0], (point{c.centre.x - 7, c.centre.y + 7}));
        }
        const auto texts = dc.texts();
        EXPECT_EQ(texts.empty() ? "" : texts[0], c.text);
        if (!texts.empty()) {
            EXPECT_EQ(of_kind(dc.operations(), operation_kind::text)[0].selected_font.height, 21);
        }
    }
}

TEST(DrawSheet, VerticalMemberOfAYLineTakesTheThirdEndCodes) {
    frame_model m;
    m.member(1, 1, 3, "c105");
    m.doc.m_member[1].end_code[2] = 1;  // third codes only
    m.doc.m_member[1].end_code[5] = 1;
    m.build();
    // the Y-line sheet: two tags and the bubble of X0; the X-line sheet: the bubbles of Y0, Y1
    EXPECT_EQ(of_kind(m.draw(2, 1), operation_kind::ellipse).size(), 3u);
    EXPECT_EQ(of_kind(m.draw(1, 1), operation_kind::ellipse).size(), 2u);
}

TEST(DrawSheet, MembersOffTheSheetLoseTheirPositions) {
    frame_model m;
    m.member(1, 1, 3, "c105");  // on X0 and Y0
    m.member(2, 2, 4, "c105");  // on X0 and Y1
    m.build();
    // Y1 is drawn first so that member 2 and node 2 have positions to lose when Y0 follows.
    m.draw(2, 2);
    EXPECT_NE(m.doc.m_member[2].sheet_pos[2], 0);
    m.draw(2, 1);
    for (double v : m.doc.m_member[2].sheet_pos) EXPECT_EQ(v, 0);
    EXPECT_EQ(m.doc.m_node[2].sheet_pos[0], 0);
    EXPECT_NE(m.doc.m_member[1].sheet_pos[2], 0);
}

// Positions from before the view's first drawing of a document (another view, a reload)
// are zeroed too; then only the members and nodes a drawing placed are looked at again.
TEST(DrawSheet, FirstDrawingOfADocumentZeroesEveryPositionOffTheSheet) {
    frame_model m;
    m.member(1, 1, 3, "c105");  // on X0 and Y0
    m.member(2, 2, 4, "c105");  // on X0 and Y1
    m.build();
    // The 7 is a position this view never recorded, so clearing only what its own drawings placed
    // would miss it.
    for (double& v : m.doc.m_member[2].sheet_pos) v = 7;
    m.doc.m_node[2].sheet_pos[0] = m.doc.m_node[2].sheet_pos[1] = 7;
    m.draw(2, 1);
    for (double v : m.doc.m_member[2].sheet_pos) EXPECT_EQ(v, 0);
    EXPECT_EQ(m.doc.m_node[2].sheet_pos[0], 0);
    EXPECT_EQ(m.doc.m_node[2].sheet_pos[1], 0);
    // X0 places both columns, so the last drawing of Y1 has to clear member 1 and node 1 again
    // while member 2 keeps a position.
    m.draw(2, 2);
    m.draw(1, 1);  // both on the sheet
    EXPECT_NE(m.doc.m_member[1].sheet_pos[2], 0);
    EXPECT_NE(m.doc.m_member[2].sheet_pos[2], 0);
    m.draw(2, 2);
    for (double v : m.doc.m_member[1].sheet_pos) EXPECT_EQ(v, 0);
    EXPECT_EQ(m.doc.m_node[1].sheet_pos[1], 0);
    EXPECT_NE(m.doc.m_member[2].sheet_pos[2], 0);
}

TEST(DrawSheet, UprightWallOnAPlanIsABand40Wide) {
    view_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 4, 0, 0);
    m.node(3, 0, 0, 3);
    m.node(4, 4, 0, 3);
    // Not a corner of the wall: the other nodes all have y 0, and this one gives the plan a depth.
    m.node(5, 4, 4, 0);
    m.floor("FL", 0, 3);
    m.wall(7, 1, 2, 3, 4);
    m.build();
    const auto ops = m.draw(3, 1, 2);
    const auto quads = of_kind(ops, operation_kind::polygon);
    ASSERT_EQ(quads.size(), 1u);
    const point p1{static_cast<int>(m.doc.m_node[1].sheet_pos[0]),
                   static_cast<int>(m.doc.m_node[1].sheet_pos[1])};
    const point p2{static_cast<int>(m.doc.m_node[2].sheet_pos[0]),
                   static_cast<int>(m.doc.m_node[2].sheet_pos[1])};
    // Seen from above the wall is a single line, widened by 20 to each side and shortened by 20 at
    // each end. From (150, -1680) to (1000, -1680) the corners are (170, -1660), (980, -1660),
    // (980, -1700) and (170, -1700).
    const std::vector<point> band = {{p1.x + 20, p1.y + 20},
                                     {p2.x - 20, p1.y + 20},
                                     {p2.x - 20, p1.y - 20},
                                     {p1.x + 20, p1.y - 20}};
    EXPECT_EQ(quads[0].points, band);
    EXPECT_EQ(quads[0].selected_brush.fill_color, rgb(200, 200, 200));
    const recorded_operation* number = find_text(ops, "7");
    ASSERT_NE(number, nullptr);
}

TEST(DrawSheet, WallInElevationIsInsetBy20) {
    view_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 4, 0, 0);
    m.node(3, 0, 0, 3);
    m.node(4, 4, 0, 3);
    m.yline("Y0", 0);
    m.wall(1, 1, 2, 3, 4);
    m.doc.m_wall[1].spec = "W25";
    m.build();
    const auto ops = m.draw(2, 1, 3);
    const auto quads = of_kind(ops, operation_kind::polygon);
    ASSERT_EQ(quads.size(), 1u);
    auto at = [&](int n) {
        return point{static_cast<int>(m.doc.m_node[n].sheet_pos[0]),
                     static_cast<int>(m.doc.m_node[n].sheet_pos[1])};
    };
    // The corners go 1, 2, 4, 3, not in the order given to the wall: both node pairs run left to
    // right, so 1, 2, 3, 4 would make a crossed outline.
    const std::vector<point> inset = {{at(1).x + 20, at(1).y + 20},
                                      {at(2).x - 20, at(2).y + 20},
                                      {at(4).x - 20, at(4).y - 20},
                                      {at(3).x + 20, at(3).y - 20}};
    EXPECT_EQ(quads[0].points, inset);
    const recorded_operation* spec = find_text(ops, "W25");
    ASSERT_NE(spec, nullptr);
}

}  // namespace
