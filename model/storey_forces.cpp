// Storey forces and node sizes: the formula-term accumulator of the result passes, the
// storey marks, column heights and eccentric-case forces of the eccentricity report, and
// the member sizes gathered at every node for the anchor data and the DXF drawings.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

bool add_formula_value(double* sum, double value) {
    if (std::fabs(value) < 0.1) return false;
    *sum += value;
    return true;
}

void append_formula_term(double* sum, std::string* formula, const std::string& suffix,
                         double value) {
    if (!add_formula_value(sum, value)) return;
    if (!formula->empty() && value >= 0) *formula += "+";
    *formula += strprintf("%1.2f", value);
    *formula += suffix;
}

namespace {

bool equal(double a, double b) { return nearly_equal(a, b, 0.01); }

// Case force of a member, 0 for a case the member has no entry for.
double force(const member_data& m, int value, int load_case) {
    return in_range(m.case_force[value], load_case) ? m.case_force[value][load_case] : 0.0;
}

// The reaction list of a case: entries 1..count of its calculation group.
int reaction_count(const CveskplotDoc& doc, int load_case) {
    if (!in_range(doc.m_reaction, load_case) || !in_range(doc.m_case_group, load_case)) return 0;
    const int group = doc.m_case_group[load_case];
    if (!in_range(doc.m_support, group)) return 0;
    return rows_held(doc.m_reaction[load_case], doc.m_support[group].count());
}

// The three codes of an end (0 end i, 1 end j) are one of the support-like patterns.
bool free_end_codes(const member_data& m, int end) {
    const int* c = m.end_code + 3 * end;
    return (c[0] == 0 && c[1] == 0 && c[2] == 0) || (c[0] == 0 && c[1] == 1 && c[2] == 0) ||
           (c[0] == 1 && c[1] == 1 && c[2] == 0);
}

}  // namespace

// ---- storey forces -------------------------------------------------------------------

