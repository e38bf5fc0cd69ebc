// The design forces of the member stress check, the one place they are derived from the
// member end forces read from the results:
// - per load case k: Nt and Nc the larger tension and compression part of the two ends
//   (member_data::axial_part, refreshed here by fill_joint_design_values); Qz and Qy the
//   larger end magnitude; My and Mz the largest magnitude at end i, end j and the centre;
// - entry 0, the short-term entry: per force the largest value over the load cases 2 and
//   above that the stress check does not skip, its case in member_data::design_case (the
//   first such case on ties, and 0 when there is none).
// Run at the start of every member property pass.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/document.h"
#include "rules/stress_check.h"

namespace {

double value_at(const case_values& values, int k) {
    return k >= 0 && k < static_cast<int>(values.size()) ? values[k] : 0.0;
}

double largest_magnitude(const member_data& m, std::initializer_list<int> forces, int k) {
    double largest = 0.0;
    for (int f : forces) largest = std::max(largest, std::fabs(value_at(m.case_force[f], k)));
    return largest;
}

void fill_case(member_data& m, int k) {
    m.design_force[0][k] = std::max(value_at(m.axial_part[2], k), value_at(m.axial_part[3], k));
    m.design_force[1][k] = std::max(value_at(m.axial_part[0], k), value_at(m.axial_part[1], k));
    m.design_force[2][k] = largest_magnitude(m, {force_qz_i, force_qz_j}, k);
    m.design_force[3][k] = largest_magnitude(m, {force_qy_i, force_qy_j}, k);
    m.design_force[4][k] = largest_magnitude(m, {force_my_i, force_my_j, force_my_c}, k);
    m.design_force[5][k] = largest_magnitude(m, {force_mz_i, force_mz_j, force_mz_c}, k);
}

}  // namespace

void CveskplotDoc::fill_stress_design_forces() {
    fill_joint_design_values();
    const int members = std::min<int>(m_member_count, static_cast<int>(m_member.size()) - 1);
    const int named_cases = std::min<int>(m_case_count, static_cast<int>(m_case_name.size()) - 1);
    for (int index = 1; index <= members; ++index) {
        member_data& m = m_member[index];
        int cases = named_cases;
        for (const case_values& values : m.design_force) {
            cases = std::min(cases, static_cast<int>(values.size()) - 1);
        }
        if (cases < 0) continue;
        for (int k = 1; k <= cases; ++k) fill_case(m, k);
        for (int f = 0; f < 6; ++f) {
            double largest = 0.0;
            int governing = 0;
            for (int k = 2; k <= cases; ++k) {
                if (stress_check_skips_case(m_case_name[k])) continue;
                if (governing == 0 || m.design_force[f][k] > largest) {
                    largest = m.design_force[f][k];
                    governing = k;
                }
            }
            m.design_force[f][0] = largest;
            m.design_case[f] = governing;
        }
    }
}
