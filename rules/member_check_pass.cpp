// The member check pass: the design forces, the buckling restraints and lengths, then the
// section values and strengths of every member and its stress check per load case.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "rules/stress_check.h"

void CveskplotDoc::recalc_members() {
    fill_stress_design_forces();
    mark_restrained_nodes();
    calc_buckling_lengths();
    const int members = m_member.rows();
    // the case names run 0..count + 1 (entry 0 the short-term one): no 1-based table
    const int cases = std::min<int>(m_case_count, static_cast<int>(m_case_name.size()) - 1);
    const std::vector<bool> skipped = stress_skipped_cases(m_case_name, cases);
    for (int index = 1; index <= members; ++index) {
        member_data& m = m_member[index];
        std::fill(std::begin(m.max_combined_long), std::end(m.max_combined_long), 0.0);
        std::fill(std::begin(m.max_combined_short), std::end(m.max_combined_short), 0.0);
        // A member whose symbol names no section gets an empty section: any force on it
        // then gives the largest ratio.
        const int s = find_section(m.symbol);
        const section_data none;
        const section_data& section = s != 0 ? m_section[s] : none;
        std::copy(std::begin(section.value), std::end(section.value), m.section_values);
        m.set_section_properties(section.material, m_char_design, section.depth(), section.width());

        for (int row = m_material.rows(); row >= 1; --row) {
            if (m_material[row].key != m.material) continue;
            std::copy(std::begin(m_material[row].strength), std::end(m_material[row].strength),
                      m.strength);
            break;
        }
        if (starts_with_any(m.symbol, {"dodai", "dc", "dg"})) continue;
        for (int k = 0; k <= cases; ++k) {
            if (k > 0 && skipped[k]) continue;
            m.check_load_case(k);
        }
    }
}
