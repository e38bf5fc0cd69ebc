// The model records the document holds: nodes, members, trusses, walls, sections,
// property rows, supports, reactions, print rows, grid lines and member-file sheets.
// Arrays of records are 1-based (element 0 exists and is never used). Per-load-case
// values are views with entries 0..case count, empty until alloc_case_arrays.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <int N>
struct line_fields;  // model/line_fields.h

// One value per load case 0..size()-1 of one record: a view into a block of values laid out
// [element][case][value], so the values of one element and one case sit together. The
// block is the document's (a case_block the loader binds) or the record's own. A view is
// never copied alone: copying a record copies its values (see case_arrays). The namespace
// keeps global functions over views (case_value) out of argument-dependent lookup, so a
// file's own helper of the same name stays unambiguous.
namespace case_views {

template <class T>
class case_array {
public:
    case_array() = default;
    case_array(const case_array&) = delete;
    case_array& operator=(const case_array&) = delete;

    T& operator[](std::size_t load_case) { return m_first[load_case * m_stride]; }
    const T& operator[](std::size_t load_case) const { return m_first[load_case * m_stride]; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void bind(T* first, int stride, int count) {
        m_first = count > 0 ? first : nullptr;
        m_stride = static_cast<std::uint32_t>(stride);
        m_count = static_cast<std::uint32_t>(count > 0 ? count : 0);
    }

private:
    T* m_first = nullptr;
    std::uint32_t m_stride = 0, m_count = 0;
};

}  // namespace case_views

using case_views::case_array;

using case_values = case_array<double>;  // one double per load case 0..count

template <class T>
bool in_range(const case_array<T>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size();
}

// The value of `load_case`, 0 for a case the table has no entry for.
inline double case_value(const case_values& values, int load_case) {
    return in_range(values, load_case) ? values[load_case] : 0.0;
}

// Types whose default value is all zero bytes: plain values, and the records that say so
// below (aggregates of plain values, all initialised to 0).
template <class T>
inline constexpr bool zero_bytes_are_default = std::is_trivial_v<T>;

// Memory that comes zeroed from the system (calloc), its elements of such types left as they
// come: a fresh vector of it holds its default values without being filled, and a large one
// takes no memory and no time until its pages are first written (for the result blocks, by
// the readers side by side; for the reaction lists, only where supports are).
template <class T>
struct zeroed_allocator {
    using value_type = T;
    zeroed_allocator() = default;
    template <class U>
    zeroed_allocator(const zeroed_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (void* memory = std::calloc(n, sizeof(T))) return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }
    template <class U>
    void construct(U* place) noexcept {
        if constexpr (zero_bytes_are_default<U>) {
            static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
            (void)place;  // the zeroed memory holds it (made implicitly, as by calloc)
        } else {
            ::new (static_cast<void*>(place)) U;
        }
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    bool operator==(const zeroed_allocator&) const = default;
};
template <class T>
using zeroed_vector = std::vector<T, zeroed_allocator<T>>;

// A vector of n zeros, made without filling it.
template <class T>
zeroed_vector<T> zeros(std::size_t n) {
    static_assert(zero_bytes_are_default<T>);
    zeroed_vector<T> values;
    values.resize(n);
    return values;
}

// The per-load-case values of a whole table, [element][case][value] with element 1 first:
// the loaders size it once for the table and bind the records' views to it.
struct case_block {
    zeroed_vector<double> values;
    zeroed_vector<int> ints;
};

// How many doubles and ints of each case a record's views take.
struct case_counts {
    int doubles = 0, ints = 0;
    bool operator==(const case_counts&) const = default;
};

// Where one record's values start and how many cases it has.
struct case_place {
    double* values = nullptr;
    int* ints = nullptr;
    int entries = 0;
};

// The views of a record (Views: its view fields, the counts of doubles and ints per
// case and bind(place)) with the values behind them: a place in a document block, or blocks
// of the record's own. Copying gives the copy values of its own, so a copy never writes
// into the record it was made from; assigning to a record with as many cases writes into
// its place; moving hands the place over.
template <class Views>
class case_arrays : public Views {
public:
    case_arrays() = default;
    case_arrays(const case_arrays& other) : Views() { copy_values(other); }
    case_arrays& operator=(const case_arrays& other) {
        if (this != &other) copy_values(other);
        return *this;
    }
    case_arrays(case_arrays&& other) noexcept : Views() { take(other); }
    case_arrays& operator=(case_arrays&& other) noexcept {
        if (this != &other) take(other);
        return *this;
    }

