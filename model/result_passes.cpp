// Load-case result passes: right after a member, truss, wall or reaction line of a load
// case is read, the node force sums with their formula texts, the column shears, the
// drift values, the wall-substitute, floor and wall capacities and ratios, and the
// reaction resultants and uplifts are derived from it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/document.h"
#include "model/floor_types.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

constexpr double ratio_limit = 999.99;

// Demand over capacity, never NaN or infinite: a demand over a zero capacity fails at the
// limit, 0 over 0 is 0.
double clamped_ratio(double demand, double capacity) {
    if (capacity == 0) return demand == 0 ? 0.0 : ratio_limit;
    return std::clamp(demand / capacity, -ratio_limit, ratio_limit);
}

// The integer n of a drift angle 1/n; a tiny difference gives the largest int, not an overflow.
int drift_inverse(double length, double difference) {
    if (difference == 0) return 0;
    return saturating_int(std::fabs(length / difference), std::numeric_limits<int>::max());
}

// Cases whose names carry a direction set the gr, floor and wall ratios; eccentric ones do not.
bool sets_ratios(const std::string& name) {
    return !contains(name, "偏") && (contains(name, "x") || contains(name, "X") ||
                                     contains(name, "y") || contains(name, "Y"));
}

// A plan brace "sbr…" also begins with "sb" but is no floor member.
bool is_floor_member(const std::string& symbol) {
    return starts_with_any(symbol, {"sgr", "sr", "sb", "yb", "sa"}) && !starts_with(symbol, "sbr");
}

// Unit capacity (kN/m) of a floor member from its symbol and floor type code.
double floor_unit_capacity(const std::string& symbol, int code) {
    const bool in_table = code >= 1 && code <= 35;
    if (starts_with(symbol, "sb")) return code / 10.0 * 1.96;
    if (starts_with(symbol, "sa")) return code / 100.0 * 1.96;
    if (starts_with(symbol, "yb")) return in_table ? 0.5 * floor_spec_capacity(code - 1) : 0.0;
    return in_table ? floor_spec_capacity(code - 1) : 0.0;
}

const std::string& case_name_or_empty(const CveskplotDoc& doc, int load_case) {
    static const std::string empty;
    return in_range(doc.m_case_name, load_case) ? doc.m_case_name[load_case] : empty;
}

// Coordinate (axis 1..3) of the node at an index from find_node, 0 for none: what
// node_coordinate gives for the node's number, without looking the number up again.
double coordinate_at(const CveskplotDoc& doc, int node_index, int axis) {
    return node_index == 0 ? 0.0 : doc.m_node[node_index].coord[axis - 1];
}

// Adds one term to the X (axis 0) or Y sum of a node's upper or lower force.
void add_node_term(CveskplotDoc& doc, int node_index, bool upper, int axis, const char* label,
                   double value, int load_case) {
    if (!doc.m_node.holds(node_index)) return;
    force_sum& sum =
        upper ? doc.m_node[node_index].upper_force : doc.m_node[node_index].lower_force;
    case_values& values = axis == 0 ? sum.x : sum.y;
    case_texts& texts = axis == 0 ? sum.x_text : sum.y_text;
    if (!in_range(values, load_case) || !in_range(texts, load_case)) return;
    append_formula_term(&values[load_case], &texts[load_case], label, value);
}

// The brace rule along one axis (0 X, 1 Y) for an element from node number i to node number j.
void add_brace_terms(CveskplotDoc& doc, int node_i, int node_j, int axis, double value,
                     const char* label, int load_case) {
    const int a = doc.find_node(node_i);
    const int b = doc.find_node(node_j);
    const double along_i = coordinate_at(doc, a, axis + 1);
    const double along_j = coordinate_at(doc, b, axis + 1);
    const double value_i = along_j > along_i ? value : -value;
    const bool rises = coordinate_at(doc, b, 3) > coordinate_at(doc, a, 3);
    add_node_term(doc, a, rises, axis, label, value_i, load_case);
    add_node_term(doc, b, !rises, axis, label, -value_i, load_case);
}

// Brace components by plan orientation: 1 X frame, 2 Y frame, 3 oblique.
void add_plan_terms(CveskplotDoc& doc, int node_i, int node_j, double plan_kind, double angle_to_x,
                    double angle_to_y, double value, const char* label, int load_case) {
    if (plan_kind == 1) {
        add_brace_terms(doc, node_i, node_j, 0, value, label, load_case);
    } else if (plan_kind == 2) {
        add_brace_terms(doc, node_i, node_j, 1, value, label, load_case);
    } else if (plan_kind == 3) {
        const double to_x = value * std::cos(angle_to_x * degrees_to_radians);
        const double to_y = value * std::cos(angle_to_y * degrees_to_radians);
        add_brace_terms(doc, node_i, node_j, 0, to_x, label, load_case);
        add_brace_terms(doc, node_i, node_j, 1, to_y, label, load_case);
    }
}