namespace {

void mark_storeys(CveskplotDoc& doc, int storeys, const double level[4]) {
    for (int k = 1; k <= doc.m_case_count; ++k) {
        const std::string& name = in_range(doc.m_case_name, k) ? doc.m_case_name[k] : "";
        if (!is_long_term_case(name) && !is_eccentric_x_case(name) && !is_eccentric_y_case(name))
            continue;
        const int count = reaction_count(doc, k);
        for (int r = 1; r <= count; ++r) {
            const int index = doc.find_node(doc.m_reaction[k][r].node);
            if (index != 0) doc.m_node[index].storey_mark = 1;
        }
    }
    const int members = doc.m_member.rows();
    for (int storey = 2; storey <= storeys; ++storey) {
        const double at = level[storey];
        for (int i = 1; i <= members; ++i) {
            const member_data& m = doc.m_member[i];
            const double zi = doc.node_coordinate(3, m.node_i);
            const double zj = doc.node_coordinate(3, m.node_j);
            if (equal(zi, zj)) continue;
            if (at < std::min(zi, zj) - 0.01 || at > std::max(zi, zj) - 0.01) continue;
            const int number = std::fabs(zi - at) < std::fabs(zj - at) ? m.node_i : m.node_j;
            const int index = doc.find_node(number);
            if (index != 0 && doc.m_node[index].storey_mark != 1) {
                doc.m_node[index].storey_mark = storey;
            }
        }
    }
}

// Walks up the vertical members from every marked node to the next storey's mark.
void find_column_heights(CveskplotDoc& doc, int storeys) {
    const int nodes = doc.m_node.rows();
    const int members = doc.m_member.rows();
    // The vertical members at each node number, in member order: each step looks only there.
    const auto vertical_at = doc.members_at_nodes(true);
    for (int storey = 1; storey <= storeys; ++storey) {
        for (int n = 1; n <= nodes; ++n) {
            if (doc.m_node[n].storey_mark != storey) continue;
            int p = doc.m_node[n].number;
            double height = doc.m_node[n].coord[2];
            double total = 0;
            // Each step climbs a member; a model of repeated nodes cannot make it loop forever.
            for (int step = 0; step <= members; ++step) {
                const int at = doc.find_node(p);
                if (at != 0 && doc.m_node[at].storey_mark > storey) break;
                int next = 0;
                const auto at_p = vertical_at.find(p);
                if (at_p != vertical_at.end()) {
                    for (int i : at_p->second) {
                        const member_data& m = doc.m_member[i];
                        if ((m.node_i == p && doc.node_coordinate(3, m.node_j) > height) ||
                            (m.node_j == p && doc.node_coordinate(3, m.node_i) > height)) {
                            next = i;
                            break;
                        }
                    }
                }
                if (next == 0) break;
                const member_data& m = doc.m_member[next];
                total += m.length;
                height = doc.node_coordinate(3, p);
                p = m.node_i == p ? m.node_j : m.node_i;
            }
            doc.m_node[n].top_node = p;
            doc.m_node[n].chain_length = total;
        }
    }
}

struct storey_cases {
    int long_term = 0, ecc_x = 0, ecc_y = 0;
};

storey_cases find_storey_cases(const CveskplotDoc& doc) {
    storey_cases cases;
    for (int k = 1; k <= doc.m_case_count && in_range(doc.m_case_name, k); ++k) {
        const std::string& name = doc.m_case_name[k];
        if (is_exact_long_term_case(name)) cases.long_term = k;
        if (is_eccentric_x_case(name)) cases.ecc_x = k;
        if (is_eccentric_y_case(name)) cases.ecc_y = k;
    }
    return cases;
}

void add_member_forces(CveskplotDoc& doc, const storey_cases& cases) {
    for (int i : doc.m_member.indices()) {
        const member_data& m = doc.m_member[i];
        const double xi = doc.node_coordinate(1, m.node_i), xj = doc.node_coordinate(1, m.node_j);
        const double yi = doc.node_coordinate(2, m.node_i), yj = doc.node_coordinate(2, m.node_j);
        const double zi = doc.node_coordinate(3, m.node_i), zj = doc.node_coordinate(3, m.node_j);
        if (equal(zi, zj)) continue;
        const double plan = std::sqrt((xi - xj) * (xi - xj) + (yi - yj) * (yi - yj));
        const double rise = std::fabs(zi - zj);
        const double f =
            nearly_equal(plan, 0, 0.01) ? 90 : std::atan2(rise, plan) / degrees_to_radians;
        const bool lower_i = zj > zi;
        const double dx = lower_i ? xi - xj : xj - xi;
        const double dy = lower_i ? yi - yj : yj - yi;
        const double w =
            lower_i ? force(m, force_n_i, cases.long_term) : -force(m, force_n_j, cases.long_term);
        const bool vertical = nearly_equal(f, 90, 0.01);
        double u = 0, v = 0;
        if (vertical && doc.m_ecc_method == 1) {
            u = lower_i ? -force(m, force_qy_i, cases.ecc_x) : force(m, force_qy_j, cases.ecc_x);
            v = lower_i ? -force(m, force_qz_i, cases.ecc_y) : -force(m, force_qz_j, cases.ecc_y);
        } else if (!vertical) {
            u = lower_i ? force(m, force_n_i, cases.ecc_x) : -force(m, force_n_j, cases.ecc_x);
            v = lower_i ? force(m, force_n_i, cases.ecc_y) : -force(m, force_n_j, cases.ecc_y);
        }
        const int index = doc.find_node(lower_i ? m.node_i : m.node_j);
        if (index == 0) continue;
        node_data& node = doc.m_node[index];
        const double sine = std::sin(f * degrees_to_radians);
        node.long_load += sine * w;
        if (vertical) {
            node.ecc_force_x += u;
            node.ecc_force_y += v;
        } else {
            node.ecc_force_x += sine / rise * dx * u;
            node.ecc_force_y += sine / rise * dy * v;
        }
    }
}

void add_wall_forces(CveskplotDoc& doc, const storey_cases& cases) {
    for (int i : doc.m_wall.indices()) {
        const wall_data& wall = doc.m_wall[i];
        double x[4], y[4], z[4];
        for (int c = 0; c < 4; ++c) {
            x[c] = doc.node_coordinate(1, wall.corner[c]);
            y[c] = doc.node_coordinate(2, wall.corner[c]);
            z[c] = doc.node_coordinate(3, wall.corner[c]);
        }
        if (equal(z[0], z[2])) continue;
        const double length =
            std::sqrt((x[0] - x[1]) * (x[0] - x[1]) + (y[0] - y[1]) * (y[0] - y[1]));
        if (length == 0) continue;  // a wall without plan length carries no horizontal share
        auto wall_force = [&](int k) { return in_range(wall.force, k) ? wall.force[k] : 0.0; };
        const double fx = std::fabs(x[0] - x[1]) / length * wall_force(cases.ecc_x) * 0.5;
        const double fy = std::fabs(y[0] - y[1]) / length * wall_force(cases.ecc_y) * 0.5;
        const bool lower_first = z[2] > z[0];
        for (int c : {lower_first ? 0 : 2, lower_first ? 1 : 3}) {
            const int index = doc.find_node(wall.corner[c]);
            if (index == 0) continue;
            doc.m_node[index].ecc_force_x += fx;
            doc.m_node[index].ecc_force_y += fy;
        }
    }
}

bool is_member_end(const CveskplotDoc& doc, int number) {
    for (int i : doc.m_member.indices()) {
        if (doc.m_member[i].node_i == number || doc.m_member[i].node_j == number) return true;
    }
    return false;
}

// Supported nodes take their reactions instead of the member sums.
void take_support_reactions(CveskplotDoc& doc, const storey_cases& cases) {
    const int order[3] = {cases.long_term, cases.ecc_x, cases.ecc_y};
    for (int which = 0; which < 3; ++which) {
        const int k = order[which];
        const int count = reaction_count(doc, k);
        for (int r = 1; r <= count; ++r) {
            const reaction_data& reaction = doc.m_reaction[k][r];
            const int index = doc.find_node(reaction.node);
            if (index == 0 || !is_member_end(doc, reaction.node)) continue;
            node_data& node = doc.m_node[index];
            if (which == 0) node.long_load = reaction.component[2];
            if (which == 1) node.ecc_force_x = -reaction.component[0];
            if (which == 2) node.ecc_force_y = -reaction.component[1];
        }
    }
}

}  // namespace