    bool has_case_arrays() const { return m_place.entries > 0; }
    // Values of the record's own for `entries` cases, zero and empty (none for entries <= 0).
    void own_case_arrays(int entries) {
        entries = std::max(entries, 0);
        m_own.values.assign(std::size_t(entries) * Views::doubles_per_case, 0.0);
        m_own.ints.assign(std::size_t(entries) * Views::ints_per_case, 0);
        set_place({m_own.values.data(), m_own.ints.data(), entries});
    }
    // The place of element `element` (1-based) in a block of `entries` cases per element.
    void bind_case_arrays(case_block& block, int element, int entries) {
        const std::size_t first = std::size_t(element - 1) * std::size_t(std::max(entries, 0));
        release_own();
        set_place({block.values.data() + first * Views::doubles_per_case,
                   block.ints.data() + first * Views::ints_per_case, std::max(entries, 0)});
    }
    void release_case_arrays() {
        release_own();
        set_place({});
    }

private:
    void set_place(const case_place& place) {
        m_place = place;
        Views::bind(m_place);
    }
    void release_own() {
        decltype(m_own.values)().swap(m_own.values);
        decltype(m_own.ints)().swap(m_own.ints);
    }
    void copy_values(const case_arrays& other) {
        const int entries = other.m_place.entries;
        if (entries == 0) {
            release_case_arrays();
            return;
        }
        if (entries != m_place.entries) own_case_arrays(entries);
        const std::size_t n = std::size_t(entries);
        std::copy_n(other.m_place.values, n * Views::doubles_per_case, m_place.values);
        std::copy_n(other.m_place.ints, n * Views::ints_per_case, m_place.ints);
    }
    void take(case_arrays& other) {
        m_own = std::move(other.m_own);  // a vector's buffer survives the move
        set_place(other.m_place);
        other.set_place({});
    }

    case_place m_place;
    case_block m_own;
};

// Sizes `block` for the records 1..count of `table` with `entries` cases each and binds
// their views to it.
template <class Table>
void alloc_case_block(Table& table, int count, int entries, case_block& block) {
    using record = std::decay_t<decltype(table[0])>;
    const std::size_t n = std::size_t(std::max(count, 0)) * std::size_t(std::max(entries, 0));
    block.values = zeros<double>(n * record::doubles_per_case);
    block.ints = zeros<int>(n * record::ints_per_case);
    for (int i = 1; i <= count; ++i) table[i].bind_case_arrays(block, i, entries);
}

// A column's member symbol: one beginning "c", "hc", "mc" or "mhc".
bool is_column_symbol(const std::string& symbol);

// Adds one term to a per-load-case value and its formula text.
void add_abs_term(double& value, std::string& text, const std::string& term_text, double term);
// The value part of add_abs_term alone.
void add_abs_value(double& value, double term);

// A horizontal force sum of a node per load case: resultant, X and Y sums. Their formula
// texts are made on demand (model_tables::formula_texts).
struct force_sum {
    case_values resultant, x, y;
};

// The X and Y shears of the columns meeting a node per load case.
struct shear_sum {
    case_values x, y;
};

// The formula texts of a node's sums under one load case, named as the sums.
struct force_sum_texts {
    std::string resultant, x, y;
    bool operator==(const force_sum_texts&) const = default;
};
struct shear_sum_texts {
    std::string x, y;
    bool operator==(const shear_sum_texts&) const = default;
};
struct node_formula_texts {
    force_sum_texts upper_force, lower_force;
    shear_sum_texts column_foot_shear, column_head_shear;
    bool operator==(const node_formula_texts&) const = default;
};
// Sets the resultant text of a force sum from its X and Y sums, as the resultant's value.
void set_resultant_text(force_sum_texts& texts, double x, double y);

// The sum a term of the result passes goes to, and the label written after it.
enum class formula_sum : unsigned char {
    upper_x,
    upper_y,
    lower_x,
    lower_y,
    foot_x,
    foot_y,
    head_x,
    head_y
};
enum class formula_label : unsigned char { brace, truss, wall, column };
const char* formula_label_text(formula_label label);  // "br", "Tr", "ew", "c"

// One term a result pass added to a node's sum, kept in the order the passes added them:
// the formula texts are made from these when something asks for them.
struct formula_term {
    int node = 0;  // 1-based node index
    formula_sum sum = formula_sum::upper_x;
    formula_label label = formula_label::brace;
    double value = 0;
};
// A reaction resultant the reaction pass set at a node, over the sums' texts.
struct reaction_term {
    int node = 0;  // 1-based node index
    double r1 = 0, r2 = 0;
};

// ---- node ----------------------------------------------------------------------------

// The results of a node per load case.
struct node_case_views {
    static constexpr int doubles_per_case = 14, ints_per_case = 1;
    case_array<int> result_number;  // node number on the displacement line of the case
    case_values displacement[3];    // dx, dy, dz
    force_sum upper_force;          // members rising from the node
    force_sum lower_force;          // members coming down to the node
    shear_sum column_foot_shear;
    shear_sum column_head_shear;
    case_values uplift;

