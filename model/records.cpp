// Record operations: per-load-case arrays, node resultants, brace horizontal components,
// resolution into section axes and the member copy.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/records.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {


void allocate(case_values& values, int count) { values.assign(count > 0 ? count : 0, 0.0); }
void allocate(case_texts& texts, int count) { texts.assign(count > 0 ? count : 0, std::string()); }
template <class T>
void release(std::vector<T>& values) { std::vector<T>().swap(values); }

void allocate(force_sum& sum, int count) {
    allocate(sum.resultant, count); allocate(sum.x, count); allocate(sum.y, count);
    allocate(sum.resultant_text, count); allocate(sum.x_text, count); allocate(sum.y_text, count);
}
void release(force_sum& sum) {
    release(sum.resultant); release(sum.x); release(sum.y);
    release(sum.resultant_text); release(sum.x_text); release(sum.y_text);
}
void allocate(shear_sum& sum, int count) {
    allocate(sum.x, count); allocate(sum.y, count);
    allocate(sum.x_text, count); allocate(sum.y_text, count);
}
void release(shear_sum& sum) {
    release(sum.x); release(sum.y); release(sum.x_text); release(sum.y_text);
}

// Sets the resultant of a force sum from its X and Y sums, when either is positive.
void set_resultant(force_sum& sum, int k) {
    const double x = sum.x[k];
    const double y = sum.y[k];
    if (x > 0 && y == 0) {
        sum.resultant[k] = x;
        sum.resultant_text[k] = sum.x_text[k];
    } else if (y > 0 && x == 0) {
        sum.resultant[k] = y;
        sum.resultant_text[k] = sum.y_text[k];
    } else if (x > 0 && y > 0) {
        sum.resultant[k] = std::sqrt(x * x + y * y);
        sum.resultant_text[k] = "√{(" + sum.x_text[k] + ")^2+(" + sum.y_text[k] + ")^2}";
    }
}

}  // namespace

void add_abs_term(double& value, std::string& text, const std::string& term_text, double term) {
    if (value == 0 && term == 0) return;
    if (value == 0) {
        text = term_text;
    } else if (term != 0) {
        text = "|" + text + "|+" + term_text;
    }
    value = std::fabs(value) + term;
}

// ---- node ----------------------------------------------------------------------------

void node_data::alloc_case_arrays(int count) {
    result_number.assign(count > 0 ? count : 0, 0);
    for (auto& values : displacement) allocate(values, count);
    allocate(uplift, count);
    allocate(upper_force, count);
    allocate(lower_force, count);
    allocate(column_foot_shear, count);
    allocate(column_head_shear, count);
}

void node_data::free_case_arrays() {
    release(result_number);
    for (auto& values : displacement) release(values);
    release(uplift);
    release(upper_force);
    release(lower_force);
    release(column_foot_shear);
    release(column_head_shear);
}

void node_data::combine_xy_values(int k) {
    if (!in_range(upper_force.x, k)) return;
    add_abs_term(upper_force.x[k], upper_force.x_text[k], column_foot_shear.x_text[k],
                 column_foot_shear.x[k]);
    add_abs_term(upper_force.y[k], upper_force.y_text[k], column_foot_shear.y_text[k],
                 column_foot_shear.y[k]);
    set_resultant(upper_force, k);
    add_abs_term(lower_force.x[k], lower_force.x_text[k], column_head_shear.x_text[k],
                 column_head_shear.x[k]);
    add_abs_term(lower_force.y[k], lower_force.y_text[k], column_head_shear.y_text[k],
                 column_head_shear.y[k]);
    set_resultant(lower_force, k);
}

// ---- member --------------------------------------------------------------------------

void member_data::alloc_case_arrays(int count) {
    for (auto& values : case_force) allocate(values, count);
    allocate(brace_horizontal, count);
    for (auto& values : axial_part) allocate(values, count);
    for (auto& values : design_force) allocate(values, count);
    for (auto& values : floor_force) allocate(values, count);
    for (auto& values : floor_ratio) allocate(values, count);
    allocate(gr_force, count);
    allocate(gr_ratio, count);
    for (auto& values : extra_force) allocate(values, count);
    for (auto& values : column_case_shear) allocate(values, count);
}

void member_data::free_case_arrays() {
    for (auto& values : case_force) release(values);
    release(brace_horizontal);
    for (auto& values : axial_part) release(values);
    for (auto& values : design_force) release(values);
    for (auto& values : floor_force) release(values);
    for (auto& values : floor_ratio) release(values);
    release(gr_force);
    release(gr_ratio);
    for (auto& values : extra_force) release(values);
    for (auto& values : column_case_shear) release(values);
}

void member_data::set_brace_horizontal(int k) {
    if (!in_range(brace_horizontal, k)) return;
    const bool brace = starts_with(symbol, "br") || starts_with(symbol, "mr") ||
                       starts_with(symbol, "gr") || starts_with(symbol, "mhr");
    if (!brace) {
        brace_horizontal[k] = 0.0;
        return;
    }
    const double n_i = case_force[force_n_i][k];
    const double n_j = case_force[force_n_j][k];
    const double sign = n_i > 0 ? 1.0 : -1.0;
    const double angle = std::trunc(incline) * degrees_to_radians;
    brace_horizontal[k] = sign * std::max(std::fabs(n_i), std::fabs(n_j)) * std::cos(angle);
}

void member_data::resolve_to_section_axes(double x, double y, double a) {
    if (rotation == 0) return;
    const double r = std::sqrt(x * x + y * y);
    if (r == 0) {
        floor_extent[0] = 0;
        floor_extent[1] = std::sqrt(a * a);
        return;
    }
    const double phi = std::atan2(y, x) / degrees_to_radians;
    const double angle = (rotation + phi) * degrees_to_radians;
    floor_extent[0] = std::fabs(r * std::cos(angle));
    const double t = r * std::sin(angle);
    floor_extent[1] = std::sqrt(t * t + a * a);
}

// The copy gets its own per-load-case arrays, so a temporary copy can never write into
// the member it was made from.
void member_data::assign(const member_data& other) { *this = other; }

// ---- truss and wall ------------------------------------------------------------------

void truss_data::alloc_case_arrays(int count) {
    allocate(axial, count);
    allocate(horizontal, count);
}

void truss_data::free_case_arrays() {
    release(axial);
    release(horizontal);
}

void wall_data::alloc_case_arrays(int count) {
    allocate(force, count);
    allocate(ratio, count);
    allocate(case_axial, count);
    allocate(case_end_force, count);
}

void wall_data::free_case_arrays() {
    release(force);
    release(ratio);
    release(case_axial);
    release(case_end_force);
}

double case_value(const case_values& values, int load_case) {
    return in_range(values, load_case) ? values[load_case] : 0.0;
}

bool is_column_symbol(const std::string& symbol) { return starts_with_any(symbol, {"c", "hc", "mc", "mhc"}); }