int CveskplotDoc::storey_count() const {
    return 1 + (m_drift_height[1] != 0 ? 1 : 0) + (m_drift_height[2] != 0 ? 1 : 0);
}

void CveskplotDoc::calc_storey_forces() {
    const int storeys = storey_count();
    const double level[4] = {0, 0, m_drift_height[1], m_drift_height[2]};
    for (auto& node : m_node.entries()) node.ecc_force_x = node.ecc_force_y = node.long_load = 0;
    mark_storeys(*this, storeys, level);
    find_column_heights(*this, storeys);
    const storey_cases cases = find_storey_cases(*this);
    if (cases.long_term == 0 || cases.ecc_x == 0 || cases.ecc_y == 0) return;
    add_member_forces(*this, cases);
    add_wall_forces(*this, cases);
    take_support_reactions(*this, cases);
}

// ---- node sizes ----------------------------------------------------------------------

namespace {

bool skipped_for_sizes(const std::string& symbol) {
    return starts_with_any(symbol, {"dodai", "dg", "dc", "br", "mr", "mhr", "sbr", "mhbr", "mbr",
                                    "gr", "sr", "sb", "yb", "sa"});
}

// Updates one governing beam: a rigid end (third code 0) always wins, a released one only
// while no rigid end was taken.
void update_beam(double& width, double& depth, int& state, double b, double e, int third_code) {
    if (third_code == 0) {
        if (e > depth) {
            width = b;
            depth = e;
        }
        state = 1;
    } else if (state != 1) {
        if (e > depth) {
            width = b;
            depth = e;
        }
        state = 2;
    }
}

struct member_end_sizes {
    double b = 0, d = 0;
    int shape = 0;
};

// One member end (0 end i, 1 end j) at a node: the governing beams along X and Y and the column.
void add_node_sizes(const CveskplotDoc& doc, node_data& node, const member_data& m, int end,
                    const member_end_sizes& sizes) {
    const double b = sizes.b, d = sizes.d;
    const bool plain_depth = starts_with_any(m.symbol, {"ht", "t", "mht"});
    const double e = plain_depth ? d : d / std::cos(m.slope * degrees_to_radians);
    const int* c = m.end_code + 3 * end;
    if (m.plan_angle == 0 && m.slope != 90) {
        update_beam(node.x_beam_width, node.x_beam_depth, node.x_beam_state, b, e, c[2]);
    }
    if (m.plan_angle == 90 && m.slope != 90) {
        update_beam(node.y_beam_width, node.y_beam_depth, node.y_beam_state, b, e, c[2]);
    }
    if (nearly_equal(m.slope, 90, 0.1)) {
        if (node.x_beam_width == 0) node.x_beam_width = d;
        if (node.y_beam_width == 0) node.y_beam_width = b;
        const double z_here = doc.node_coordinate(3, end == 0 ? m.node_i : m.node_j);
        const double z_there = doc.node_coordinate(3, end == 0 ? m.node_j : m.node_i);
        const bool column = contains(m.symbol, "c");
        if ((z_here > z_there || z_here <= 0) && column) {
            node.column_ends_here = true;
            node.top_column_width = b;
            node.top_column_depth = d;
            node.top_column_shape = sizes.shape;
        }
        if (z_here < z_there && column) node.column_starts_here = true;
        const bool fixed = (c[0] == 0 && c[1] == 0 && c[2] == 0) || z_here == 0;
        if (fixed || node.column_state != 1) {
            if (b > node.column_width && d > node.column_depth) {
                node.column_width = b;
                node.column_depth = d;
            }
            node.column_state = fixed ? 1 : 2;
        }
    }
    // On two crossing angled member-file sheets a member runs along the sheet its ends share.
    if (node.path_name[0].empty() || node.path_name[1].empty() || m.slope == 90) return;
    const int a = doc.find_node(m.node_i), z = doc.find_node(m.node_j);
    if (a == 0 || z == 0) return;
    if (doc.m_node[a].path_name[1] == doc.m_node[z].path_name[1]) {
        update_beam(node.x_beam_width, node.x_beam_depth, node.x_beam_state, b, e, c[2]);
    }
    if (doc.m_node[a].path_name[0] == doc.m_node[z].path_name[0]) {
        update_beam(node.y_beam_width, node.y_beam_depth, node.y_beam_state, b, e, c[2]);
    }
}

}  // namespace