    case_counts bind(const case_place& place);  // returns the values per case it bound
};

struct node_data : case_arrays<node_case_views> {
    // identity
    int number = 0;
    double coord[3] = {};  // x, y, z (m)
    int storey = 0;

    // results per load case: node_case_views

    // sheet drawing and membership
    double sheet_pos[2] = {};  // where the node was last drawn; (0, 0) off the sheet
    std::string path_name[2];  // node-path sheets of families 1 and 2 through the node
    bool restrained[2] = {};   // braced against buckling in direction 1 / 2

    // node sizes
    double column_width = 0, column_depth = 0;
    int column_state = 0;
    double x_beam_width = 0, x_beam_depth = 0;
    int x_beam_state = 0;
    double y_beam_width = 0, y_beam_depth = 0;
    int y_beam_state = 0;
    bool column_ends_here = false, column_starts_here = false;
    double top_column_width = 0, top_column_depth = 0;
    int top_column_shape = 0;

    // trim sizes and DXF working values (mm, degrees)
    double trim_size[5] = {};
    double width_x = 0, width_y = 0, beam_depth = 0;
    double beam_angle_x = 0, beam_angle_y = 0;
    double sheet_column_size = 0;
    double column_size = 0;

    // storey forces
    int storey_mark = 0;
    int top_node = 0;
    double chain_length = 0;
    double ecc_force_x = 0, ecc_force_y = 0;
    double long_load = 0;
    double column_tension = 0;

    // automatic initial joint data
    unsigned char joint_bits[7] = {};

    void alloc_case_arrays(int count);
    void free_case_arrays();
    void combine_xy_values(int load_case);

    // vesk NODE line; returns whether the storey is 3 or more.
    bool parse(const std::string& line);
    // qel JNT data; the support-type name goes to type_name.
    void parse_jnt(const std::string& line, std::string& type_name);
    void parse_displacement(std::string_view line, int load_case);
    void parse_displacement_csv(std::string_view line, int load_case);
};

// ---- frame member --------------------------------------------------------------------

// The five stresses and seven ratios of one stress-check block.
struct stress_check_values {
    double stress[5] = {};  // compression, tension, bending z, bending y, shear (N/mm2)
    double ratio[7] = {};   // the same five, bending with compression, bending with tension
};

// The section left after charring.
struct charred_section_values {
    double width = 0, depth = 0;
    double area = 0, iy = 0, iz = 0, zy = 0, zz = 0;
    double radius_y = 0, radius_z = 0;
    double eta_y = 0, eta_z = 0;
    int slenderness[2] = {};
};

// The joint-table editor's working copy of one end's joint data.
struct joint_end_snapshot {
    int angle = 0;
    double length = 0;
    double count = 0;
};

// The forces and derived values of a member per load case.
struct member_case_views {
    static constexpr int doubles_per_case = 37, ints_per_case = 0;
    // end i N Qy Qz Mx My Mz, end j the same, centre Mx My Mz
    case_values case_force[15];
    case_values brace_horizontal;
    case_values axial_part[4];    // compression i, compression j, tension i, tension j
    case_values design_force[6];  // Nt, Nc, Qz, Qy, My, Mz; entry 0 the short-term entry
    case_values floor_force[2];   // X, Y
    case_values floor_ratio[2];   // X, Y
    case_values gr_force;
    case_values gr_ratio;
    case_values extra_force[3];        // cleared and otherwise unused
    case_values column_case_shear[2];  // per end

