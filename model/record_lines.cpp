// The comma splitter and the parsers that turn one line of an analysis file into the
// fields of a record.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/document.h"
#include "model/line_fields.h"
#include "model/records.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

void split_fields(std::string_view line, std::string fields[], int n) {
    field_splitter splitter(line);
    for (int i = 1; i <= n; ++i) fields[i].assign(splitter.next());
}

// ---- model lines ---------------------------------------------------------------------

bool node_data::parse(const std::string& line) {
    const line_fields<6> f(line);
    number = f.integer(1);
    coord[0] = f.real(2);
    coord[1] = f.real(3);
    coord[2] = f.real(4);
    storey = f.integer(6);
    return storey >= 3;
}

bool member_data::parse(const std::string& line) {
    const line_fields<13> f(line);
    number = f.integer(1);
    node_i = f.integer(2);
    node_j = f.integer(3);
    for (int k = 0; k < 6; ++k) end_code[k] = f.integer(4 + k);
    symbol = f[10];
    element_flag = f.integer(12);
    rotation = f.real(13);
    return true;
}

void truss_data::parse(const std::string& line) {
    const line_fields<5> f(line);
    number = f.integer(1);
    node_i = f.integer(2);
    node_j = f.integer(3);
    symbol = f[4];
    element_flag = f.integer(5);
}

void wall_data::parse(const std::string& line) {
    const line_fields<8> f(line);
    number = f.integer(1);
    for (int k = 0; k < 4; ++k) corner[k] = f.integer(2 + k);
    wall_flag = f.integer(6);
    spec = f[8];
}

void support_data::parse(const std::string& line) {
    const line_fields<8> f(line);
    node = f.integer(1);
    for (int k = 0; k < 6; ++k) code[k] = f.integer(2 + k);
}

void section_data::parse(const std::string& line) {
    split_fields(fill_empty_fields(line), field, 23);
    symbol = field[1];
    material = to_int(field[2]);
    shape = to_int(field[4]);
    if (shape != 0) {
        dim[0] = to_double(field[5]);
        dim[1] = to_double(field[6]);
    } else {
        dim[0] = dim[1] = 0.0;
        const int places[5] = {5, 7, 8, 15, 16};
        for (int k = 0; k < 5; ++k) value[k] = to_double(field[places[k]]);
    }
    text = field[23];
}

// ---- qel model lines -----------------------------------------------------------------

void node_data::parse_jnt(const std::string& line, std::string& type_name) {
    const line_fields<7> f(line);
    number = f.integer(1);
    coord[0] = f.real(2);
    coord[1] = f.real(3);
    coord[2] = f.real(4);
    type_name = trim(f[7]);
}

void member_data::parse_mem(const std::string& line, std::string& type_i, std::string& type_j) {
    const line_fields<12> f(line);
    node_i = f.integer(1);
    node_j = f.integer(2);
    symbol = trim(to_lower_ascii(f[4]));
    type_i = trim(f[5]);
    type_j = trim(f[6]);
    element_flag = trim(f[9]).empty() ? 0 : 1;
}

void support_type::parse(const std::string& line) {
    const line_fields<2> f(line);
    name = trim(f[1]);
    const std::string codes = trim(f[2]);
    for (int k = 0; k < 6; ++k) {
        code[k] = k < static_cast<int>(codes.size()) ? to_int(codes.substr(k, 1)) : 0;
    }
}

void section_data::parse_sc1(const std::string& line) {
    split_fields(line, field, 8);
    symbol = trim(to_lower_ascii(field[1]));
    material = to_int(field[2]);
    dim[0] = to_double(field[7]);
    dim[1] = to_double(field[8]);
    text.clear();
}

// ---- result lines --------------------------------------------------------------------

void node_data::parse_displacement(std::string_view line, int k) {
    if (!in_range(result_number, k)) return;
    const line_fields<4> f(line);
    result_number[k] = f.integer(1);
    for (int axis = 0; axis < 3; ++axis) displacement[axis][k] = f.real(2 + axis);
}

