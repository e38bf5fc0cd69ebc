// The joint design values that no reader fills, derived from the member end forces in the
// one place the joint rules read them from:
// - axial_part per load case: at end i a negative axial force is tension, at end j a
//   positive one; the tension part is its magnitude, the compression part the magnitude of
//   the opposite sign (0 otherwise), kN;
// - long_tension: the tension parts of load case 1, unfactored;
// - anchor_force, end_tension, end_compression, end_shear: per end the largest tension,
//   compression and shear (larger of |Qy| and |Qz|) over the cases the joint check examines,
//   each times the joint check's case factor (1/0.55 case 1, 1.25 case 2, else 1).
// Runs after the member forces of every load case are read.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "rules/joint_check.h"

namespace {

void fill_axial_parts(member_data& m, int cases) {
    for (int v = 1; v <= cases; ++v) {
        const double n_i = case_value(m.case_force[force_n_i], v);
        const double n_j = case_value(m.case_force[force_n_j], v);
        m.axial_part[0][v] = n_i > 0.0 ? n_i : 0.0;   // compression i
        m.axial_part[1][v] = n_j < 0.0 ? -n_j : 0.0;  // compression j
        m.axial_part[2][v] = n_i < 0.0 ? -n_i : 0.0;  // tension i
        m.axial_part[3][v] = n_j > 0.0 ? n_j : 0.0;   // tension j
    }
}

void fill_end_maxima(member_data& m, const std::vector<bool>& skipped, int cases) {
    for (int end = 0; end < 2; ++end) {
        const int shear_y = end == 0 ? force_qy_i : force_qy_j;
        const int shear_z = end == 0 ? force_qz_i : force_qz_j;
        double tension = 0.0, compression = 0.0, shear = 0.0;
        for (int v = 1; v <= cases; ++v) {
            if (skipped[v]) continue;
            const double f = joint_case_factor(v);
            tension = std::max(tension, m.axial_part[2 + end][v] * f);
            compression = std::max(compression, m.axial_part[end][v] * f);
            shear = std::max(shear, std::max(std::fabs(case_value(m.case_force[shear_y], v)),
                                             std::fabs(case_value(m.case_force[shear_z], v))) *
                                        f);
        }
        m.long_tension[end] = cases >= 1 ? m.axial_part[2 + end][1] : 0.0;
        m.anchor_force[end] = tension;
        m.end_tension[end] = tension;
        m.end_compression[end] = compression;
        m.end_shear[end] = shear;
    }
}

}  // namespace

void CveskplotDoc::fill_joint_design_values() {
    const int members = m_member.rows();
    const int named_cases = std::min(m_case_count, static_cast<int>(m_case_name.size()) - 1);
    // whether the joint check skips a case, judged once per pass from its name
    std::vector<bool> skipped(static_cast<std::size_t>(std::max(named_cases, 0)) + 1, false);
    for (int v = 1; v <= named_cases; ++v) skipped[v] = joint_check_skips_case(m_case_name[v]);
    for (int index = 1; index <= members; ++index) {
        member_data& m = m_member[index];
        int cases = named_cases;
        for (const case_values& part : m.axial_part) {
            cases = std::min(cases, static_cast<int>(part.size()) - 1);
        }
        if (cases < 0) cases = 0;
        fill_axial_parts(m, cases);
        fill_end_maxima(m, skipped, cases);
    }
}
