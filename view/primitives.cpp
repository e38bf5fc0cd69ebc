// Drawing primitives of the sheets (see primitives.h).
#include "view/primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/text.h"

int trunc_int(double value) {
    // Far past any paper (10 km in 0.1 mm), so sums and small multiples of sheet positions
    // drawn from absurd model or side-file numbers never overflow an int.
    constexpr double coordinate_limit = 100000000.0;
    // NaN passes through the clamp unchanged, since both comparisons fail; the conversion after it
    // has to deal with NaN.
    return saturating_int(std::clamp(value, -coordinate_limit, coordinate_limit));
}

// The cosine of 90 degrees comes out as a tiny non-zero number, which disappears once the callers
// truncate the product.
double cos_degrees(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }
double sin_degrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

double point_distance(int x1, int y1, int x2, int y2) {
    // Converting before subtracting keeps the difference of two far-apart ints from overflowing.
    return std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

namespace {

// trunc(cos a x length) and trunc(sin a x length) of the anchor shifts.
point turned(double angle, int length) {
    if (length == 0) return {};
    // Each component is truncated separately: an angle of 90 and a length of 30 give (0, 30).
    return {trunc_int(cos_degrees(angle) * length), trunc_int(sin_degrees(angle) * length)};
}

void fill_polygon(canvas& dc, point p1, point p2, point p3, point p4, color fill) {
    dc.set_map_mode(map_mode::lometric);
    const pen previous_pen = dc.select_pen(pen{pen_style::solid, 0, black_color});
    const brush previous_brush = dc.select_brush(brush::solid(fill));
    // The corners are joined in the order given, so callers must pass them around the outline;
    // swapping two neighbours would make the sides cross.
    dc.polygon({p1, p2, p3, p4});
    dc.select_brush(previous_brush);
    dc.select_pen(previous_pen);
}

// Putting the old pen back matters to draw_line, which draws with whatever pen is selected.
void line_with_pen(canvas& dc, const pen& line_pen, int x1, int y1, int x2, int y2) {
    dc.set_map_mode(map_mode::lometric);
    const pen previous = dc.select_pen(line_pen);
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
    dc.select_pen(previous);
}

void outline_circle(canvas& dc, int x, int y, int r, const pen& ring_pen) {
    dc.set_map_mode(map_mode::lometric);
    const pen previous_pen = dc.select_pen(ring_pen);
    // Without a fill, whatever lies under the circle stays visible.
    const brush previous_brush = dc.select_brush(brush::none());
    // Sheet y grows upwards in this mode, so the top of the box is y + r.
    dc.ellipse(x - r, y + r, x + r, y - r);
    dc.select_brush(previous_brush);
    dc.select_pen(previous_pen);
}

// Wraps instead of clamping: 256 becomes 0 and -1 becomes 255. The second modulo is needed because
// % keeps the sign of a negative value.
int colour_byte(int value) { return ((value % 256) + 256) % 256; }

}  // namespace

void draw_text(canvas& dc, int x, int y, const std::string& text, int height, int angle,
               int anchor) {
    // Trimming comes before measuring, so blanks at the ends cannot shift a right or centred
    // anchor.
    const std::string shown = trim(text);
    if (shown.empty()) return;
    dc.set_map_mode(map_mode::lometric);
    font text_font;
    text_font.face = sheet_font_face;
    text_font.height = height;
    text_font.escapement = -10 * angle;
    text_font.weight = 400;
    text_font.charset = shiftjis_charset;
    // The font must be selected before text_extent, which measures with the current one.
    const font previous = dc.select_font(text_font);
    // Set for each text, or a blue number would colour the texts that follow it.
    dc.set_text_color(anchor == anchor_bottom_left_blue ? blue_color : black_color);
    dc.set_background_mode(background_mode::transparent);

    const text_size size = dc.text_extent(shown);
    // With no shift, (x, y) is the top left corner of the text. These vectors run along and across
    // the turned text: a 100 by 30 text at angle 0 gives along (100, 0) and across (0, 30).
    const point along = turned(angle, size.width);                  // A, B
    const point across = turned(angle + 90, size.height);           // C, D
    const point half_along = turned(angle, size.width / 2);         // E, F
    const point half_across = turned(angle + 90, size.height / 2);  // G, H
    // The tests below add up, so an anchor may take a shift from two of them. Anchor 4 at (200,
    // 50) with a 100 by 30 text goes back by the width and up by the height, to (100, 80).
    if (anchor == 2 || anchor == 4) {
        x -= along.x;
        y -= along.y;
    }
    if (anchor == 3 || anchor == 33 || anchor == 4 || anchor == 6) {
        x += across.x;
        y += across.y;
    }
    if (anchor == 5 || anchor == 6 || anchor == 7) {
        x -= half_along.x;
        y -= half_along.y;
    }
    if (anchor == 7) {
        x += half_across.x;
        y += half_across.y;
    }
    dc.text_out(x, y, shown);
    dc.select_font(previous);
}

double direction_angle(int x1, int y1, int x2, int y2) {
    // Level and upright segments return exact values, which lets callers compare the result with
    // 90 or 270 directly.
    if (x2 == x1) return y2 >= y1 ? 90.0 : 270.0;
    if (y2 == y1) return x2 >= x1 ? 0.0 : 180.0;
    // g is the acute angle to the horizontal, found from absolute differences; the tests below put
    // it in the right quadrant. From (0, 0) to (-10, -10), g is 45 and the result 225.
    const double g = std::atan2(std::fabs(static_cast<double>(y1) - y2),
                                std::fabs(static_cast<double>(x1) - x2)) *
                     180.0 / std::numbers::pi;
    if (x2 < x1 && y2 > y1) return 180.0 - g;
    if (x2 < x1 && y2 < y1) return 180.0 + g;
    if (x2 > x1 && y2 < y1) return 360.0 - g;
    return g;
}

// Only the brush is replaced, so the rim is drawn with the current pen.
void fill_white_circle(canvas& dc, int x, int y, int r) {
    dc.set_map_mode(map_mode::lometric);
    const brush previous = dc.select_brush(brush::solid(white_color));
    dc.ellipse(x - r, y + r, x + r, y - r);
    dc.select_brush(previous);
}

void draw_red_ring(canvas& dc, int x, int y, int r) {
    outline_circle(dc, x, y, r, pen{pen_style::solid, 2, red_color});
}

// The colour has no green part: 255 and 0 give red, 0 and 255 blue.
void draw_circle(canvas& dc, int x, int y, int r, int red, int blue) {
    outline_circle(dc, x, y, r,
                   pen{pen_style::solid, 10, rgb(colour_byte(red), 0, colour_byte(blue))});
}

void fill_circle(canvas& dc, int x, int y, int red, int blue) {
    // The radius is fixed and does not follow the zoom.
    constexpr int r = 40;
    dc.set_map_mode(map_mode::lometric);
    const brush previous =
        dc.select_brush(brush::solid(rgb(colour_byte(red), 0, colour_byte(blue))));
    dc.ellipse(x - r, y + r, x + r, y - r);
    dc.select_brush(previous);
}

void fill_grey_quad(canvas& dc, point p1, point p2, point p3, point p4) {
    fill_polygon(dc, p1, p2, p3, p4, grey_color);
}

color ratio_color(double ratio) {
    // Written as a negation so that NaN also turns white.
    if (!(ratio >= 0.1)) return white_color;
    if (ratio >= 1.0) return rgb(255, 0, 0);
    // A ratio of 0.5 gives red 85 and blue 127. Red stops at 170 here, so reaching 1.0 shows as a
    // clear jump: 0.99 gives (168, 0, 2), 1.0 gives (255, 0, 0).
    const int red = std::min(trunc_int(170.0 * ratio), 170);
    const int blue = std::max(trunc_int(255.0 - 255.0 * ratio), 0);
    return rgb(red, 0, blue);
}

void fill_ratio_quad(canvas& dc, point p1, point p2, point p3, point p4, double ratio) {
    fill_polygon(dc, p1, p2, p3, p4, ratio_color(ratio));
}

void draw_line(canvas& dc, int x1, int y1, int x2, int y2) {
    dc.set_map_mode(map_mode::lometric);
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

void draw_dotted_line(canvas& dc, int x1, int y1, int x2, int y2) {
    line_with_pen(dc, pen{pen_style::dot, 0, black_color}, x1, y1, x2, y2);
}

void draw_red_dash(canvas& dc, int x1, int y1, int x2, int y2) {
    line_with_pen(dc, pen{pen_style::dash, 10, dash_red_color}, x1, y1, x2, y2);
}

void draw_node_mark(canvas& dc, int x, int y) {
    dc.set_map_mode(map_mode::lometric);
    // The brush goes in as an argument, so there is no selection to put back. The square measures
    // 8 units, 0.8 mm in this mode.
    dc.fill_rectangle(x - 4, y - 4, x + 4, y + 4, brush::solid(black_color));
}
