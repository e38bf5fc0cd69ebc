// Model lookups: number or name to a 1-based array index (0 when nothing matches).
// Numbers and symbols are indexed once per load; every hit is checked against the record
// and a missing or stale index falls back to the linear search, so the first match wins.
#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"

namespace {

int found_in(const number_index& index, int number) { return index.find(number); }

int found_in(const std::unordered_map<std::string, int>& index, const std::string& symbol) {
    const auto hit = index.find(symbol);
    return hit == index.end() ? 0 : hit->second;
}

// Index 1..count of the first record whose key equals the wanted one, by the index when
// it is built; a hit is checked against the record, a stale index falls back to the search.
template <class Records, class Key, class Index, class KeyOf>
int first_match(const Records& records, const Index& index, const Key& wanted, KeyOf key_of) {
    if (!index.empty()) {
        const int i = found_in(index, wanted);
        if (i == 0) return 0;
        if (records.valid(i) && key_of(records[i]) == wanted) return i;
    }
    for (int i : records.indices()) {
        if (key_of(records[i]) == wanted) return i;
    }
    return 0;
}

template <class Records, class NumberOf>
void build_index(const Records& records, number_index& index, NumberOf number_of) {
    index.build(records, records.rows(), number_of);
}

void build_index(const one_based_table<section_data>& sections,
                 std::unordered_map<std::string, int>& index) {
    index.clear();
    for (int i : sections.indices()) index.emplace(sections[i].symbol, i);  // first one stays
}

}  // namespace

void model_tables::index_model() {
    build_index(m_node, m_node_index, [](const node_data& n) { return n.number; });
    build_index(m_member, m_member_index, [](const member_data& m) { return m.number; });
    build_index(m_truss, m_truss_index, [](const truss_data& t) { return t.number; });
    build_index(m_wall, m_wall_index, [](const wall_data& w) { return w.number; });
    build_index(m_section, m_section_index);
    build_index(m_material, m_material_index, [](const property_row& r) { return r.key; });
}

int model_tables::find_node(int number) const {
    return first_match(m_node, m_node_index, number, [](const node_data& n) { return n.number; });
}

int model_tables::find_member(int number) const {
    return first_match(m_member, m_member_index, number,
                       [](const member_data& m) { return m.number; });
}

int model_tables::find_member_indexed(int number) const {
    return m_member_index.empty() ? find_member(number) : m_member_index.find(number);
}

int model_tables::find_truss(int number) const {
    return first_match(m_truss, m_truss_index, number,
                       [](const truss_data& t) { return t.number; });
}

int model_tables::find_wall(int number) const {
    return first_match(m_wall, m_wall_index, number, [](const wall_data& w) { return w.number; });
}

int model_tables::find_section(const std::string& symbol) const {
    return first_match(m_section, m_section_index, symbol,
                       [](const section_data& s) -> const std::string& { return s.symbol; });
}

int model_tables::find_material(int number) const {
    return first_match(m_material, m_material_index, number,
                       [](const property_row& r) { return r.key; });
}

int model_tables::find_support_type(const std::string& name) const {
    if (name.empty()) return 0;
    const int last = m_support_type.rows();
    for (int i = last; i >= 1; --i) {
        if (m_support_type[i].name == name) return i;
    }
    return 0;
}

int model_tables::find_support(int group, int node_number) const {
    if (!in_range(m_support, group)) return 0;
    const auto& list = m_support[group];
    for (int i : list.indices()) {
        if (list[i].node == node_number) return i;
    }
    return 0;
}

int model_tables::find_reaction(int load_case, int node_number) const {
    if (load_case < 0 || load_case >= static_cast<int>(m_reaction.size()) ||
        load_case >= static_cast<int>(m_case_group.size())) {
        return 0;
    }
    const int group = m_case_group[load_case];
    if (!in_range(m_support, group)) return 0;
    const auto& list = m_reaction[load_case];
    for (int i : held_rows(list, m_support[group].count())) {
        if (list[i].node == node_number) return i;
    }
    return 0;
}

