// Member properties: buckling restraints of the nodes, buckling lengths along runs of
// vertical members, and the query whether a brace ends at a node.
#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"

namespace {

bool is_vertical(const member_data& m) { return m.slope == 90.0; }

}  // namespace

std::unordered_map<int, std::vector<int>> model_tables::members_at_nodes(bool vertical_only) const {
    std::unordered_map<int, std::vector<int>> at;
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        if (vertical_only && !is_vertical(m)) continue;
        at[m.node_i].push_back(i);
        if (m.node_j != m.node_i) at[m.node_j].push_back(i);
    }
    return at;
}

// The flags are cleared first, so that a restraint height removed from "_fl.txt" no longer
// restrains its nodes once the pass runs again.
void CveskplotDoc::mark_restrained_nodes() {
    const int nodes = m_node.rows();
    const int heights = m_fl.rows();
    std::vector<bool> at_height(static_cast<std::size_t>(std::max(nodes, 0)) + 1, false);
    for (int n = 1; n <= nodes; ++n) {
        node_data& node = m_node[n];
        node.restrained[0] = node.restrained[1] = false;
        for (int row = 1; row <= heights; ++row) {
            if (node.coord[2] == m_fl[row].height) at_height[n] = true;
        }
        if (at_height[n]) node.restrained[0] = node.restrained[1] = true;
    }
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        if (m.symbol == "dg" || m.slope == 90.0) continue;
        if (!(m.slope <= 60.0 || m.slope >= 120.0)) continue;
        const bool direction_1 = m.plan_angle <= 60.0 || m.plan_angle >= 120.0;
        const bool direction_2 = m.plan_angle >= 30.0 && m.plan_angle <= 150.0;
        for (int number : {m.node_i, m.node_j}) {
            const int n = find_node(number);
            if (n == 0 || at_height[n]) continue;
            if (direction_1) m_node[n].restrained[0] = true;
            if (direction_2) m_node[n].restrained[1] = true;
        }
    }
}

void CveskplotDoc::calc_buckling_lengths() {
    const int members = m_member.rows();
    const auto at = members_at_nodes();
    int next_id[2] = {1, 1};
    for (int i = 1; i <= members; ++i)
        m_member[i].buckling_run[0] = m_member[i].buckling_run[1] = 0;

    auto restrained = [&](int number, int d) {
        const int n = find_node(number);
        return n != 0 && m_node[n].restrained[d];
    };
    // The first vertical member without a run id of d that ends at the node; 0 when none.
    auto next_in_run = [&](int number, int d) {
        const auto found = at.find(number);
        if (found == at.end()) return 0;
        for (int j : found->second) {
            if (is_vertical(m_member[j]) && m_member[j].buckling_run[d] == 0) return j;
        }
        return 0;
    };
    for (int i = 1; i <= members; ++i) {
        for (int d = 0; d < 2; ++d) {
            member_data& start = m_member[i];
            if (!is_vertical(start) || start.buckling_run[d] != 0) continue;
            const int id = next_id[d]++;
            start.buckling_run[d] = id;
            for (int node : {start.node_i, start.node_j}) {
                while (!restrained(node, d)) {
                    const int j = next_in_run(node, d);
                    if (j == 0) break;
                    m_member[j].buckling_run[d] = id;
                    node = m_member[j].node_i == node ? m_member[j].node_j : m_member[j].node_i;
                }
            }
        }
    }

    for (int d = 0; d < 2; ++d) {
        std::vector<double> run_length(static_cast<std::size_t>(next_id[d]), 0.0);
        for (int i = 1; i <= members; ++i) {
            if (m_member[i].buckling_run[d] != 0)
                run_length[m_member[i].buckling_run[d]] += m_member[i].length;
        }
        for (int i = 1; i <= members; ++i) {
            member_data& m = m_member[i];
            m.buckling_length[d] =
                m.buckling_run[d] != 0 ? run_length[m.buckling_run[d]] : m.length;
        }
    }

    // "_lk.txt": its third field is direction 1, its second direction 2.
    std::unordered_map<int, std::vector<int>> by_number;
    for (int i = 1; i <= members; ++i) by_number[m_member[i].number].push_back(i);
    for (int row : m_lk.indices()) {
        const property_row& lk = m_lk[row];
        const auto found = by_number.find(lk.key);
        if (found == by_number.end()) continue;
        for (int i : found->second) {
            if (lk.length[1] != 0.0) m_member[i].buckling_length[0] = lk.length[1];
            if (lk.length[0] != 0.0) m_member[i].buckling_length[1] = lk.length[0];
        }
    }
}

bool model_tables::has_brace_at_node(int node_number) const {
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        if (m.node_i != node_number && m.node_j != node_number) continue;
        if (starts_with_any(m.symbol, {"br", "mr", "gr", "mhr"})) return true;
    }
    return false;
}
