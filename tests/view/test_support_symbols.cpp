// Support symbols: the symbol of each restraint combination per plane, the strokes of the
// symbols, and the support looked up in the shown load case's calculation group.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

// Covers how a support becomes strokes on the sheet. The tests check support_kind, which turns a
// plane and six restraint codes into a symbol number, then draw_support_symbol, which draws that
// number at a point, and finally draw_support, which first finds the node's entry through the load
// case's group. Drawing goes into a recording canvas, and of_kind sorts the result into lines,
// ellipses and polylines, so a symbol is recognised by its stroke counts.
TEST(SupportKind, DecisionTable) {
    struct kind_case {
        int plane;
        int codes[6];
        int symbol;
    };
    // Six codes of 1 give 4 on planes 1, 3 and 7, before the plane matters. A 2 in the fourth code
    // on plane 1, the fifth on plane 2 or the sixth on plane 3 overrides the first three: on plane
    // 3 {1, 1, 1, 0, 0, 0} is 1, but with a last code of 2 it is 5.
    const kind_case cases[] = {
        {1, {1, 1, 1, 1, 1, 1}, 4},  {3, {1, 1, 1, 1, 1, 1}, 4},  {7, {1, 1, 1, 1, 1, 1}, 4},
        {7, {1, 1, 1, 0, 0, 0}, 0},  {1, {1, 1, 1, 1, 1, 0}, 1},  {1, {0, 1, 1, 1, 1, 1}, 3},
        {1, {0, 0, 1, 0, 0, 0}, 2},  {1, {0, 0, 2, 0, 0, 0}, 7},  {1, {0, 1, 0, 0, 0, 0}, 5},
        {1, {0, 1, 2, 0, 0, 0}, 10}, {1, {0, 2, 0, 0, 0, 0}, 8},  {1, {0, 2, 1, 0, 0, 0}, 11},
        {1, {0, 2, 2, 0, 0, 0}, 9},  {1, {1, 1, 1, 2, 0, 0}, 5},  {2, {1, 0, 1, 0, 2, 0}, 5},
        {2, {1, 1, 1, 0, 0, 0}, 1},  {2, {1, 0, 1, 0, 0, 0}, 3},  {4, {1, 0, 1, 0, 0, 0}, 3},
        {3, {0, 0, 0, 0, 0, 0}, 5},  {3, {0, 0, 1, 0, 0, 0}, 6},  {3, {0, 1, 0, 0, 0, 0}, 2},
        {3, {0, 2, 0, 0, 0, 0}, 7},  {3, {1, 0, 1, 0, 0, 0}, 3},  {3, {1, 1, 1, 0, 0, 0}, 1},
        {3, {1, 2, 0, 0, 0, 0}, 10}, {3, {1, 2, 2, 0, 0, 0}, 6},  {3, {2, 1, 0, 0, 0, 0}, 11},
        {3, {2, 1, 2, 0, 0, 0}, 2},  {3, {2, 2, 1, 0, 0, 0}, 12}, {3, {2, 2, 2, 0, 0, 0}, 9},
        {3, {1, 1, 1, 0, 0, 2}, 5},
    };
    for (const kind_case& c : cases) {
        const int* k = c.codes;
        EXPECT_EQ(support_kind(c.plane, k[0], k[1], k[2], k[3], k[4], k[5]), c.symbol)
            << "plane " << c.plane << " codes " << k[0] << k[1] << k[2] << k[3] << k[4] << k[5];
    }
}

