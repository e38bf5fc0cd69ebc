// Element geometry: inclination, plan direction, slope and plan orientation code of every
// frame member, truss member and wall, fixed once per element while a model is loaded.
#include <cmath>

#include "model/document.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// Coordinates less than 0.01 apart count as the same; the vertical, level and axis tests below all
// share this tolerance.
bool equal(double a, double b) { return nearly_equal(a, b, 0.01); }

double degrees_atan2(double y, double x) { return std::atan2(y, x) * radians_to_degrees; }

// No symbol passes both this test and is_brace: "sbr" and "mbr" do not begin with "br" or "mr". A
// symbol accepted here therefore gets plan_kind 0.
bool is_plan_brace(const std::string& symbol) {
    return starts_with(symbol, "sbr") || starts_with(symbol, "mhbr") ||
           starts_with(symbol, "mbr") || starts_with(symbol, "sd") || starts_with(symbol, "sv");
}

bool is_brace(const std::string& symbol) {
    return starts_with(symbol, "br") || starts_with(symbol, "mr") || starts_with(symbol, "gr") ||
           starts_with(symbol, "mhr");
}

struct end_points {
    double xa, ya, za, xb, yb, zb;
    double dx() const { return xb - xa; }
    double dy() const { return yb - ya; }
    double dz() const { return zb - za; }
    double plan_length() const { return std::sqrt(dx() * dx() + dy() * dy()); }
};

// A plan brace is measured from the x axis: dx 3, dy 4, dz 0 gives 53.13 degrees. Other elements
// are measured from the horizontal, so dx 3, dy 0, dz 4 gives 53.13 too.
double inclination(const end_points& p, const std::string& symbol) {
    if (is_plan_brace(symbol)) {
        if (equal(p.xa, p.xb)) return 90;
        if (equal(p.ya, p.yb)) return 0;
        return degrees_atan2(std::sqrt(p.dy() * p.dy() + p.dz() * p.dz()), std::fabs(p.dx()));
    }
    // Vertical is tested before level, so an element whose ends coincide gets 90.
    if (equal(p.xa, p.xb) && equal(p.ya, p.yb)) return 90;
    if (equal(p.za, p.zb)) return 0;
    return degrees_atan2(std::fabs(p.dz()), p.plan_length());
}

// Plan orientation code 1 (fixed y), 2 (fixed x) or 3 (oblique) with its two angles.
void plan_orientation(const end_points& p, double& kind, double& to_x, double& to_y) {
    // Cleared first because codes 1 and 2 set no angles. An oblique run of dx 4 and dy 3 gives
    // 36.87 to x and 53.13 to y, whichever end comes first.
    to_x = to_y = 0;
    if (equal(p.ya, p.yb)) {
        kind = 1;
    } else if (equal(p.xa, p.xb)) {
        kind = 2;
    } else {
        kind = 3;
        to_x = degrees_atan2(std::fabs(p.dy()), std::fabs(p.dx()));
        to_y = 90 - to_x;
    }
}

void set_member_angles(member_data& m, const end_points& p) {
    const bool vertical = equal(p.xa, p.xb) && equal(p.ya, p.yb);
    if (vertical) {
        m.plan_angle = 0;
    } else if (equal(p.xa, p.xb)) {
        m.plan_angle = 90;
    } else if (equal(p.ya, p.yb)) {
        m.plan_angle = 0;
    } else {
        m.plan_angle = degrees_atan2(std::fabs(p.dy()), std::fabs(p.dx()));
    }
    const bool level = equal(p.za, p.zb);
    if (vertical) {
        m.slope = 90;
    } else if (level) {
        m.slope = 0;
    } else {
        m.slope = degrees_atan2(std::fabs(p.dz()), p.plan_length());
    }
    m.slope_signed = m.slope;
    if (!vertical && !level) {
        // A plan_angle of 0 means the run is followed along x, otherwise along y. Dropping from z
        // 3 to z 0 while x rises from 0 to 4 gives slope 36.87 and slope_signed 323.13.
        const bool descends = m.plan_angle == 0
                                  ? (p.xb > p.xa && p.za > p.zb) || (p.xa > p.xb && p.zb > p.za)
                                  : (p.yb > p.ya && p.za > p.zb) || (p.ya > p.yb && p.zb > p.za);
        if (descends) m.slope_signed = 360 - m.slope;
    }
}

}  // namespace

// The nodes must be loaded first: node_coordinate returns 0 for an unknown node number, which puts
// that end at the origin. An index the table does not hold, or another kind than 1 to 3, changes
// nothing.
void model_tables::set_element_geometry(int index, int kind) {
    auto points = [this](int a, int b) {
        return end_points{node_coordinate(1, a), node_coordinate(2, a), node_coordinate(3, a),
                          node_coordinate(1, b), node_coordinate(2, b), node_coordinate(3, b)};
    };
    if (kind == 1 && m_member.holds(index)) {
        member_data& m = m_member[index];
        const end_points p = points(m.node_i, m.node_j);
        m.incline = inclination(p, m.symbol);
        if (is_brace(m.symbol)) {
            plan_orientation(p, m.plan_kind, m.angle_to_x, m.angle_to_y);
        } else {
            m.plan_kind = m.angle_to_x = m.angle_to_y = 0;
        }
        set_member_angles(m, p);
    } else if (kind == 2 && m_truss.holds(index)) {
        truss_data& t = m_truss[index];
        const end_points p = points(t.node_i, t.node_j);
        t.incline = inclination(p, t.symbol);
        if (is_brace(t.symbol)) {
            plan_orientation(p, t.plan_kind, t.angle_to_x, t.angle_to_y);
        } else {
            t.plan_kind = t.angle_to_x = t.angle_to_y = 0;
        }
    } else if (kind == 3 && m_wall.holds(index)) {
        wall_data& w = m_wall[index];
        // The edge between the first two corners alone decides the wall's orientation.
        plan_orientation(points(w.corner[0], w.corner[1]), w.plan_kind, w.angle_to_x, w.angle_to_y);
    }
}
