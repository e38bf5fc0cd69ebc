// Load-case result passes: right after a member, truss, wall or reaction line of a load
// case is read, the node force sums (keeping the terms their formula texts are made from on
// demand), the column shears, the drift values, the wall-substitute, floor and wall
// capacities and ratios, and the reaction resultants and uplifts are derived from it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/document.h"
#include "model/floor_types.h"
#include "model/result_blocks.h"
#include "model/load_case_rules.h"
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

// The kept list of a load case, grown to hold it (a model built by hand sizes none).
template <class T>
std::vector<T>& list_of_case(std::vector<std::vector<T>>& lists, int load_case) {
    if (static_cast<std::size_t>(load_case) >= lists.size()) lists.resize(load_case + 1);
    return lists[load_case];
}

// Adds a term to a node's sum as append_formula_term does and keeps it for the formula texts.
void add_formula_term(CveskplotDoc& doc, double& sum_value, int node_index, formula_sum sum,
                      formula_label label, double value, int load_case) {
    if (!add_formula_value(&sum_value, value)) return;
    list_of_case(doc.m_formula_terms, load_case).push_back({node_index, sum, label, value});
}

// Adds one term to the X (axis 0) or Y sum of a node's upper or lower force.
void add_node_term(CveskplotDoc& doc, int node_index, bool upper, int axis, formula_label label,
                   double value, int load_case) {
    if (!doc.m_node.holds(node_index)) return;
    force_sum& sum =
        upper ? doc.m_node[node_index].upper_force : doc.m_node[node_index].lower_force;
    case_values& values = axis == 0 ? sum.x : sum.y;
    if (!in_range(values, load_case)) return;
    const formula_sum which = upper ? (axis == 0 ? formula_sum::upper_x : formula_sum::upper_y)
                                    : (axis == 0 ? formula_sum::lower_x : formula_sum::lower_y);
    add_formula_term(doc, values[load_case], node_index, which, label, value, load_case);
}

// The node indexes of an element's ends i (a) and j (b), 0 for a node the model lacks.
struct end_nodes {
    int a = 0, b = 0;
};

end_nodes find_end_nodes(const CveskplotDoc& doc, int node_i, int node_j) {
    return {doc.find_node(node_i), doc.find_node(node_j)};
}

// The brace rule along one axis (0 X, 1 Y) for an element between its end nodes.
void add_brace_terms(CveskplotDoc& doc, end_nodes ends, int axis, double value, formula_label label,
                     int load_case) {
    const int a = ends.a, b = ends.b;
    const double along_i = coordinate_at(doc, a, axis + 1);
    const double along_j = coordinate_at(doc, b, axis + 1);
    const double value_i = along_j > along_i ? value : -value;
    const bool rises = coordinate_at(doc, b, 3) > coordinate_at(doc, a, 3);
    add_node_term(doc, a, rises, axis, label, value_i, load_case);
    add_node_term(doc, b, !rises, axis, label, -value_i, load_case);
}

// Brace components by plan orientation: 1 X frame, 2 Y frame, 3 oblique.
void add_plan_terms(CveskplotDoc& doc, end_nodes ends, double plan_kind, double angle_to_x,
                    double angle_to_y, double value, formula_label label, int load_case) {
    if (plan_kind == 1) {
        add_brace_terms(doc, ends, 0, value, label, load_case);
    } else if (plan_kind == 2) {
        add_brace_terms(doc, ends, 1, value, label, load_case);
    } else if (plan_kind == 3) {
        const double to_x = value * std::cos(angle_to_x * degrees_to_radians);
        const double to_y = value * std::cos(angle_to_y * degrees_to_radians);
        add_brace_terms(doc, ends, 0, to_x, label, load_case);
        add_brace_terms(doc, ends, 1, to_y, label, load_case);
    }
}

