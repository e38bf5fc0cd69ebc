// The design forces of the member stress check, the one place they are derived from the
// member end forces read from the results:
// - per load case k: Nt and Nc the larger tension and compression part of the two ends
//   (member_data::axial_part, refreshed here by fill_joint_design_values); Qz and Qy the
//   larger end magnitude; My and Mz the largest magnitude at end i, end j and the centre;
// - entry 0, the short-term entry: per force the largest value over the load cases 2 and
//   above that the stress check does not skip, each converted to the short-term allowable
//   stresses (case 2, medium-term, times 1.25 = (2/3)/(1.6/3)), its case in
//   member_data::design_case (the first such case on ties, and 0 when there is none).
// The envelopes of the trusses (axial entry 0) and the walls (axial force and shear) follow
// the same rule: the converted force of largest magnitude, its sign kept.
// Run at the start of every member property pass.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "rules/stress_check.h"

namespace {

double largest_magnitude(const member_data& m, std::initializer_list<int> forces, int k) {
    double largest = 0.0;
    for (int f : forces) largest = std::max(largest, std::fabs(case_value(m.case_force[f], k)));
    return largest;
}

void fill_case(member_data& m, int k) {
    m.design_force[0][k] = std::max(case_value(m.axial_part[2], k), case_value(m.axial_part[3], k));
    m.design_force[1][k] = std::max(case_value(m.axial_part[0], k), case_value(m.axial_part[1], k));
    m.design_force[2][k] = largest_magnitude(m, {force_qz_i, force_qz_j}, k);
    m.design_force[3][k] = largest_magnitude(m, {force_qy_i, force_qy_j}, k);
    m.design_force[4][k] = largest_magnitude(m, {force_my_i, force_my_j, force_my_c}, k);
    m.design_force[5][k] = largest_magnitude(m, {force_mz_i, force_mz_j, force_mz_c}, k);
}

// Short-term value of a force of load case k.
double short_term_value(double value, int k) { return value * stress_case_factor(k); }

struct envelope_value {
    double value = 0.0;
    int load_case = 0;
};

// The converted value of largest magnitude over the cases 2..cases the stress check does
// not skip, its sign kept; the first such case on ties.
envelope_value short_term_envelope(const std::vector<bool>& skipped, const case_values& values,
                                   int cases) {
    envelope_value envelope;
    for (int k = 2; k <= cases; ++k) {
        if (skipped[k]) continue;
        const double value = short_term_value(case_value(values, k), k);
        if (envelope.load_case == 0 || std::fabs(value) > std::fabs(envelope.value))
            envelope = {value, k};
    }
    return envelope;
}

void fill_truss_envelopes(CveskplotDoc& doc, const std::vector<bool>& skipped, int cases) {
    for (int index : doc.m_truss.indices()) {
        truss_data& t = doc.m_truss[index];
        if (t.axial.empty()) continue;
        const envelope_value axial = short_term_envelope(skipped, t.axial, cases);
        t.axial[0] = axial.value;
        t.envelope_case = axial.load_case;
    }
}

void fill_wall_envelopes(CveskplotDoc& doc, const std::vector<bool>& skipped, int cases) {
    for (int index : doc.m_wall.indices()) {
        wall_data& w = doc.m_wall[index];
        const envelope_value axial = short_term_envelope(skipped, w.case_axial, cases);
        const envelope_value shear = short_term_envelope(skipped, w.force, cases);
        w.envelope[0] = axial.value;
        w.envelope_case[0] = axial.load_case;
        w.envelope[1] = shear.value;
        w.envelope_case[1] = shear.load_case;
    }
}

}  // namespace

void CveskplotDoc::fill_stress_design_forces() {
    fill_joint_design_values();
    const int members = m_member.rows();
    const int named_cases = std::min<int>(m_case_count, static_cast<int>(m_case_name.size()) - 1);
    const std::vector<bool> skipped = stress_skipped_cases(m_case_name, named_cases);
    for (int index = 1; index <= members; ++index) {
        member_data& m = m_member[index];
        int cases = named_cases;
        for (const case_values& values : m.design_force) {
            cases = std::min(cases, static_cast<int>(values.size()) - 1);
        }
        if (cases < 0) continue;
        for (int k = 1; k <= cases; ++k) fill_case(m, k);
        for (int f = 0; f < 6; ++f) {
            const envelope_value largest = short_term_envelope(skipped, m.design_force[f], cases);
            m.design_force[f][0] = largest.value;
            m.design_case[f] = largest.load_case;
        }
    }
    fill_truss_envelopes(*this, skipped, std::max(named_cases, 0));
    fill_wall_envelopes(*this, skipped, std::max(named_cases, 0));
}