void add_column_shears(CveskplotDoc& doc, int member_index, int load_case) {
    const member_data& m = doc.m_member[member_index];
    const int a = doc.find_node(m.node_i);
    const int b = doc.find_node(m.node_j);
    const bool foot_at_i = coordinate_at(doc, b, 3) > coordinate_at(doc, a, 3);
    auto add = [&](int node_index, bool foot, int qy, int qz) {
        if (!doc.m_node.holds(node_index)) return;
        node_data& node = doc.m_node[node_index];
        shear_sum& sum = foot ? node.column_foot_shear : node.column_head_shear;
        if (!in_range(sum.x, load_case)) return;
        append_formula_term(&sum.x[load_case], &sum.x_text[load_case], "c",
                            std::fabs(m.case_force[qy][load_case]));
        append_formula_term(&sum.y[load_case], &sum.y_text[load_case], "c",
                            std::fabs(m.case_force[qz][load_case]));
    };
    add(a, foot_at_i, force_qy_i, force_qz_i);
    add(b, !foot_at_i, force_qy_j, force_qz_j);
}

void set_member_drift(CveskplotDoc& doc, int member_index, int load_case) {
    member_data& m = doc.m_member[member_index];
    const std::string& name = case_name_or_empty(doc, load_case);
    // only the eccentric cases set a drift: the others need no node lookup
    const bool in_x = starts_with(name, "偏心x") || starts_with(name, "偏心X");
    const bool in_y = starts_with(name, "偏心y") || starts_with(name, "偏心Y");
    if (!in_x && !in_y) return;
    const int a = doc.find_node(m.node_i);
    const int b = doc.find_node(m.node_j);
    if (a == 0 || b == 0) return;
    auto difference = [&](int axis) {
        const case_values& di = doc.m_node[a].displacement[axis];
        const case_values& dj = doc.m_node[b].displacement[axis];
        if (!in_range(di, load_case) || !in_range(dj, load_case)) return 0.0;
        return di[load_case] - dj[load_case];
    };
    if (in_x) m.drift_inverse[0] = drift_inverse(m.length, difference(0));
    if (in_y) m.drift_inverse[1] = drift_inverse(m.length, difference(1));
}

void set_gr_values(CveskplotDoc& doc, int member_index, int load_case) {
    member_data& m = doc.m_member[member_index];
    const int a = doc.find_node(m.node_i);
    const int b = doc.find_node(m.node_j);
    const double xi = coordinate_at(doc, a, 1), xj = coordinate_at(doc, b, 1);
    const double yi = coordinate_at(doc, a, 2), yj = coordinate_at(doc, b, 2);
    const double zi = coordinate_at(doc, a, 3), zj = coordinate_at(doc, b, 3);
    if (load_case == 1) {
        m.gr_multiplier = to_double(cp932_bytes(m.symbol, 2, 2)) / 10.0;
        m.gr_height = std::fabs(zi - zj);
        m.gr_span = std::sqrt((xi - xj) * (xi - xj) + (yi - yj) * (yi - yj));
        m.gr_capacity = m.gr_span * 1.96 * std::min(m.gr_multiplier, 7.0);
    }
    const double n = std::max(std::fabs(m.case_force[force_n_i][load_case]),
                              std::fabs(m.case_force[force_n_j][load_case]));
    m.gr_force[load_case] = std::cos(m.slope * degrees_to_radians) * n;
    if (sets_ratios(case_name_or_empty(doc, load_case))) {
        m.gr_ratio[load_case] = clamped_ratio(m.gr_force[load_case], m.gr_capacity);
    }
}

void set_floor_capacity(CveskplotDoc& doc, int member_index) {
    member_data& m = doc.m_member[member_index];
    const std::string& symbol = m.symbol;
    m.floor_spec = to_int(cp932_bytes(symbol, starts_with(symbol, "sgr") ? 3 : 2, 2));
    const double xi = doc.node_coordinate(1, m.node_i), xj = doc.node_coordinate(1, m.node_j);
    const double yi = doc.node_coordinate(2, m.node_i), yj = doc.node_coordinate(2, m.node_j);
    const double zi = doc.node_coordinate(3, m.node_i), zj = doc.node_coordinate(3, m.node_j);
    const double dx = xi - xj, dy = yi - yj, dz = zi - zj;
    if (m.rotation == 90) {
        m.floor_extent[0] = std::sqrt(dx * dx + dz * dz);
        m.floor_extent[1] = std::fabs(dy);
    } else {
        m.floor_extent[0] = std::fabs(dx);
        m.floor_extent[1] = std::sqrt(dy * dy + dz * dz);
    }
    if (m.rotation != 0 && m.rotation != 90) {
        const bool forward = xj > xi;
        m.resolve_to_section_axes(forward ? xj - xi : xi - xj, forward ? yj - yi : yi - yj,
                                  zj - zi);
    }
    const double unit = floor_unit_capacity(symbol, m.floor_spec);
    m.floor_capacity[0] = m.floor_extent[0] * unit;
    m.floor_capacity[1] = m.floor_extent[1] * unit;
}