    case_counts bind(const case_place& place);  // returns the values per case it bound
};

struct member_data : case_arrays<member_case_views> {
    // identity
    int number = 0;
    int node_i = 0, node_j = 0;
    int end_code[6] = {};  // three restraint codes of end i, then three of end j
    std::string symbol;
    int element_flag = 0;
    double rotation = 0;  // degrees

    // geometry
    double length = 0;
    double incline = 0, slope = 0, slope_signed = 0, plan_angle = 0;
    double plan_kind = 0, angle_to_x = 0, angle_to_y = 0;
    double vertical_plane_angle = 0;

    // forces per load case: member_case_views
    int design_case[6] = {};  // load case kept with entry 0 of each design force

    // results of the member readers
    int drift_inverse[2] = {};  // n of the drift angle 1/n: X, Y
    int floor_spec = 0;
    double floor_extent[2] = {};
    double floor_capacity[2] = {};
    double gr_multiplier = 0, gr_height = 0, gr_span = 0, gr_capacity = 0;
    double wall_floor_ratio = 0;

    // joint and anchor input ("_ank.txt"): index 0 end i, 1 end j
    std::string joint_type[2];
    double joint_length[2] = {};
    double joint_count[2] = {};
    int joint_angle[2] = {};
    double joint_bending[4] = {};  // capacity i, capacity j, height i, height j
    double defect_override = 0;
    std::string ank_text;      // the section-loss label kept with the override (field 25)
    double char_loss[2] = {};  // char depths given for the width and the depth, m
    // N-value input, storeys 1..3 (entry 0 unused)
    double nv_height[4] = {};
    double nv_wall_diff[4] = {};
    double nv_factor_b[4] = {};
    int nv_storey = 0;
    double nv_wall_diff_xy[4][2] = {};
    double nv_reaction_b = 0;
    double nv_a_correction[2] = {};
    // joint results
    int required_length = 0;
    std::string member_label;
    std::string hardware_label[4];  // long-term i, j, then short-term i, j
    double joint_ratio[2] = {};
    double joint_ratio_max = 0;
    std::string joint_verdict[2];
    int joint_case[2] = {};
    double long_tension[2] = {};
    double anchor_force[2] = {};
    double end_tension[2] = {}, end_compression[2] = {}, end_shear[2] = {};
    double column_shear[2] = {};
    std::string column_shear_formula[2];
    std::string column_shear_case[2];

    // design values of the member pass and the stress check
    int material = 0;
    double strength[4] = {};   // FC, FT, FB, FS
    double allowable[4] = {};  // fc, ft, fb, fs of the load case last checked
    double section_width = 0, section_depth = 0;
    double section_values[5] = {};  // A, Iy, Iz, Zy, Zz
    double buckling_length[2] = {};
    int buckling_run[2] = {};
    double radius_of_gyration[2] = {};
    int slenderness[2] = {};
    double buckling_factor[2] = {};
    charred_section_values charred_section;
    stress_check_values check_long, check_short, check_charred;
    double max_combined_long[3] = {};
    double max_combined_short[3] = {};
    // load cases of the largest bending-with-compression and bending-with-tension sums
    int governing_case[2] = {};
    double beam_check_ratio = 0;

    // N-value method
    int column_storey = 0;
    double wall_difference[2][4] = {};  // direction, storey 1..3
    double wall_value[2] = {};
    int nvalue_flag = 0;
    double nvalue_force = 0;
    double nvalue_tension = 0;
    std::string nvalue_formula[3];
    std::string nvalue_formula_x, nvalue_formula_y;
    std::string nvalue_text[6];
    int end_beam_count[4] = {};

    // section loss
    int defect_count[4] = {};  // A of i, A of j, B of i, B of j
    int defect_flag[6] = {};   // F1 of i, j, F2 of i, j, F3 of i, j

    // drawing
    double sheet_pos[4] = {};  // x of i, x of j, y of i, y of j; zeros off the sheet
    joint_end_snapshot joint_snapshot[2];

    // DXF
    unsigned char joint_labelled = 1;
    int label_group = 0;

    void alloc_case_arrays(int count);
    void free_case_arrays();
    void set_brace_horizontal(int load_case);
    void resolve_to_section_axes(double x, double y, double a);
    void assign(const member_data& other);

