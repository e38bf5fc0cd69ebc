// The drawing primitives: text anchors and turning, segment directions, ratio colours and
// the paper sizes of the sheet types with the zoom.
#include <gtest/gtest.h>

#include "view/primitives.h"
#include "view_fixture.h"

namespace {

// Each case draws at (100, 100); origin is the top left corner of the text box that the canvas
// should then receive.
struct anchor_case {
    int anchor;
    int angle;
    point origin;
};

// "ABCD" at height 20 measures 40 x 20 on the recording canvas.
TEST(DrawText, AnchorsPlaceTheTextBoxAndTurnWithTheAngle) {
    // Anchor 4 holds the bottom right corner, so the box starts 40 left and 20 up, at (60, 120). A
    // turn by 90 degrees makes an offset (dx, dy) into (-dy, dx): (-40, 20) becomes (-20, -40),
    // hence (80, 60).
    const anchor_case cases[] = {
        {1, 0, {100, 100}}, {2, 0, {60, 100}}, {3, 0, {100, 120}}, {33, 0, {100, 120}},
        {4, 0, {60, 120}},  {5, 0, {80, 100}}, {6, 0, {80, 120}},  {7, 0, {80, 110}},
        {9, 0, {100, 100}}, {7, 90, {90, 80}}, {3, 90, {80, 100}}, {4, 90, {80, 60}},
    };
    for (const anchor_case& c : cases) {
        recording_canvas dc;
        // The blanks at both ends must go before the text is measured, or the box would be wider
        // than 40 and the right and centre anchors would miss.
        draw_text(dc, 100, 100, "  ABCD ", 20, c.angle, c.anchor);
        ASSERT_EQ(dc.operations().size(), 1u);
        const recorded_operation& op = dc.operations()[0];
        EXPECT_EQ(op.points[0], c.origin) << "anchor " << c.anchor << " angle " << c.angle;
        EXPECT_EQ(op.text, "ABCD");
        EXPECT_EQ(op.selected_font.escapement, -10 * c.angle);
        EXPECT_EQ(op.selected_font.face, "ＭＳ Ｐゴシック");
        EXPECT_EQ(op.selected_font.charset, shiftjis_charset);
        EXPECT_EQ(op.mode, map_mode::lometric);
        EXPECT_EQ(op.background, background_mode::transparent);
        EXPECT_EQ(dc.current_font(), font{}) << "the font is put back";
    }
}

TEST(DrawText, BlankTextDrawsNothingAndChangesNoState) {
    recording_canvas dc;
    // This colour is neither the black nor the blue that draw_text uses, so a change of state
    // would show.
    dc.set_text_color(rgb(1, 2, 3));
    draw_text(dc, 0, 0, "   ", 20, 0, 33);
    EXPECT_TRUE(dc.operations().empty());
    EXPECT_EQ(dc.text_color(), rgb(1, 2, 3));
    EXPECT_EQ(dc.current_map_mode(), map_mode::text);
}

TEST(DrawText, Anchor33IsBlueAndTheNextTextBlackAgain) {
    recording_canvas dc;
    draw_text(dc, 0, 0, "12", 20, 0, 33);
    // Anchor 33 places text as anchor 3 does. The colour has to be set anew here, or the blue of
    // the call before would carry over.
    draw_text(dc, 0, 0, "13", 20, 0, 3);
    EXPECT_EQ(dc.operations()[0].text_color, rgb(0, 0, 255));
    EXPECT_EQ(dc.operations()[1].text_color, rgb(0, 0, 0));
}

TEST(DirectionAngle, Quadrants) {
    // A segment without length counts as vertical. Other angles run counter-clockwise from 0 with
    // y upwards: (3, -4) points 53.13 degrees below the axis, which gives 360 - 53.13 = 306.87.
    EXPECT_DOUBLE_EQ(direction_angle(5, 5, 5, 5), 90);
    EXPECT_DOUBLE_EQ(direction_angle(0, 0, 0, -2), 270);
    EXPECT_DOUBLE_EQ(direction_angle(0, 0, -3, 0), 180);
    EXPECT_DOUBLE_EQ(direction_angle(0, 0, 3, 0), 0);
    EXPECT_NEAR(direction_angle(0, 0, 3, -4), 306.87, 0.01);
    EXPECT_NEAR(direction_angle(0, 0, -1, 1), 135, 1e-9);
    EXPECT_NEAR(direction_angle(0, 0, -1, -1), 225, 1e-9);
    EXPECT_NEAR(direction_angle(0, 0, 1, 1), 45, 1e-9);
}

TEST(FillRatioQuad, ColoursByRatio) {
    // Below 0.1 the quad is white and from 1.0 up it is pure red. The values between fit red = 170
    // x ratio and blue = 255 x (1 - ratio), cut to integers: 0.5 gives 85 and 127.
    const std::pair<double, color> cases[] = {
        {-1, rgb(255, 255, 255)}, {0.09, rgb(255, 255, 255)}, {0.1, rgb(17, 0, 229)},
        {0.5, rgb(85, 0, 127)},   {0.99, rgb(168, 0, 2)},     {1.0, rgb(255, 0, 0)},
        {3.0, rgb(255, 0, 0)},
    };
    for (const auto& [ratio, expected] : cases) {
        recording_canvas dc;
        fill_ratio_quad(dc, {0, 0}, {10, 0}, {10, -10}, {0, -10}, ratio);
        ASSERT_EQ(dc.operations().size(), 1u);
        EXPECT_EQ(dc.operations()[0].kind, operation_kind::polygon);
        EXPECT_EQ(dc.operations()[0].selected_brush.fill_color, expected) << ratio;
        EXPECT_EQ(dc.operations()[0].selected_pen, (pen{pen_style::solid, 0, rgb(0, 0, 0)}));
        EXPECT_EQ(dc.current_brush(), brush{}) << "the brush is put back";
    }
}

TEST(Circles, ColoursTakenModulo256AndPensPutBack) {
    recording_canvas dc;
    // Both colour arguments come out as 255: 511 modulo 256 is 255, and -1 wraps round to it.
    draw_circle(dc, 100, -100, 20, 256 + 255, -1);
    draw_red_ring(dc, 0, 0, 5);
    fill_white_circle(dc, 0, 0, 7);
    const auto& ops = dc.operations();
    // The box runs from upper left to lower right with y upwards, so a radius of 20 about (100,
    // -100) starts at (80, -80).
    EXPECT_EQ(ops[0].points[0], (point{80, -80}));
    EXPECT_EQ(ops[0].points[1], (point{120, -120}));
    EXPECT_EQ(ops[0].selected_pen, (pen{pen_style::solid, 10, rgb(255, 0, 255)}));
    EXPECT_TRUE(ops[0].selected_brush.hollow);
    EXPECT_EQ(ops[1].selected_pen, (pen{pen_style::solid, 2, rgb(255, 0, 0)}));
    EXPECT_EQ(ops[2].selected_brush, brush::solid(rgb(255, 255, 255)));
    EXPECT_EQ(dc.current_pen(), pen{});
}

TEST(LinePrimitives, DottedAndDashedPensAreRestored) {
    recording_canvas dc;
    draw_dotted_line(dc, 0, 0, 10, 0);
    draw_red_dash(dc, 0, 0, 10, 0);
    // This line is drawn with whatever pen is current, so a pen left behind by the two calls
    // before would show up here.
    draw_line(dc, 0, 0, 10, 0);
    const auto& ops = dc.operations();
    EXPECT_EQ(ops[0].selected_pen, (pen{pen_style::dot, 0, rgb(0, 0, 0)}));
    EXPECT_EQ(ops[1].selected_pen, (pen{pen_style::dash, 10, rgb(255, 74, 88)}));
    EXPECT_EQ(ops[2].selected_pen, pen{});
}

TEST(SheetSize, PaperOfEachTypeTimesTheZoom) {
    view_model m;
    // Each row holds type, width and height in tenths of a millimetre, so type 0 is A4 landscape.
    // Type 7 is half an A4 portrait page and type 9 is four of them in a two by two block. Type 77
    // gives the size of type 1, and type 14 gives zero.
    const int cases[][3] = {{0, 2970, 2100},   {1, 2100, 2970},  {2, 4200, 2970},  {3, 2970, 4200},
                            {4, 5940, 2100},   {5, 2970, 4200},  {6, 8400, 2970},  {7, 2100, 1485},
                            {8, 4200, 2970},   {9, 4200, 5940},  {10, 5940, 4200}, {11, 8910, 2100},
                            {12, 11880, 2100}, {13, 2100, 5940}, {77, 2100, 2970}, {14, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(m.view.sheet_width(c[0]), c[1]) << c[0];
        EXPECT_EQ(m.view.sheet_height(c[0]), c[2]) << c[0];
    }
    m.host.select_zoom("50");
    EXPECT_EQ(m.view.sheet_width(0), 1485);
    EXPECT_DOUBLE_EQ(m.view.zoom_factor(), 0.5);
    m.host.select_zoom("70");
    EXPECT_DOUBLE_EQ(m.view.zoom_factor(), 0.7);
    // The selector still stands at 70, which would make the width 2079.
    m.view.m_print_mode = 2;
    EXPECT_EQ(m.view.sheet_width(0), 2970) << "batch printing ignores the selector";
    m.view.m_print_mode = 3;
    EXPECT_DOUBLE_EQ(m.view.zoom_factor(), 1.0);
}

}  // namespace