TEST(SupportSymbol, StrokesOfEachSymbol) {
    // (ellipses, lines, polylines) per symbol
    const int counts[13][3] = {{0, 0, 0}, {1, 3, 0}, {1, 4, 0}, {1, 8, 0}, {0, 6, 0},
                               {1, 6, 0}, {1, 4, 0}, {1, 2, 1}, {1, 2, 1}, {2, 4, 2},
                               {2, 6, 1}, {2, 6, 1}, {3, 8, 2}};
    // Runs one past the table on purpose: 13 is compared with the empty row 0, so an unknown code
    // must draw nothing.
    for (int code = 0; code <= 13; ++code) {
        recording_canvas dc;
        draw_support_symbol(dc, 100, -100, code);
        const int* expected = code <= 12 ? counts[code] : counts[0];
        EXPECT_EQ(static_cast<int>(of_kind(dc.operations(), operation_kind::ellipse).size()),
                  expected[0])
            << code;
        EXPECT_EQ(static_cast<int>(of_kind(dc.operations(), operation_kind::line).size()),
                  expected[1])
            << code;
        EXPECT_EQ(static_cast<int>(of_kind(dc.operations(), operation_kind::polyline).size()),
                  expected[2])
            << code;
    }
}

TEST(SupportSymbol, HalfUnitsTruncateTowardZero) {
    recording_canvas dc;
    draw_support_symbol(dc, 100, -100, 3);
    const auto lines = of_kind(dc.operations(), operation_kind::line);
    // The ends at 88 and 112 both lie 12 from x = 100, so a half unit is cut from the offset
    // before it is added; cutting the sum 87.5 would give 87. The indexes used here also fix the
    // order in which the strokes are drawn.
    EXPECT_EQ(lines[0].points, (std::vector<point>{{100, -100}, {88, -117}}));
    EXPECT_EQ(lines[2].points, (std::vector<point>{{88, -117}, {112, -117}}));
    EXPECT_EQ(lines[3].points, (std::vector<point>{{88, -124}, {112, -124}}));
    EXPECT_EQ(lines[4].points, (std::vector<point>{{100, -100}, {82, -88}}));
    EXPECT_EQ(lines[7].points, (std::vector<point>{{75, -88}, {75, -112}}));
    const auto circle = of_kind(dc.operations(), operation_kind::ellipse)[0];
    EXPECT_EQ(circle.points, (std::vector<point>{{93, -93}, {107, -107}}));
}

TEST(DrawSupport, FirstEntryOfTheShownCasesGroup) {
    view_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 0, 4, 0);
    m.xline("X0", 0);
    m.cases({"長期", "EX"});
    m.build();
    m.supports({{1, {1, 1, 1, 1, 1, 1}}, {1, {0, 0, 1, 0, 0, 0}}});
    // group 2 for case 2 holds node 1 as a pin
    one_based_table<support_data> group;
    // Slot 0 is a filler because entries are looked up from 1; set_count(1) then counts only the
    // real one.
    group.push_back(support_data{});
    group.push_back(support_data{1, {1, 1, 1, 0, 0, 0}});
    group.set_count(1);
    m.doc.m_support.push_back(group);
    // Indexed by case with slot 0 unused: case 1 uses group 1 and case 2 uses group 2.
    m.doc.m_case_group = {0, 1, 2};
    auto fixed_lines = [&](int state) {
        m.view.m_stress_state = state;
        recording_canvas dc;
        m.view.draw_support(dc, 1, 0, 0, 1);
        const auto lines = of_kind(dc.operations(), operation_kind::line);
        return std::make_pair(lines.size(),
                              of_kind(dc.operations(), operation_kind::ellipse).size());
    };
    // Six lines without an ellipse is symbol 4. Node 1's second entry would give symbol 2 on plane
    // 1, with four lines and an ellipse, so a lookup that took the last match would fail here.
    EXPECT_EQ(fixed_lines(1), std::make_pair(std::size_t{6}, std::size_t{0}))
        << "first entry: fixed";
    EXPECT_EQ(fixed_lines(2), std::make_pair(std::size_t{3}, std::size_t{1})) << "group 2: pin";
    // The model has two cases, so state 3 lies past the last one and has no group of its own.
    EXPECT_EQ(fixed_lines(3), std::make_pair(std::size_t{6}, std::size_t{0}))
        << "envelope: group of case 1";
    recording_canvas dc;
    m.view.draw_support(dc, 1, 0, 0, 2);
    EXPECT_TRUE(dc.operations().empty()) << "no entry, no symbol";
}

}  // namespace
