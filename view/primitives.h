// The drawing primitives of the sheets: anchored and turned texts, circles, quadrilaterals,
// the three line styles, segment directions, and the integer conversions they share.
// Every primitive sets the lometric mode and puts back the pens, brushes and fonts it used.
#pragma once

#include <string>

#include "platform/canvas.h"

constexpr color black_color{0, 0, 0};
constexpr color white_color{255, 255, 255};
constexpr color red_color{255, 0, 0};
constexpr color blue_color{0, 0, 255};
constexpr color grey_color{200, 200, 200};
constexpr color dash_red_color{255, 74, 88};

// The face of every sheet text.
inline constexpr const char* sheet_font_face = "ＭＳ Ｐゴシック";

// Truncation towards zero to an int; NaN gives 0 and values beyond +-1e8 clamp there.
int trunc_int(double value);
double cos_degrees(double degrees);
double sin_degrees(double degrees);
// Distance of two sheet points.
double point_distance(int x1, int y1, int x2, int y2);

// Text anchors: which point of the text's box lies at (x, y).
constexpr int anchor_top_left = 1;
constexpr int anchor_top_right = 2;
constexpr int anchor_bottom_left = 3;
constexpr int anchor_bottom_left_blue = 33;
constexpr int anchor_bottom_right = 4;
constexpr int anchor_top_centre = 5;
constexpr int anchor_bottom_centre = 6;
constexpr int anchor_centre = 7;

// One line of text, trimmed; height in sheet units, angle in whole degrees counter-clockwise.
void draw_text(canvas& dc, int x, int y, const std::string& text, int height, int angle,
               int anchor);
// Direction from point 1 to point 2 in degrees, 0 <= result < 360 (90 for a zero length).
double direction_angle(int x1, int y1, int x2, int y2);

void fill_white_circle(canvas& dc, int x, int y, int r);
void draw_red_ring(canvas& dc, int x, int y, int r);
void draw_circle(canvas& dc, int x, int y, int r, int red, int blue);
void fill_circle(canvas& dc, int x, int y, int red, int blue);
void fill_grey_quad(canvas& dc, point p1, point p2, point p3, point p4);
void fill_ratio_quad(canvas& dc, point p1, point p2, point p3, point p4, double ratio);
// Fill colour of a check ratio: white below 0.1, then from blue to red, pure red from 1.0.
color ratio_color(double ratio);

// Lines from (x1, y1) to (x2, y2): the current pen, a black dotted pen, a red dashed pen.
void draw_line(canvas& dc, int x1, int y1, int x2, int y2);
void draw_dotted_line(canvas& dc, int x1, int y1, int x2, int y2);
void draw_red_dash(canvas& dc, int x1, int y1, int x2, int y2);
// The black square of a node.
void draw_node_mark(canvas& dc, int x, int y);
