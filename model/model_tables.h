// The model as the analysis files give it: nodes, members, trusses, walls, sections,
// materials, support types, supports and reactions, and the load cases. The tables are
// 1-based (element 0 unused), each with its count; the loaders fill them
// (model/vesk_loader.cpp, model/vesk_results.cpp, model/qel_loader.cpp), with the lookups
// by number, symbol and name over them.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/number_index.h"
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
    // the per-load-case values of the nodes, members, trusses and walls, bound by the loaders
    case_block m_node_cases, m_member_cases, m_truss_cases, m_wall_cases;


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

    // lookups (model/lookups.cpp)
    int find_node(int number) const;
    int find_member(int number) const;
    int find_truss(int number) const;
    int find_wall(int number) const;
    int find_section(const std::string& symbol) const;
    int find_material(int number) const;
    int find_support_type(const std::string& name) const;
    // Node numbers of the reactions of load case 1 (the nodes supported in its group).
    std::set<int> long_term_supported_nodes() const;
    int find_support(int group, int node_number) const;
    int find_reaction(int load_case, int node_number) const;
    int find_displacement(int load_case, int node_number) const;
    int find_case(const std::string& line) const;
    double node_coordinate(int axis, int node_number) const;
    bool has_parallel_member(int member_index, int node_number) const;
    int nodes_connected(int node_a, int node_b) const;
    void clear_node_sums();
    // Builds the number and symbol indexes behind the lookups; run after the arrays are
    // filled and after any change of a node, member, truss, wall or section number,
    // a section symbol or a material key.
    void index_model();

    // element geometry (model/element_geometry.cpp)
    void set_element_geometry(int index, int kind);

protected:
    // the indexes behind the lookups (model/lookups.cpp)
    number_index m_node_index;
    number_index m_member_index;
    number_index m_truss_index;
    number_index m_wall_index;
    std::unordered_map<std::string, int> m_section_index;
    number_index m_material_index;
};