void node_data::parse_displacement_csv(std::string_view line, int k) {
    if (!in_range(result_number, k)) return;
    const line_fields<5> f(line);
    result_number[k] = f.integer(2);
    for (int axis = 0; axis < 3; ++axis) displacement[axis][k] = f.real(3 + axis);
}

void member_data::parse_stress(std::string_view line, int k) {
    if (!in_range(brace_horizontal, k)) return;
    parse_stress(line_fields<17>(line), k);
}

void member_data::parse_stress(const line_fields<17>& f, int k) {
    if (!in_range(brace_horizontal, k)) return;
    for (int value = 0; value < 15; ++value) case_force[value][k] = f.real(3 + value);
    set_brace_horizontal(k);
}

void member_data::parse_stress_csv(const line_fields<9>& fi, const line_fields<9>& fj, int k) {
    if (!in_range(brace_horizontal, k)) return;
    const int end_i[7] = {force_n_i,  force_my_i, force_mz_i, force_qy_i,
                          force_qz_i, force_mx_i, force_my_c};
    const int end_j[7] = {force_n_j,  force_my_j, force_mz_j, force_qy_j,
                          force_qz_j, force_mx_j, force_mz_c};
    for (int value = 0; value < 7; ++value) {
        case_force[end_i[value]][k] = fi.real(3 + value);
        case_force[end_j[value]][k] = fj.real(3 + value);
    }
    case_force[force_mx_c][k] = 0.0;
    set_brace_horizontal(k);
}

void truss_data::parse_stress(std::string_view line, int k) {
    if (!in_range(axial, k)) return;
    parse_stress(line_fields<2>(line), k);
}

void truss_data::parse_stress(const line_fields<2>& f, int k) {
    if (!in_range(axial, k)) return;
    axial[k] = contains(f.field[2], "ゼロ") ? 0.0 : -f.real(2);
    const bool brace = starts_with(symbol, "mr") || starts_with(symbol, "br") ||
                       starts_with(symbol, "gr") || starts_with(symbol, "mhr");
    if (brace) {
        double h = std::fabs(axial[k]) * std::cos(std::trunc(incline) * degrees_to_radians);
        horizontal[k] = axial[k] > 0 ? h : -h;
    } else {
        horizontal[k] = 0.0;
    }
}

double wall_spec_multiplier(const std::string& spec) {
    if (starts_with(spec, "0.")) return 0.0;
    const std::string digits = cp932_bytes(spec, 2, 2);
    if (digits == "Hi") return 15.1;
    return to_double(digits) / 10.0;
}

void wall_data::parse_stress(std::string_view line, int k) {
    if (!in_range(force, k)) return;
    store_stress(line_fields<5>(line), k);
    set_capacity();
}

void wall_data::store_stress(const line_fields<5>& f, int k) {
    if (!in_range(force, k)) return;
    force[k] = std::fabs(f.real(2));
    case_axial[k] = -f.real(3);
    const double fourth = std::fabs(f.real(4));
    const double fifth = std::fabs(f.real(5));
    case_end_force[k] = fourth > fifth ? fourth : fifth;
}

double wall_data::capacity_for(double plan_length) const {
    return plan_length * 1.96 * std::min(wall_spec_multiplier(spec), 7.0);
}

void wall_data::set_capacity() {
    multiplier = wall_spec_multiplier(spec);
    capacity = capacity_for(length);
}

void reaction_data::parse_plt(std::string_view line) {
    const line_fields<7> f(line);
    node = f.integer(1);
    for (int k = 0; k < 6; ++k) component[k] = f.real(2 + k);
}

void reaction_data::parse_csv(std::string_view line) {
    const line_fields<8> f(line);
    node = f.integer(2);
    for (int k = 0; k < 6; ++k) component[k] = f.real(3 + k);
}