// Node sizes are gathered member by member in member order, end i before end j, which is the
// order in which every node meets its members.
void CveskplotDoc::collect_node_sizes() {
    const int nodes = m_node.rows();
    const int members = m_member.rows();
    std::unordered_map<int, std::vector<int>> records_of_number;
    for (int p = 1; p <= nodes; ++p) records_of_number[m_node[p].number].push_back(p);
    for (int i = 1; i <= members; ++i) {
        const member_data& m = m_member[i];
        if (skipped_for_sizes(m.symbol)) continue;
        const int section = find_section(m.symbol);
        const member_end_sizes sizes{section ? m_section[section].dim[0] : 0.0,
                                     section ? m_section[section].dim[1] : 0.0,
                                     section ? m_section[section].shape : 0};
        for (int end = 0; end < 2; ++end) {
            const auto found = records_of_number.find(end == 0 ? m.node_i : m.node_j);
            if (found == records_of_number.end()) continue;
            for (int p : found->second) add_node_sizes(*this, m_node[p], m, end, sizes);
        }
    }
}

void model_tables::collect_trim_sizes() {
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        const double b = m.section_width, h = m.section_depth;
        for (int end = 0; end < 2; ++end) {
            const int number = end == 0 ? m.node_i : m.node_j;
            const int index = find_node(number);
            if (index == 0) continue;
            double* trim = m_node[index].trim_size;
            auto raise = [&](int slot, double value) { trim[slot] = std::max(trim[slot], value); };
            if (m.slope == 90) {
                raise(1, 1000 * h);
                raise(0, 1000 * b);
                continue;
            }
            if (!free_end_codes(m, end) && find_reaction(1, number) == 0) continue;
            raise(2, 1000 * h / std::cos(m.slope * degrees_to_radians));
            if (m.plan_angle == 0) {
                raise(3, m.slope_signed);
                raise(1, 1000 * b);
            }
            if (m.plan_angle == 90) {
                raise(4, m.slope_signed);
                raise(0, 1000 * b);
            }
        }
    }
}

// The DXF export's working sizes of every node are the trim sizes under their own names:
// width_x, width_y, beam_depth, beam_angle_x and beam_angle_y, each only ever raised.
void model_tables::collect_node_trim_sizes() {
    collect_trim_sizes();
    for (node_data& node : m_node.entries()) {
        node.width_x = std::max(node.width_x, node.trim_size[0]);
        node.width_y = std::max(node.width_y, node.trim_size[1]);
        node.beam_depth = std::max(node.beam_depth, node.trim_size[2]);
        node.beam_angle_x = std::max(node.beam_angle_x, node.trim_size[3]);
        node.beam_angle_y = std::max(node.beam_angle_y, node.trim_size[4]);
    }
}
