// The model as the analysis files give it: nodes, members, trusses, walls, sections,
// materials, support types, supports and reactions, and the load cases. The tables are
// 1-based, each owning its rows and its count (model/table_rows.h); the loaders fill them
// (model/vesk_loader.cpp, model/vesk_results.cpp, model/qel_loader.cpp), with the lookups
// by number, symbol and name over them.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/number_index.h"
#include "model/records.h"
#include "model/table_rows.h"

// Splits a comma line into fields[1..n] as field_splitter splits it (model/line_fields.h).
void split_fields(std::string_view line, std::string fields[], int n);
// b lies strictly within a +- tolerance, or equals a.
bool nearly_equal(double a, double b, double tolerance);
// Adds value to *sum and "%1.2f" of it (after "+" unless first or negative) and the suffix to
// *formula; a value below 0.1 in magnitude changes nothing (model/storey_forces.cpp).
void append_formula_term(double* sum, std::string* formula, const std::string& suffix,
                         double value);
// The value half of append_formula_term: whether the value counts, added to *sum if so.
bool add_formula_value(double* sum, double value);

struct model_tables {
    one_based_table<node_data> m_node;
    one_based_table<member_data> m_member;
    one_based_table<truss_data> m_truss;
    one_based_table<wall_data> m_wall;
    one_based_table<section_data> m_section;
    one_based_table<property_row> m_material;
    one_based_table<support_type> m_support_type;
    std::vector<one_based_table<support_data>> m_support;  // [group 0..m_group_count]
    int m_group_count = 0;
    std::vector<reaction_list> m_reaction;  // [case 0..m_case_count][1..]
    // the per-load-case values of the nodes, members, trusses and walls, bound by the loaders
    case_block m_node_cases, m_member_cases, m_truss_cases, m_wall_cases;
    // the terms the result passes added to the nodes' sums and the reaction resultants set
    // over them, per load case in the order of the load: the formula texts are made from them
    std::vector<std::vector<formula_term>> m_formula_terms;    // [case]
    std::vector<std::vector<reaction_term>> m_reaction_terms;  // [case]
    bool m_sums_combined = false;  // combine_node_resultants has run over the terms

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
    // find_member by the index alone, the record unread: for a loader that built the index
    // from the records it reads into and changes no member number meanwhile.
    int find_member_indexed(int number) const;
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

    // formula texts of the node sums (model/result_passes.cpp), made from the kept terms:
    // of one node (1-based index), and of every node (indexed as m_node); empty texts for a
    // node or load case without terms
    node_formula_texts formula_texts(int node_index, int load_case) const;
    std::vector<node_formula_texts> formula_texts(int load_case) const;
    // Whether the load combines the node sums of a load case with the column shears: a case
    // 1..count whose name does not begin "偏芯", "偏心", "ダミー", "N値" or "梁上".
    bool combines_resultants(int load_case) const;
    // Sizes the node block for `entries` cases per node and forgets every kept term.
    void alloc_node_cases(int entries);
    // Builds the number and symbol indexes behind the lookups; run after the arrays are
    // filled and after any change of a node, member, truss, wall or section number,
    // a section symbol or a material key.
    void index_model();

    // element geometry (model/element_geometry.cpp)
    void set_element_geometry(int index, int kind);

    // plane coordinates (model/sheet_geometry.cpp)
    // Plane code 0 X line (y, z, x), 1 Y line (x, z, y), 2 floor (x, y, z), 3 as 1. Outputs
    // are h, v, d of end I and end J; nothing is written for a bad index or plane code.
    void get_member_plane_coords(double& h_i, double& h_j, double& v_i, double& v_j, double& d_i,
                                 double& d_j, int member_index, int plane) const;
    // h, v and d of corners 1..4 by plane code 0..3.
    void get_wall_plane_coords(double h[4], double v[4], double d[4], int wall_index,
                               int plane) const;
    // Key that sorts the members of a sheet of kind 1..4: kind word, "_", end coordinates in mm.
    std::string make_member_sort_key(int member_index, int sheet_kind) const;

    // braces and trim sizes (model/member_properties.cpp, model/storey_forces.cpp)
    bool has_brace_at_node(int node_number) const;
    // Member indexes per end node number, in member order (a member ending twice at a node
    // is listed once); with vertical_only, the vertical members (slope 90) alone.
    std::unordered_map<int, std::vector<int>> members_at_nodes(bool vertical_only = false) const;
    void collect_trim_sizes();
    void collect_node_trim_sizes();

protected:
    // steps of the shared end of a load (model/vesk_loader.cpp)
    void classify_load_cases();
    void combine_node_resultants();

    // the indexes behind the lookups (model/lookups.cpp)
    number_index m_node_index;
    number_index m_member_index;
    number_index m_truss_index;
    number_index m_wall_index;
    std::unordered_map<std::string, int> m_section_index;
    number_index m_material_index;
};
