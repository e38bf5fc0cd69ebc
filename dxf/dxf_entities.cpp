// Entity records of the DXF drawings (LINE, TEXT, label TEXT, CIRCLE, POINT) and the
// direction angles that the symbols and labels are placed by.
#include <cmath>
#include <initializer_list>

#include "dxf/dxf_geometry.h"
#include "dxf/dxf_writer.h"
#include "model/model_tables.h"
#include "model/sheet_membership.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

// An entity with a coordinate, size or angle that is not finite is left out.
bool all_finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// "%f" of a coordinate or angle; a negative zero is written as 0.000000.
std::string real(double value) { return strprintf("%f", value == 0 ? 0.0 : value); }

const char* line_type_name(int line_type) {
    switch (line_type) {
    case 2: return "CENTER";
    case 3: return "DOT";
    default: return "Continuous";
    }
}

// Keypad alignment as column (0 left, 1 centre, 2 right) and row (0 bottom, 1 middle, 2 top);
// a code outside 1..9 is taken as 1.
struct keypad {
    int column = 0, row = 0;
};

keypad keypad_of(int alignment) {
    if (alignment < 1 || alignment > 9) return {};
    return {(alignment - 1) % 3, (alignment - 1) / 3};
}

// The first point is the label point too, for readers that place texts by it.
void write_label_text(Cdxf_writer& writer, const std::string& text, double angle, dxf_point at) {
    if (!all_finite({at.x, at.y, angle})) return;
    writer.write_record(dxf_record()
                            .add(0, "TEXT")
                            .add(72, "     1")
                            .add(10, real(at.x))
                            .add(20, real(at.y))
                            .add(30, "0.0")
                            .add(11, real(at.x))
                            .add(21, real(at.y))
                            .add_line(" 1", text)
                            .add(40, "280")
                            .add(50, real(angle)));
}

}  // namespace

void Cdxf_writer::write_line(int layer, int line_type, int colour, double x1, double x2, double y1,
                             double y2) {
    if (!all_finite({x1, x2, y1, y2})) return;
    write_record(dxf_record()
                     .add(0, "LINE")
                     .add(8, strprintf("%d", layer))
                     .add(6, line_type_name(line_type))
                     .add(62, strprintf("%d", colour))
                     .add(100, "AcDbLine")
                     .add(10, real(x1))
                     .add(20, real(y1))
                     .add(11, real(x2))
                     .add(21, real(y2)));
}

void Cdxf_writer::write_text(const std::string& text, int height, int width, int alignment,
                             double x, double y, double angle) {
    if (text.empty() || !all_finite({x, y, angle})) return;
    const keypad k = keypad_of(alignment);
    const double n = static_cast<double>(cp932_length(text));
    const double w = width == 0 ? height : width;
    const double dx = k.column == 0 ? 0 : k.column == 1 ? -0.5 * 0.5 * n * w : -0.5 * n * w;
    const double dy = k.row == 0 ? 0 : k.row == 1 ? -static_cast<double>(height / 2) : -height;
    const dxf_point caller{x, y};
    const dxf_point first = caller + dx * direction(angle) + dy * direction(angle + 90);

    dxf_record record;
    record.add(0, "TEXT").add(8, "11");
    if (k.column == 1) record.add(72, "     1");
    if (k.column == 2) record.add(72, "     2");
    if (k.row == 1) record.add(73, "     2");
    if (k.row == 2) record.add(73, "     3");
    const bool aligned = alignment >= 2 && alignment <= 9;
    const dxf_point start = aligned ? first : caller;
    record.add(10, real(start.x)).add(20, real(start.y)).add(30, "0.0");
    if (aligned) record.add(11, real(x)).add(21, real(y)).add(31, "0.0");
    record.add_line(" 1", text).add(40, strprintf("%d", height)).add(41, "1").add(50, real(angle));
    write_record(record);
}

void Cdxf_writer::write_segment_label(const std::string& text, double x1, double y1, double x2,
                                      double y2) {
    double a = segment_angle(x1, y1, x2, y2);
    if (a == 180) a = 0;
    if (a == 270) a = 90;
    const dxf_point middle{(x1 + x2) / 2, (y1 + y2) / 2};
    write_label_text(*this, text, a, middle + 20 * direction(a + 90));
}

void Cdxf_writer::write_point_label(const std::string& text, double angle, double x, double y) {
    write_label_text(*this, text, angle, dxf_point{x, y} + 20 * direction(angle + 90));
}

void Cdxf_writer::write_circle(int radius, int layer, int colour, double x, double y) {
    if (!all_finite({x, y})) return;
    write_record(dxf_record()
                     .add(0, "CIRCLE")
                     .add(8, strprintf("%d", layer))
                     .add(6, "Continuous")
                     .add(62, strprintf("     %d", colour))
                     .add(100, "AcDbPoint")
                     .add(10, real(x))
                     .add(20, real(y))
                     .add(40, strprintf("%d", radius)));
}

void Cdxf_writer::write_point(double x, double y) {
    if (!all_finite({x, y})) return;
    write_record(dxf_record()
                     .add(0, "POINT")
                     .add(8, "11")
                     .add(6, "Continuous")
                     .add(62, "     6")
                     .add(100, "AcDbPoint")
                     .add(10, real(x))
                     .add(20, real(y)));
}

// Levels and plumbs within 1 mm snap to the axes; a slope is measured from its left end, so
// a segment and its reverse get the same angle (-90 to 90).
double Cdxf_writer::segment_angle(double x1, double y1, double x2, double y2) {
    if (nearly_equal(x1, x2, 1.0)) return y2 > y1 ? 90.0 : 270.0;
    if (nearly_equal(y1, y2, 1.0)) return x2 > x1 ? 0.0 : 180.0;
    const bool first_left = x1 < x2;
    const double dx = first_left ? x2 - x1 : x1 - x2;
    const double dy = first_left ? y2 - y1 : y1 - y2;
    return std::atan2(dy, dx) * radians_to_degrees;
}

double Cdxf_writer::segment_angle_fine(double x1, double y1, double x2, double y2) {
    return calc_segment_angle(x1, y1, x2, y2);
}

// Two vertical lines (or two lines of equal slope) are parallel; a line through two equal
// points counts as vertical.
dxf_point Cdxf_writer::intersect_lines(double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4) {
    const bool vertical_1 = x1 == x2, vertical_2 = x3 == x4;
    if (vertical_1 && vertical_2) return {0, 0};
    const double s1 = vertical_1 ? 0 : (y1 - y2) / (x1 - x2);
    const double s2 = vertical_2 ? 0 : (y3 - y4) / (x3 - x4);
    const double k1 = y1 - s1 * x1, k2 = y3 - s2 * x3;
    if (vertical_1) return {x1, s2 * x1 + k2};
    if (vertical_2) return {x3, s1 * x3 + k1};
    if (s1 == s2) return {0, 0};
    const double x = (k1 - k2) / (s2 - s1);
    return {x, s1 * x + k1};
}