void add_column_shears(CveskplotDoc& doc, int member_index, end_nodes ends, int load_case) {
    const member_data& m = doc.m_member[member_index];
    const int a = ends.a, b = ends.b;
    const bool foot_at_i = coordinate_at(doc, b, 3) > coordinate_at(doc, a, 3);
    auto add = [&](int node_index, bool foot, int qy, int qz) {
        if (!doc.m_node.holds(node_index)) return;
        node_data& node = doc.m_node[node_index];
        shear_sum& sum = foot ? node.column_foot_shear : node.column_head_shear;
        if (!in_range(sum.x, load_case)) return;
        add_formula_term(doc, sum.x[load_case], node_index,
                         foot ? formula_sum::foot_x : formula_sum::head_x, formula_label::column,
                         std::fabs(m.case_force[qy][load_case]), load_case);
        add_formula_term(doc, sum.y[load_case], node_index,
                         foot ? formula_sum::foot_y : formula_sum::head_y, formula_label::column,
                         std::fabs(m.case_force[qz][load_case]), load_case);
    };
    add(a, foot_at_i, force_qy_i, force_qz_i);
    add(b, !foot_at_i, force_qy_j, force_qz_j);
}

// The drift values go to `out` when given, to the member otherwise.
void set_member_drift(CveskplotDoc& doc, int member_index, int load_case,
                      CveskplotDoc::result_block_output* out) {
    member_data& m = doc.m_member[member_index];
    const std::string& name = case_name_or_empty(doc, load_case);
    // only the eccentric cases set a drift: the others need no node lookup
    const bool in_x = is_eccentric_x_case(name);
    const bool in_y = is_eccentric_y_case(name);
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
    auto set = [&](int axis) {
        const int value = drift_inverse(m.length, difference(axis));
        if (out) {
            out->drifts.push_back({member_index, axis, value});
        } else {
            m.drift_inverse[axis] = value;
        }
    };
    if (in_x) set(0);
    if (in_y) set(1);
}

void set_gr_values(CveskplotDoc& doc, int member_index, end_nodes ends, int load_case) {
    member_data& m = doc.m_member[member_index];
    const int a = ends.a, b = ends.b;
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
    if (sets_direction_ratios(case_name_or_empty(doc, load_case))) {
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
    if (!sets_direction_ratios(name)) return;
    if (names_x_direction(name)) {
        m.floor_ratio[0][load_case] =
            clamped_ratio(m.floor_force[0][load_case], m.floor_capacity[0]);
    }
    if (names_y_direction(name)) {
        m.floor_ratio[1][load_case] =
            clamped_ratio(m.floor_force[1][load_case], m.floor_capacity[1]);
    }
}

}  // namespace

void CveskplotDoc::member_result_pass(int member_index, int load_case) {
    member_case_pass(member_index, load_case, nullptr);
}

void CveskplotDoc::member_case_pass(int member_index, int load_case, result_block_output* out) {
    if (!m_member.holds(member_index)) return;
    member_data& m = m_member[member_index];
    if (!in_range(m.brace_horizontal, load_case)) return;  // every view has as many cases
    set_member_drift(*this, member_index, load_case, out);
    const double h = m.brace_horizontal[load_case];
    const bool column = is_column_symbol(m.symbol);
    const bool gr = starts_with(m.symbol, "gr");
    // the end nodes, looked up once for the steps that use them
    end_nodes ends;
    if (out && out->member_end_nodes) {
        ends = {(*out->member_end_nodes)[2 * member_index],
                (*out->member_end_nodes)[2 * member_index + 1]};
    } else if (h != 0 || column || gr) {
        ends = find_end_nodes(*this, m.node_i, m.node_j);
    }
    if (h != 0) {
        add_plan_terms(*this, ends, m.plan_kind, m.angle_to_x, m.angle_to_y, h,
                       formula_label::brace, load_case);
    }
    if (column) add_column_shears(*this, member_index, ends, load_case);
    if (!gr && !is_floor_member(m.symbol)) return;
    if (out && out->case_one_runs_apart && load_case != 1) {
        out->waiting_members.push_back(member_index);
    } else if (gr) {
        set_gr_values(*this, member_index, ends, load_case);
    } else {
        set_floor_values(*this, member_index, load_case);
    }
}

