// N-value method: the storey of every column, the wall-multiplier differences beside it
// per storey and direction, the load case and factor B, and the N-value force of every
// column with its formula texts.
#include "model/table_rows.h"
#include "rules/n_value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"

namespace {

constexpr double plan_tolerance = 0.001;
constexpr double angle_tolerance = 5.0;

// Storey 1..3 of an element reaching from `lowest` to `highest` (m); 0 in none.
int storey_between(double lowest, double highest, const double level[4]) {
    const double top = highest - 0.001, bottom = lowest + 0.001;
    if (top <= level[1]) return 1;
    if (bottom >= level[1] && top <= level[2]) return 2;
    if (bottom >= level[2] && top <= level[3]) return 3;
    return 0;
}

struct member_plan {
    double x_i = 0, x_j = 0, y_i = 0, y_j = 0, z_i = 0, z_j = 0;
};

member_plan plan_of(const CveskplotDoc& doc, int index) {
    member_plan p;
    doc.get_member_plane_coords(p.x_i, p.x_j, p.y_i, p.y_j, p.z_i, p.z_j, index, 2);
    return p;
}

bool is_plan_vertical(const member_plan& p) {
    return nearly_equal(p.x_i, p.x_j, plan_tolerance) && nearly_equal(p.y_i, p.y_j, plan_tolerance);
}

// Level girders and ties meeting the node along x and along y.
void count_beams_at(const CveskplotDoc& doc, const std::vector<int>& members_at_node, int self,
                    int& along_x, int& along_y) {
    for (int other : members_at_node) {
        if (other == self) continue;
        const member_data& o = doc.m_member[other];
        if (!nearly_equal(0.0, o.slope, angle_tolerance)) continue;
        if (!contains(o.symbol, "g") && !contains(o.symbol, "t")) continue;
        if (nearly_equal(0.0, o.plan_angle, angle_tolerance)) ++along_x;
        if (nearly_equal(90.0, o.plan_angle, angle_tolerance)) ++along_y;
    }
}

// The wall multiplier as the N-value method reads it: characters 3 and 4 of the wall type text
// read as a number, / 10. It is not the wall's `multiplier` of the result pass
// (model/record_lines.cpp), which gives "Hi" 15.1 and "0." 0 for the wall's shear capacity:
// the N-value method knows no "Hi" wall, so its characters read as the number 0 here.
double n_value_wall_multiplier(const std::string& spec) {
    return to_double(cp932_bytes(spec, 2, 2)) / 10.0;
}

// A wall's multiplier into the member's value of one direction.
void add_wall_value(double& value, double multiplier) {
    double m = multiplier;
    if (value == 0.0) {
        if (m == 2.0)
            m = 2.5;
        else if (m == 1.5)
            m = 2.0;
        value = m;
        return;
    }
    if (m == 2.0)
        m = 1.5;
    else if (m == 1.5)
        m = 1.0;
    value = std::fabs(m - value);
}

// A term of "_ank.txt": the field when > 0, 0 when < 0, else the next source.
double field_or(double field, double next) {
    if (field > 0.0) return field;
    if (field < 0.0) return 0.0;
    return next;
}

}  // namespace

std::string make_n_value_formula(double a, double h, double b) {
    if (a == 0.0) return "0";
    return "(" + strprintf("%1.1f", a) + "*1.96*" + strprintf("%1.2f", h) + "*" +
           strprintf("%1.1f", b) + ")";
}

