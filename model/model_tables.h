// The model as the analysis files give it: nodes, members, trusses, walls, sections,
// materials, support types, supports and reactions, and the load cases. The tables are
// 1-based (element 0 unused), each with its count; the loaders fill them
// (model/vesk_loader.cpp, model/vesk_results.cpp, model/qel_loader.cpp).
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

struct model_tables {
    std::vector<node_data> m_node;
    int m_node_count = 0;
    std::vector<member_data> m_member;
    int m_member_count = 0;
    std::vector<truss_data> m_truss;
    int m_truss_count = 0;
    std::vector<wall_data> m_wall;
    int m_wall_count = 0;
    std::vector<section_data> m_section;
    int m_section_count = 0;
    std::vector<property_row> m_material;
    int m_material_count = 0;
    std::vector<support_type> m_support_type;
    int m_support_type_count = 0;
    std::vector<std::vector<support_data>> m_support;  // [group 0..m_group_count][1..count]
    std::vector<int> m_support_count;                  // per group
    int m_group_count = 0;
    std::vector<std::vector<reaction_data>> m_reaction;  // [case 0..m_case_count][1..]


    // load cases
    int m_case_count = 0;
    std::vector<std::string> m_case_name;  // 0..count + 1; entry count + 1 is "短期最大"
    std::vector<int> m_case_group;         // 0..count
    std::vector<int> m_case_output;        // 0..count
    int m_case_long = 0;
    int m_case_ecc_x = 0;
    int m_case_ecc_y = 0;
    int m_case_wind_x = 0;
    int m_case_wind_y = 0;
};
