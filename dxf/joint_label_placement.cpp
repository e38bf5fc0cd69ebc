// Where the joint drawing puts the joint labels of a member: beside both ends, inside the
// band 310 mm either side of the member, with the text alignment that keeps them clear of it.
#include "dxf/dxf_geometry.h"
#include "dxf/joint_drawing.h"
#include "model/model_tables.h"

using namespace dxf_geometry;

dxf_point dxf_joint_drawing::polar_point(double x, double y, double length, double angle) {
    if (length == 0) return {x, y};
    return dxf_point{x, y} + length * direction(angle);
}

void dxf_joint_drawing::joint_mark_anchor(int type, double x, double y, double angle,
                                          dxf_point& point, int& alignment) {
    const dxf_point at{x, y};
    if (type == 1) {
        point = at + 30 * direction(angle + 90) + 120 * direction(angle - 180);
        alignment = 1;
    } else if (type == 2) {
        point = at + 340 * direction(angle + 90) + 200 * direction(angle);
        alignment = 3;
    }
}

namespace {

struct offset_edge {
    dxf_point from, to;
};

dxf_point cut_vertical(const offset_edge& edge, double x) {
    return Cdxf_writer::intersect_lines(edge.from.x, edge.from.y, edge.to.x, edge.to.y, x, 0, x,
                                        100);
}

dxf_point cut_horizontal(const offset_edge& edge, double y) {
    return Cdxf_writer::intersect_lines(edge.from.x, edge.from.y, edge.to.x, edge.to.y, 0, y, 100,
                                        y);
}

}  // namespace

joint_mark_places dxf_joint_drawing::joint_mark_outline(double x_i, double y_i, double x_j,
                                                        double y_j) {
    joint_mark_places places;
    const bool plumb = nearly_equal(x_i, x_j, 0.1);
    const bool i_first = plumb ? y_i < y_j : x_i < x_j;
    places.order = i_first ? 1 : 2;
    const dxf_point e1 = i_first ? dxf_point{x_i, y_i} : dxf_point{x_j, y_j};
    const dxf_point e2 = i_first ? dxf_point{x_j, y_j} : dxf_point{x_i, y_i};

    const double a = Cdxf_writer::segment_angle(e1.x, e1.y, e2.x, e2.y);
    const bool on_axis = nearly_equal(a, 0, 0.1) || nearly_equal(a, 90, 0.1);
    const dxf_point up = direction(a + 90), down = direction(a - 90);
    const offset_edge upper{e1 + 310 * up, e2 + 310 * up};
    const offset_edge lower{e1 + 310 * down, e2 + 310 * down};

    if (on_axis) {
        places.first = e1 + 30 * up + 50 * direction(a);
        places.first_alignment = 1;
    } else if (a > 0 && a <= 45.1) {
        places.first = cut_vertical(upper, e1.x + 100) + 280 * down;
        places.first_alignment = 1;
    } else if (a > 45.1 && a < 90) {
        places.first = cut_horizontal(lower, e1.y + 100) + 280 * up;
        places.first_alignment = 7;
    } else {
        places.first = cut_vertical(lower, e1.x + 100) + 280 * up;
        places.first_alignment = 7;
    }

    if (on_axis) {
        places.second = e2 + 30 * up + 50 * direction(a - 180);
        places.second_alignment = 3;
    } else if (a > 0 && a < 45) {
        places.second = cut_vertical(lower, e2.x - 100) + 280 * up;
        places.second_alignment = 9;
    } else if (a >= 45 && a < 90) {
        places.second = cut_horizontal(upper, e2.y - 100) + 280 * down;
        places.second_alignment = 3;
    } else {
        places.second = cut_vertical(upper, e2.x - 100) + 280 * down;
        places.second_alignment = 3;
    }
    return places;
}