    bool parse(const std::string& line);
    void parse_mem(const std::string& line, std::string& type_i, std::string& type_j);
    void parse_stress(std::string_view line, int load_case);
    // The same from the line's fields (field 1, the member number, is the caller's).
    void parse_stress(const line_fields<17>& fields, int load_case);
    // The two lines of a qel member force pair, end i and end j.
    void parse_stress_csv(const line_fields<9>& fields_i, const line_fields<9>& fields_j,
                          int load_case);
    // One record of "_ank.txt" (fields 2..36) into the joint, anchor and N-value input.
    void parse_ank(const std::string& line);

    // Joint label of one end (rules/joint_codes.cpp): form 1 / 2 end i / j with the code in
    // front, 11 / 22 the numbers alone; any other form gives "".
    std::string make_joint_label(int form) const;
    // Default joint shapes and lengths (rules/default_joints.cpp). flags[0..5] are the
    // caller's six orientation bytes f1..f6; they are only ever set.
    void check_brace_angles(unsigned char* flags) const;
    void set_joint_shape(std::string& code, int restraint_2, int restraint_3, int angle_code,
                         int situation) const;
    void set_default_joint(double& length, double& count, int& angle_code, std::string& code,
                           int restraint_2, int restraint_3, int support, int joint_kind,
                           double size, double force) const;

    // Member stress check (rules/stress_check.cpp). Sizes in m, forces in kN, stresses in
    // N/mm2. set_section_properties takes the section's material, the char option 0..3 and
    // the section's depth and width; check_load_case checks entry k (0 short-term, else a
    // load case) of design_force.
    void set_section_properties(int material_number, int char_option, double depth, double width);
    void check_load_case(int k);
    // Stresses and ratios of entry k on the full section into `out` (nullptr: not kept), and
    // for k >= 1 the running maxima; the charred section under load case 1.
    void compute_stress_ratios(stress_check_values* out, int k);
    void compute_charred_ratios(stress_check_values& out);

    // N-value of one column (rules/n_value.cpp): load case, storey heights h1..h3, factor B.
    void compute_n_value(int load_case, double h1, double h2, double h3, double factor_b);
};

// The argument record of the per-end joint check routines (rules/joint_check.cpp).
struct joint_check_args {
    std::string code;   // joint code of the end
    int member = 0;     // 1-based member index
    int mode = 1;       // 2 per-unit capacities by joint angle, else by length band
    int flag = 0;       // trial kind 0 / 1; 1 with max_joint_ratio_*: bending alone
    double length = 0;  // joint length (mm) or tensile capacity (kN) of a class label
    double count = 0;   // piece count or shear capacity (kN) of a class label
    double angle = 0;   // joint angle (degrees)
    double bend_capacity = 0;
    double bend_height = 0;
};

// Index names of member_data::case_force.
enum member_force : int {
    force_n_i,
    force_qy_i,
    force_qz_i,
    force_mx_i,
    force_my_i,
    force_mz_i,
    force_n_j,
    force_qy_j,
    force_qz_j,
    force_mx_j,
    force_my_j,
    force_mz_j,
    force_mx_c,
    force_my_c,
    force_mz_c,
};

// ---- truss member --------------------------------------------------------------------

struct truss_case_views {
    static constexpr int doubles_per_case = 2, ints_per_case = 0;
    case_values axial;
    case_values horizontal;

    case_counts bind(const case_place& place);  // returns the values per case it bound
};

struct truss_data : case_arrays<truss_case_views> {
    int number = 0;
    std::string symbol;
    int node_i = 0, node_j = 0;
    int element_flag = 0;
    // axial and horizontal per load case: truss_case_views
    double incline = 0, plan_kind = 0, angle_to_x = 0, angle_to_y = 0;
    int envelope_case = 0;

    void alloc_case_arrays(int count);
    void free_case_arrays();
    void parse(const std::string& line);
    void parse_stress(std::string_view line, int load_case);
    // The same from the line's fields (field 1, the truss number, is the caller's).
    void parse_stress(const line_fields<2>& fields, int load_case);
};

// ---- wall element --------------------------------------------------------------------

struct wall_case_views {
    static constexpr int doubles_per_case = 4, ints_per_case = 0;
    case_values force;
    case_values ratio;
    case_values case_axial;
    case_values case_end_force;

