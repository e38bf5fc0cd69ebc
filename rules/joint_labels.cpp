// Joint labelling: the required anchor length, the member's class label and the class
// labels of both ends under long-term and short-term forces.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

struct ladder_step {
    const char* label;
    double bound;  // kN, inclusive
};

constexpr ladder_step column_steps[] = {
    {"(い)", 0.0},  {"(ろ)", 3.38}, {"(は)", 5.07},   {"(に)", 7.5},
    {"(ほ)", 8.5},  {"(へ)", 10.0}, {"(と)", 15.0},   {"(ち)", 20.0},
    {"(り)", 25.0}, {"(ぬ)", 30.0}, {"(り×2)", 50.0},
};
constexpr ladder_step girder_steps_0[] = {
    {"'(1)", 10.1}, {"'(2)", 15.9}, {"(ち)", 20.0},
    {"(り)", 25.0}, {"(ぬ)", 30.0}, {"(り×2)", 50.0},
};
constexpr ladder_step girder_steps_1[] = {
    {"'(3)", 10.1}, {"'(4)", 15.9}, {"(ち)", 20.0},
    {"(り)", 25.0}, {"(ぬ)", 30.0}, {"(り×2)", 50.0},
};
constexpr ladder_step member_girder_steps[] = {{"'(3)", 10.1}, {"'(4)", 15.9}};

// The first label whose bound the value does not exceed, among the first `count` steps;
// "out" beyond them.
template <std::size_t N>
std::string classify(const ladder_step (&steps)[N], double value, std::size_t count = N) {
    for (std::size_t k = 0; k < count && k < N; ++k) {
        if (value <= steps[k].bound) return steps[k].label;
    }
    return "out";
}

// A force divided by the reduction factor, or the force itself when the quotient is beyond
// the largest single class.
double reduced_force(double force, double factor, double limit) {
    const double quotient = force / factor;
    return quotient <= limit ? quotient : force;
}

bool is_sill_or_foundation(const std::string& symbol) {
    return starts_with(symbol, "dc") || starts_with(symbol, "dg");
}

// Factor of a case's tension in the short-term labels: the joint factors, and 1.25 for a
// seismic case.
double label_case_factor(int load_case, const std::string& name) {
    if (load_case == long_term_case || load_case == medium_term_case)
        return joint_case_factor(load_case);
    return is_seismic_case(name) ? 1.25 : 1.0;
}

// Required anchor length (mm) of a long-term tension: ceil(T / d), saturating above the int
// range; NaN and a length below the range give 0.
int required_anchor_length(double tension, double divisor) {
    const double length = std::ceil(tension / divisor);
    return fits_int(length) || length > 0 ? saturating_int(length) : 0;
}

}  // namespace

std::string CveskplotDoc::make_member_joint_label(int member_index) const {
    if (!m_member.holds(member_index)) return "";
    const member_data& m = m_member[member_index];
    const double tension = std::max(m.long_tension[0], m.long_tension[1]);
    if (is_sill_or_foundation(m.symbol)) return "";
    if (contains(m.symbol, "g")) {
        if (contains(m.symbol, "gr")) return "";
        return classify(member_girder_steps, reduced_force(tension, 0.8, 15.9));
    }
    if (contains(m.symbol, "c")) {
        // "(り×2)" is not offered for the member as a whole.
        return classify(column_steps, reduced_force(tension, 0.8, 30.0), 10);
    }
    return "";
}

std::string CveskplotDoc::make_end_joint_label(int member_index, int ladder, double force) const {
    if (!m_member.holds(member_index)) return "";
    const std::string& symbol = m_member[member_index].symbol;
    if (is_sill_or_foundation(symbol)) return "";
    if (contains(symbol, "g")) {
        if (contains(symbol, "gr")) return "";
        const double value = reduced_force(force, 0.8, 30.0);
        return ladder == 0 ? classify(girder_steps_0, value) : classify(girder_steps_1, value);
    }
    if (contains(symbol, "c")) return classify(column_steps, reduced_force(force, 0.9, 30.0));
    return "";
}

void CveskplotDoc::make_joint_labels() {
    const int count = m_member.rows();
    const int cases = std::min(m_case_count, static_cast<int>(m_case_name.size()) - 1);
    const double divisor = m_joint_kind == 1 ? 0.158 : 0.168;
    // per case, judged once from its name: whether it is eccentric, and its factor
    const std::size_t entries = static_cast<std::size_t>(std::max(cases, 0)) + 1;
    std::vector<bool> eccentric(entries, false);
    std::vector<double> case_factor(entries, 0.0);
    for (int v = 1; v <= cases; ++v) {
        eccentric[v] = names_eccentric_case(m_case_name[v]);
        case_factor[v] = label_case_factor(v, m_case_name[v]);
    }
    for (int index = 1; index <= count; ++index) {
        member_data& m = m_member[index];
        const int node_i = find_node(m.node_i);
        const int node_j = find_node(m.node_j);
        const double z_i = node_i > 0 ? m_node[node_i].coord[2] : 0.0;
        const double z_j = node_j > 0 ? m_node[node_j].coord[2] : 0.0;
        const bool column = contains(m.symbol, "c");

        m.required_length =
            required_anchor_length(std::max(m.long_tension[0], m.long_tension[1]), divisor);
        m.member_label = make_member_joint_label(index);

        // Short-term: the largest factored tension part, at the lower end of a column
        // also the node's uplift (0 for a node that is not in the model).
        double short_i = 0.0, short_j = 0.0;
        for (int v = 1; v <= cases; ++v) {
            if (eccentric[v]) continue;
            const double f = case_factor[v];
            double x_i = case_value(m.axial_part[2], v);
            double x_j = case_value(m.axial_part[3], v);
            if (z_j > z_i && column && node_i > 0)
                x_i = std::max(x_i, case_value(m_node[node_i].uplift, v));
            if (z_i > z_j && column && node_j > 0)
                x_j = std::max(x_j, case_value(m_node[node_j].uplift, v));
            short_i = std::max(short_i, x_i * f);
            short_j = std::max(short_j, x_j * f);
        }
        const double long_i = std::max(m.long_tension[0], m.nvalue_force);
        const double long_j = std::max(m.long_tension[1], m.nvalue_force);

        m.hardware_label[0] = make_end_joint_label(index, 1, long_i);
        m.hardware_label[2] = make_end_joint_label(index, 1, short_i);
        m.hardware_label[1] = make_end_joint_label(index, 0, long_j);
        m.hardware_label[3] = make_end_joint_label(index, 0, short_j);
        if (contains(m.symbol, "c") || contains(m.symbol, "C")) {
            m.hardware_label[1] = make_end_joint_label(index, 0, std::max(long_i, long_j));
            m.hardware_label[0] = m.hardware_label[1];
        }
    }
}