void set_floor_values(CveskplotDoc& doc, int member_index, int load_case) {
    member_data& m = doc.m_member[member_index];
    if (load_case == 1) set_floor_capacity(doc, member_index);
    const double theta = std::atan2(m.floor_extent[1], m.floor_extent[0]);
    const double f = std::max(std::fabs(m.case_force[force_n_i][load_case]),
                              std::fabs(m.case_force[force_n_j][load_case]));
    m.floor_force[0][load_case] = f * std::cos(theta);
    m.floor_force[1][load_case] = f * std::sin(theta);
    const std::string& name = case_name_or_empty(doc, load_case);
    if (contains(name, "偏")) return;
    if (contains(name, "x") || contains(name, "X")) {
        m.floor_ratio[0][load_case] =
            clamped_ratio(m.floor_force[0][load_case], m.floor_capacity[0]);
    }
    if (contains(name, "y") || contains(name, "Y")) {
        m.floor_ratio[1][load_case] =
            clamped_ratio(m.floor_force[1][load_case], m.floor_capacity[1]);
    }
}

}  // namespace

void CveskplotDoc::member_result_pass(int member_index, int load_case) {
    if (!m_member.holds(member_index)) return;
    member_data& m = m_member[member_index];
    if (!in_range(m.brace_horizontal, load_case) || !in_range(m.gr_force, load_case)) return;
    set_member_drift(*this, member_index, load_case);
    const double h = m.brace_horizontal[load_case];
    if (h != 0) {
        add_plan_terms(*this, m.node_i, m.node_j, m.plan_kind, m.angle_to_x, m.angle_to_y, h, "br",
                       load_case);
    }
    if (is_column_symbol(m.symbol)) add_column_shears(*this, member_index, load_case);
    if (starts_with(m.symbol, "gr")) set_gr_values(*this, member_index, load_case);
    if (is_floor_member(m.symbol)) set_floor_values(*this, member_index, load_case);
}

void CveskplotDoc::truss_result_pass(int truss_index, int load_case) {
    if (!m_truss.holds(truss_index)) return;
    const truss_data& t = m_truss[truss_index];
    if (!in_range(t.horizontal, load_case)) return;
    const double h = t.horizontal[load_case];
    if (h == 0) return;
    add_plan_terms(*this, t.node_i, t.node_j, t.plan_kind, t.angle_to_x, t.angle_to_y, h, "Tr",
                   load_case);
}

void CveskplotDoc::wall_result_pass(int wall_index, int load_case) {
    if (!m_wall.holds(wall_index)) return;
    wall_data& w = m_wall[wall_index];
    if (!in_range(w.force, load_case) || !in_range(w.ratio, load_case)) return;
    if (sets_ratios(case_name_or_empty(*this, load_case))) {
        // A wall without capacity has ratio 0.
        w.ratio[load_case] = w.capacity == 0 ? 0.0 : clamped_ratio(w.force[load_case], w.capacity);
    }
    const double v = 0.5 * w.force[load_case];
    if (v == 0) return;
    const bool rises = node_coordinate(3, w.corner[2]) > node_coordinate(3, w.corner[0]);
    auto add_corners = [&](int axis, double value) {
        for (int c = 0; c < 4; ++c) {
            const bool lower_edge = c < 2;
            add_node_term(*this, find_node(w.corner[c]), lower_edge == rises, axis, "ew", value,
                          load_case);
        }
    };
    if (w.plan_kind == 1) {
        add_corners(0, v);
    } else if (w.plan_kind == 2) {
        add_corners(1, v);
    } else if (w.plan_kind == 3) {
        add_corners(0, v * std::cos(w.angle_to_x * degrees_to_radians));
        add_corners(1, v * std::cos(w.angle_to_y * degrees_to_radians));
    }
}

void CveskplotDoc::reaction_result_pass(int load_case, int reaction_index) {
    if (!in_range(m_reaction, load_case) || !in_range(m_reaction[load_case], reaction_index))
        return;
    const reaction_data& reaction = m_reaction[load_case][reaction_index];
    const int index = find_node(reaction.node);
    if (index == 0) return;
    node_data& node = m_node[index];
    if (!in_range(node.upper_force.resultant, load_case)) return;
    const double r1 = reaction.component[0];
    const double r2 = reaction.component[1];
    const double r = std::sqrt(r1 * r1 + r2 * r2);
    force_sum& upper = node.upper_force;
    force_sum& lower = node.lower_force;
    if (r > 0.1) {
        upper.resultant[load_case] = r;
        upper.resultant_text[load_case] =
            "r√(" + strprintf("%1.2f", r1) + "^2+" + strprintf("%1.2f", r2) + "^2)";
    } else {
        upper.resultant[load_case] = 0;
        upper.resultant_text[load_case].clear();
    }
    upper.x[load_case] = upper.y[load_case] = 0;
    upper.x_text[load_case].clear();
    upper.y_text[load_case].clear();
    lower.resultant[load_case] = lower.x[load_case] = lower.y[load_case] = 0;
    lower.resultant_text[load_case].clear();
    lower.x_text[load_case].clear();
    lower.y_text[load_case].clear();
    if (reaction.component[2] < 0) node.uplift[load_case] = std::fabs(reaction.component[2]);
}