// The gr or floor step of a member, which reads what load case 1 set.
void CveskplotDoc::member_case_one_steps(int member_index, int load_case) {
    const member_data& m = m_member[member_index];
    if (starts_with(m.symbol, "gr")) {
        set_gr_values(*this, member_index, find_end_nodes(*this, m.node_i, m.node_j), load_case);
    } else {
        set_floor_values(*this, member_index, load_case);
    }
}

void CveskplotDoc::truss_result_pass(int truss_index, int load_case) {
    if (!m_truss.holds(truss_index)) return;
    const truss_data& t = m_truss[truss_index];
    if (!in_range(t.horizontal, load_case)) return;
    const double h = t.horizontal[load_case];
    if (h == 0) return;
    add_plan_terms(*this, find_end_nodes(*this, t.node_i, t.node_j), t.plan_kind, t.angle_to_x,
                   t.angle_to_y, h, formula_label::truss, load_case);
}

void CveskplotDoc::wall_result_pass(int wall_index, int load_case) {
    if (!m_wall.holds(wall_index)) return;
    wall_case_pass(wall_index, load_case, m_wall[wall_index].capacity);
}

void CveskplotDoc::wall_case_pass(int wall_index, int load_case, double capacity) {
    if (!m_wall.holds(wall_index)) return;
    wall_data& w = m_wall[wall_index];
    if (!in_range(w.force, load_case)) return;  // every view has as many cases
    if (sets_direction_ratios(case_name_or_empty(*this, load_case))) {
        // A wall without capacity has ratio 0.
        w.ratio[load_case] = capacity == 0 ? 0.0 : clamped_ratio(w.force[load_case], capacity);
    }
    const double v = 0.5 * w.force[load_case];
    if (v == 0) return;
    int corner[4];
    for (int c = 0; c < 4; ++c) corner[c] = find_node(w.corner[c]);
    const bool rises = coordinate_at(*this, corner[2], 3) > coordinate_at(*this, corner[0], 3);
    auto add_corners = [&](int axis, double value) {
        for (int c = 0; c < 4; ++c) {
            const bool lower_edge = c < 2;
            add_node_term(*this, corner[c], lower_edge == rises, axis, formula_label::wall, value,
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
    upper.resultant[load_case] = r > 0.1 ? r : 0.0;
    upper.x[load_case] = upper.y[load_case] = 0;
    lower.resultant[load_case] = lower.x[load_case] = lower.y[load_case] = 0;
    if (reaction.component[2] < 0) node.uplift[load_case] = std::fabs(reaction.component[2]);
    list_of_case(m_reaction_terms, load_case).push_back({index, r1, r2});
}

bool model_tables::combines_resultants(int load_case) const {
    return load_case >= 1 && load_case <= m_case_count && in_range(m_case_name, load_case) &&
           !joint_check_skips_case(m_case_name[load_case]);
}

void model_tables::alloc_node_cases(int entries) {
    alloc_case_block(m_node, m_node.count(), entries, m_node_cases);
    m_formula_terms.assign(std::max(entries, 0), {});
    m_reaction_terms.assign(std::max(entries, 0), {});
    m_sums_combined = false;
}

namespace {

// The texts of a node's sums with the running values of their terms, as the passes had them.
struct node_formula_state {
    node_formula_texts texts;
    double sums[8] = {};  // by formula_sum
};

std::string& text_of(node_formula_texts& texts, formula_sum sum) {
    switch (sum) {
    case formula_sum::upper_x: return texts.upper_force.x;
    case formula_sum::upper_y: return texts.upper_force.y;
    case formula_sum::lower_x: return texts.lower_force.x;
    case formula_sum::lower_y: return texts.lower_force.y;
    case formula_sum::foot_x: return texts.column_foot_shear.x;
    case formula_sum::foot_y: return texts.column_foot_shear.y;
    case formula_sum::head_x: return texts.column_head_shear.x;
    case formula_sum::head_y: break;
    }
    return texts.column_head_shear.y;
}

// What combine_xy_values does to the texts, with the values before it.
void combine_texts(node_formula_state& state) {
    auto sum = [&](formula_sum which) -> double& { return state.sums[int(which)]; };
    node_formula_texts& t = state.texts;
    add_abs_term(sum(formula_sum::upper_x), t.upper_force.x, t.column_foot_shear.x,
                 sum(formula_sum::foot_x));
    add_abs_term(sum(formula_sum::upper_y), t.upper_force.y, t.column_foot_shear.y,
                 sum(formula_sum::foot_y));
    set_resultant_text(t.upper_force, sum(formula_sum::upper_x), sum(formula_sum::upper_y));
    add_abs_term(sum(formula_sum::lower_x), t.lower_force.x, t.column_head_shear.x,
                 sum(formula_sum::head_x));
    add_abs_term(sum(formula_sum::lower_y), t.lower_force.y, t.column_head_shear.y,
                 sum(formula_sum::head_y));
    set_resultant_text(t.lower_force, sum(formula_sum::lower_x), sum(formula_sum::lower_y));
}

// What the reaction pass does to the texts.
void set_reaction_texts(node_formula_texts& t, const reaction_term& reaction) {
    const double r = std::sqrt(reaction.r1 * reaction.r1 + reaction.r2 * reaction.r2);
    t.upper_force = {};
    t.lower_force = {};
    if (r > 0.1) {
        t.upper_force.resultant = "r√(" + strprintf("%1.2f", reaction.r1) + "^2+" +
                                  strprintf("%1.2f", reaction.r2) + "^2)";
    }
}

// Replays the kept terms of a load case, in the load's order, into the states of the nodes
// `state_of` gives one for (nullptr: not wanted).
template <class StateOf>
void replay_formula_texts(const model_tables& model, int load_case, StateOf state_of) {
    if (load_case < 0) return;
    const auto k = static_cast<std::size_t>(load_case);
    if (k < model.m_formula_terms.size()) {
        for (const formula_term& term : model.m_formula_terms[k]) {
            node_formula_state* state = state_of(term.node);
            if (!state) continue;
            append_formula_term(&state->sums[int(term.sum)], &text_of(state->texts, term.sum),
                                formula_label_text(term.label), term.value);
        }
    }
    if (model.m_sums_combined && model.combines_resultants(load_case)) {
        for (int i = 1; i <= model.m_node.count(); ++i) {
            if (node_formula_state* state = state_of(i)) combine_texts(*state);
        }
    }
    if (k < model.m_reaction_terms.size()) {
        for (const reaction_term& reaction : model.m_reaction_terms[k]) {
            if (node_formula_state* state = state_of(reaction.node))
                set_reaction_texts(state->texts, reaction);
        }
    }
}

}  // namespace

node_formula_texts model_tables::formula_texts(int node_index, int load_case) const {
    node_formula_state state;
    replay_formula_texts(*this, load_case,
                         [&](int node) { return node == node_index ? &state : nullptr; });
    return state.texts;
}

std::vector<node_formula_texts> model_tables::formula_texts(int load_case) const {
    std::vector<node_formula_state> states(m_node.entries().size());
    replay_formula_texts(*this, load_case, [&](int node) {
        return node >= 1 && static_cast<std::size_t>(node) < states.size() ? &states[node]
                                                                           : nullptr;
    });
    std::vector<node_formula_texts> texts;
    texts.reserve(states.size());
    for (auto& state : states) texts.push_back(std::move(state.texts));
    return texts;
}
