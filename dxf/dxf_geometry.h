// Small plane geometry of the DXF drawings: angles in degrees whose sine and cosine are
// exact on the axes (so that a term along an axis is exactly 0), and point arithmetic.
#pragma once

#include <cmath>

#include "dxf/dxf_writer.h"
#include "platform/numbers.h"

namespace dxf_geometry {

// The angle's position on the circle in quarter turns, or -1 when it lies off the axes.
inline int quarter_turns(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) return 0;
    if (r == 90) return 1;
    if (r == 180) return 2;
    if (r == 270) return 3;
    return -1;
}

inline double cos_deg(double degrees) {
    static const double on_axis[4] = {1, 0, -1, 0};
    const int q = quarter_turns(degrees);
    return q >= 0 ? on_axis[q] : std::cos(degrees * degrees_to_radians);
}

inline double sin_deg(double degrees) {
    static const double on_axis[4] = {0, 1, 0, -1};
    const int q = quarter_turns(degrees);
    return q >= 0 ? on_axis[q] : std::sin(degrees * degrees_to_radians);
}

inline double tan_deg(double degrees) { return sin_deg(degrees) / cos_deg(degrees); }

// The unit vector d(angle) = (cos angle, sin angle).
inline dxf_point direction(double degrees) { return {cos_deg(degrees), sin_deg(degrees)}; }

inline dxf_point operator+(dxf_point a, dxf_point b) { return {a.x + b.x, a.y + b.y}; }
inline dxf_point operator-(dxf_point a, dxf_point b) { return {a.x - b.x, a.y - b.y}; }
// A length times a vector; a length of 0 gives exactly (0, 0).
inline dxf_point operator*(double k, dxf_point v) {
    if (k == 0) return {0, 0};
    return {k * v.x, k * v.y};
}

inline double distance(dxf_point a, dxf_point b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace dxf_geometry
