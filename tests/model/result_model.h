// A hand-built model with load cases and results, for the result-pass, storey-force and
// sheet-geometry tests: the sheet model plus per-load-case arrays, element geometry and
// reaction lists of group 1.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "sheet_model.h"

struct result_model : sheet_model {
    // Gives every record its case arrays, every element its geometry and every case a
    // reaction list of `supports` entries in group 1.
    void prepare(int supports = 0) {
        const int entries = doc.m_case_count + 1;
        doc.alloc_node_cases(entries);
        for (auto& m : doc.m_member.entries()) m.alloc_case_arrays(entries);
        for (auto& t : doc.m_truss.entries()) t.alloc_case_arrays(entries);
        for (auto& w : doc.m_wall.entries()) w.alloc_case_arrays(entries);
        doc.index_model();
        for (int i = 1; i <= doc.m_member.count(); ++i) {
            member_data& m = doc.m_member[i];
            const double dx = doc.node_coordinate(1, m.node_i) - doc.node_coordinate(1, m.node_j);
            const double dy = doc.node_coordinate(2, m.node_i) - doc.node_coordinate(2, m.node_j);
            const double dz = doc.node_coordinate(3, m.node_i) - doc.node_coordinate(3, m.node_j);
            m.length = std::sqrt(dx * dx + dy * dy + dz * dz);
            doc.set_element_geometry(i, 1);
        }
        for (int i = 1; i <= doc.m_truss.count(); ++i) doc.set_element_geometry(i, 2);
        for (int i = 1; i <= doc.m_wall.count(); ++i) doc.set_element_geometry(i, 3);
        const std::vector<std::string> names = doc.m_case_name;
        doc.alloc_case_tables(doc.m_case_count + 1, supports + 1);
        doc.m_case_name = names;
        doc.m_group_count = 1;
        for (int k = 0; k <= doc.m_case_count; ++k) doc.m_case_group[k] = 1;
        doc.m_support.assign(2, one_based_table<support_data>());
        for (auto& group : doc.m_support) group.hold(supports);
        doc.m_support[1].set_count(supports);
    }

    node_data& node_record(int number) { return doc.m_node[doc.find_node(number)]; }
    node_formula_texts texts(int number, int load_case) const {
        return doc.formula_texts(doc.find_node(number), load_case);
    }
    member_data& member_record(int number) { return doc.m_member[doc.find_member(number)]; }

    // Stores reaction `index` of a case and runs its pass.
    void reaction(int load_case, int index, int node, double r1, double r2, double r3) {
        reaction_data& r = doc.m_reaction[load_case][index];
        r.node = node;
        r.component[0] = r1;
        r.component[1] = r2;
        r.component[2] = r3;
        doc.reaction_result_pass(load_case, index);
    }
};