    case_counts bind(const case_place& place);  // returns the values per case it bound
};

// Wall multiplier from a wall's spec text: "0." gives 0, "Hi" at bytes 3-4 gives 15.1,
// otherwise the number at bytes 3-4 divided by 10.
double wall_spec_multiplier(const std::string& spec);

struct wall_data : case_arrays<wall_case_views> {
    int number = 0;
    int corner[4] = {};
    int wall_flag = 0;
    std::string spec;
    double multiplier = 0, capacity = 0;
    double length = 0, height = 0;
    double plan_kind = 0, angle_to_x = 0, angle_to_y = 0;
    // force, ratio, case_axial and case_end_force per load case: wall_case_views
    double table_value[2] = {};  // w and h of "_wall.txt"
    double sheet_pos[4] = {};
    double envelope[2] = {};
    int envelope_case[2] = {};
    double check_ratio = 0;
    double nvalue_storey = 0;
    unsigned char same_x = 0, same_y = 0;

    void alloc_case_arrays(int count);
    void free_case_arrays();
    void parse(const std::string& line);
    // The wall's values of a load case (store_stress) and its multiplier and capacity over
    // `length` (set_capacity).
    void parse_stress(std::string_view line, int load_case);
    // The values of a load case alone, from the line's fields (field 1 is the caller's).
    void store_stress(const line_fields<5>& fields, int load_case);
    void set_capacity();
    // The capacity set_capacity gives for a plan length.
    double capacity_for(double plan_length) const;
};

// ---- section -------------------------------------------------------------------------

struct section_data {
    std::string symbol;
    int material = 0;
    int shape = 0;       // 0 given by five values, other: two dimensions
    double dim[2] = {};  // b, h (m)
    double value[5] = {};
    std::string text;
    std::string bar_tension = "1-D13";
    std::string bar_compression = "1-D13";
    std::string stirrup = "1-D10-@200";
    int hook = 0;
    std::string concrete = "Fc21";
    std::string field[30];  // own split buffer, fields 1..29

    double width() const { return dim[0]; }
    double depth() const { return dim[1]; }

    void parse(const std::string& line);
    void parse_sc1(const std::string& line);
};

// ---- property row (materials, buckling lengths, restraint heights) --------------------

struct property_row {
    double length[2] = {};    // ly, lz (m)
    int key = 0;              // material number or member number
    double strength[4] = {};  // FC, FT, FB, FS
    double height = 0;
    int species = 0;
    std::string name;
    std::string field[30];
};

// ---- supports and reactions ----------------------------------------------------------

struct support_type {
    std::string name;
    int code[6] = {};
    void parse(const std::string& line);
};

struct support_data {
    int node = 0;
    int code[6] = {};
    void parse(const std::string& line);
};

struct reaction_data {
    int node = 0;
    double component[6] = {};
    void parse_plt(std::string_view line);
    void parse_csv(std::string_view line);
};
template <>
inline constexpr bool zero_bytes_are_default<reaction_data> = true;

// The reactions of one load case, entries 0..node count: untouched entries take no memory.
using reaction_list = zeroed_vector<reaction_data>;

// ---- print rows, grid lines, member-file sheets --------------------------------------

struct print_row {
    int value[5] = {};
    int flag = 1;
    std::string text;
};

struct print_job {
    int sheet_kind = 0;
    int sheet_index = 0;
    int display_item = 0;
    int load_case = 0;
    int sheet_type = 0;
};

struct grid_line {
    std::string name;
    double coord = 0;
    double coord_high = 0;
    int print_flag = 0;
    int sheet_type = 0;
    int m12_count = 0;
    int m16_count = 0;
};

struct member_sheet {
    std::string name;
    std::string list_file;
    int direction = 0;  // 0 X, 1 Y, 2 Z, 3 node path
    double angle = 0;
    int print_flag = 0;
    int sheet_type = 0;
    int m12_count = 0;
    int m16_count = 0;
    int label_direction = 0;
    int path_family = 0;
    double start[2] = {};  // plan start point of a node-path line
    double end[2] = {};    // plan end point

    // The sheet kind the sheet is drawn as: direction + 1 (1 X, 2 Y, 3 Z, 4 node path); 0,
    // a kind that draws nothing of its own, for any other direction a file or a cell holds.
    int plane() const { return direction >= 0 && direction <= 3 ? direction + 1 : 0; }
};