void CveskplotDoc::compute_wall_differences() {
    const int members = m_member.rows();
    for (int i = 1; i <= members; ++i) {
        member_data& m = m_member[i];
        for (auto& row : m.wall_difference) std::fill(std::begin(row), std::end(row), 0.0);
        m.wall_value[0] = m.wall_value[1] = 0.0;
        m.nvalue_force = m.nvalue_tension = 0.0;
        m.nvalue_formula[0].clear();
        std::fill(std::begin(m.end_beam_count), std::end(m.end_beam_count), 0);
    }
    const double h1 = m_nvalue_height[1];
    if (h1 == 0.0) return;
    const double level[4] = {0.0, h1, h1 + m_nvalue_height[2],
                             h1 + m_nvalue_height[2] + m_nvalue_height[3]};

    // End counts and column storeys.
    const std::set<int> supported = long_term_supported_nodes();
    auto at = members_at_nodes();
    std::vector<member_plan> plan(static_cast<std::size_t>(std::max(members, 0)) + 1);
    std::vector<int> columns;
    for (int i = 1; i <= members; ++i) {
        member_data& m = m_member[i];
        plan[i] = plan_of(*this, i);
        if (supported.count(m.node_i)) m.end_beam_count[0] = m.end_beam_count[2] = 2;
        if (supported.count(m.node_j)) m.end_beam_count[1] = m.end_beam_count[3] = 2;
        m.column_storey = 0;
        if (!is_plan_vertical(plan[i])) continue;
        count_beams_at(*this, at[m.node_i], i, m.end_beam_count[0], m.end_beam_count[2]);
        count_beams_at(*this, at[m.node_j], i, m.end_beam_count[1], m.end_beam_count[3]);
        const auto [low, high] = std::minmax(plan[i].z_i, plan[i].z_j);
        m.column_storey = storey_between(low, high, level);
        if (m.column_storey != 0) columns.push_back(i);
    }

    // Walls: direction flags and storeys, duplicates dropped.
    const int walls = m_wall.rows();
    std::vector<std::array<double, 4>> wall_x(walls + 1), wall_y(walls + 1);
    for (int w = 1; w <= walls; ++w) {
        double h[4] = {}, v[4] = {}, d[4] = {};
        get_wall_plane_coords(h, v, d, w, 2);
        std::copy(h, h + 4, wall_x[w].begin());
        std::copy(v, v + 4, wall_y[w].begin());
        wall_data& wall = m_wall[w];
        wall.same_x = h[0] == h[1];
        wall.same_y = v[0] == v[1];
        wall.nvalue_storey =
            storey_between(*std::min_element(d, d + 4), *std::max_element(d, d + 4), level);
    }
    for (int a = 1; a <= walls; ++a) {
        for (int b = a + 1; b <= walls; ++b) {
            wall_data& first = m_wall[a];
            wall_data& later = m_wall[b];
            if (first.nvalue_storey != later.nvalue_storey) continue;
            if (!(first.same_y && later.same_y) && !(first.same_x && later.same_x)) continue;
            if (nearly_equal(wall_x[a][0], wall_x[b][0], plan_tolerance) &&
                nearly_equal(wall_y[a][0], wall_y[b][0], plan_tolerance)) {
                later.nvalue_storey = 0;
            }
        }
    }

    // Wall values at each column's node i, then stacked per storey over the plan position.
    for (int i : columns) {
        member_data& m = m_member[i];
        for (int w = 1; w <= walls; ++w) {
            const wall_data& wall = m_wall[w];
            if (wall.nvalue_storey != m.column_storey) continue;
            bool at_corner = false;
            for (int c = 0; c < 4; ++c) {
                if (wall_x[w][c] == plan[i].x_i && wall_y[w][c] == plan[i].y_i) at_corner = true;
            }
            if (!at_corner) continue;
            const double multiplier = n_value_wall_multiplier(wall.spec);
            if (wall.same_x) add_wall_value(m.wall_value[0], multiplier);
            if (wall.same_y) add_wall_value(m.wall_value[1], multiplier);
        }
    }
    for (int i : columns) {
        member_data& m = m_member[i];
        for (int d = 0; d < 2; ++d) m.wall_difference[d][m.column_storey] = m.wall_value[d];
        for (int j : columns) {
            if (j == i) continue;
            if (!nearly_equal(plan[i].x_i, plan[j].x_i, plan_tolerance) ||
                !nearly_equal(plan[i].y_i, plan[j].y_i, plan_tolerance))
                continue;
            const member_data& other = m_member[j];
            for (int d = 0; d < 2; ++d)
                m.wall_difference[d][other.column_storey] = other.wall_value[d];
        }
    }
    compute_n_values();
}

void CveskplotDoc::compute_n_values() {
    const int cases = rows_held(m_case_name, m_case_count);
    int load_case = 1;
    for (int k = 1; k <= cases; ++k) {
        if (is_nvalue_case(m_case_name[k])) load_case = k;
    }
    for (int i : m_member.indices()) {
        member_data& m = m_member[i];
        const int a = m.end_beam_count[0], b = m.end_beam_count[1];
        const int c = m.end_beam_count[2], d = m.end_beam_count[3];
        const bool half =
            (a == 0 && b == 0) || (c == 0 && d == 0) || (a > 1 && b > 1) || (c > 1 && d > 1);
        m.compute_n_value(load_case, m_nvalue_height[1], m_nvalue_height[2], m_nvalue_height[3],
                          half ? 0.5 : 0.8);
    }
}

void member_data::compute_n_value(int load_case, double h1, double h2, double h3, double factor_b) {
    auto part = [&](int index) { return case_value(axial_part[index], load_case); };
    const double n = std::min(part(0), part(1));
    const std::string n_text = strprintf("%1.2f", n);
    nvalue_flag = 0;

    const double storey_height[4] = {0.0, h1, h2, h3};
    double height[4] = {}, factor[4] = {}, difference[2][4] = {};
    for (int s = 1; s <= 3; ++s) {
        if (nv_height[s] < 0.0) continue;
        height[s] = field_or(nv_height[s], storey_height[s]);
        factor[s] = field_or(nv_factor_b[s], factor_b);
        for (int d = 0; d < 2; ++d) {
            difference[d][s] =
                field_or(nv_wall_diff_xy[s][d], field_or(nv_wall_diff[s], wall_difference[d][s]));
        }
    }

    const int form = nv_storey >= 1 ? nv_storey : column_storey;
    if (form < 1 || form > 3) {
        nvalue_force = nvalue_tension = 0.0;
        return;
    }
    double total[2] = {};
    std::string formula[2];
    for (int d = 0; d < 2; ++d) {
        for (int s = form; s <= 3; ++s) {
            total[d] += difference[d][s] * 1.96 * height[s] * factor[s];
            if (s > form) formula[d] += "+";
            formula[d] += make_n_value_formula(difference[d][s], height[s], factor[s]);
        }
        total[d] -= n;
        formula[d] += "-" + n_text;
    }
    const int governing = total[0] > total[1] ? 0 : 1;
    for (int s = form; s <= 3; ++s) {
        if (difference[governing][s] > 0.0) nvalue_flag = 1;
    }
    nvalue_force = nvalue_tension = std::max(total[0], total[1]);

    const std::string result[2] = {"=" + strprintf("%1.2f", total[0]),
                                   "=" + strprintf("%1.2f", total[1])};
    nvalue_formula[0] = formula[governing] + result[governing];
    nvalue_formula[1] = formula[0] + result[0];
    nvalue_formula[2] = formula[1] + result[1];
    nvalue_text[0] = formula[0], nvalue_text[1] = result[0];
    nvalue_text[2] = formula[1], nvalue_text[3] = result[1];
    nvalue_text[4] = formula[governing], nvalue_text[5] = result[governing];
    // The report's names: direction 1 (walls of fixed x) is its Y, direction 2 its X.
    nvalue_formula_y = nvalue_formula[1];
    nvalue_formula_x = nvalue_formula[2];
}