int model_tables::find_displacement(int load_case, int node_number) const {
    for (int i : m_node.indices()) {
        const auto& numbers = m_node[i].result_number;
        if (load_case >= 0 && load_case < static_cast<int>(numbers.size()) &&
            numbers[load_case] == node_number) {
            return i;
        }
    }
    return 0;
}

int model_tables::find_case(const std::string& line) const {
    const std::string head = line.substr(0, line.find(']'));
    const std::size_t open = head.find('[');
    if (open == std::string::npos) return 0;
    const std::size_t close = head.find('[', open + 1);
    const std::string name =
        head.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (open == 0 || name.empty()) return 0;
    for (int k : held_rows(m_case_name, m_case_count)) {
        if (m_case_name[k] == name) return k;
    }
    return 0;
}

double model_tables::node_coordinate(int axis, int node_number) const {
    if (axis < 1 || axis > 3) return 0.0;
    const int index = find_node(node_number);
    return index == 0 ? 0.0 : m_node[index].coord[axis - 1];
}

bool nearly_equal(double a, double b, double tolerance) {
    return a == b || (b > a - tolerance && b < a + tolerance);
}

bool model_tables::has_parallel_member(int member_index, int node_number) const {
    const int last = m_member.rows();
    if (member_index < 1 || member_index > last) return false;
    const member_data& given = m_member[member_index];
    for (int i = 1; i <= last; ++i) {
        if (i == member_index) continue;
        const member_data& other = m_member[i];
        if (other.node_i != node_number && other.node_j != node_number) continue;
        if (nearly_equal(given.plan_angle, other.plan_angle, 1.0) &&
            nearly_equal(given.slope, other.slope, 1.0)) {
            return true;
        }
    }
    return false;
}

namespace {

bool strictly_between(double value, double a, double b) {
    return (value > a && value < b) || (value > b && value < a);
}

}  // namespace

int model_tables::nodes_connected(int node_a, int node_b) const {
    auto at = [this](int axis, int node) { return node_coordinate(axis, node); };
    auto equal = [](double a, double b) { return nearly_equal(a, b, 0.001); };
    const double ax = at(1, node_a), ay = at(2, node_a), az = at(3, node_a);
    const double bx = at(1, node_b), by = at(2, node_b), bz = at(3, node_b);
    const bool same_x = equal(ax, bx), same_y = equal(ay, by);
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        if ((m.node_i == node_a && m.node_j == node_b) ||
            (m.node_i == node_b && m.node_j == node_a)) {
            return i;
        }
        if (m.node_i != node_a) continue;
        const double jx = at(1, m.node_j), jy = at(2, m.node_j), jz = at(3, m.node_j);
        if (same_x && same_y) {
            if (strictly_between(jz, az, bz)) return i;
        } else if (same_y) {
            if (equal(at(2, m.node_i), jy) && strictly_between(jx, ax, bx)) return i;
        } else if (same_x) {
            if (equal(at(1, m.node_i), jx) && strictly_between(jy, ay, by)) return i;
        }
    }
    return 0;
}

void model_tables::clear_node_sums() {
    for (auto& node : m_node.entries()) {
        node.x_beam_state = 0;
        node.y_beam_state = 0;
        node.column_state = 0;
        node.column_ends_here = false;
        node.column_starts_here = false;
    }
}

std::set<int> model_tables::long_term_supported_nodes() const {
    std::set<int> nodes;
    if (m_reaction.size() < 2 || m_case_group.size() < 2) return nodes;
    const int group = m_case_group[1];
    const int count = in_range(m_support, group) ? m_support[group].count() : 0;
    const auto& reactions = m_reaction[1];
    for (int r : held_rows(reactions, count)) nodes.insert(reactions[r].node);
    return nodes;
}
