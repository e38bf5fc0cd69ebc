// Record operations: per-load-case views, node resultants, brace horizontal components,
// resolution into section axes and the member copy.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/records.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// Binds a record's views in order to consecutive values of a case: the n-th double view to
// value n of each case, and so on.
class view_binder {
public:
    // The views object serves only to deduce its type, as a constructor's template arguments
    // cannot be written out. The type supplies the doubles and ints per case, which are the steps
    // from one case to the next.
    template <class Views>
    explicit view_binder(const case_place& place, const Views&)
        : m_place(place), m_doubles(Views::doubles_per_case), m_ints(Views::ints_per_case) {}
    // Takes the next free offset and steps by the doubles per case: with 5 per case, the view at
    // offset 2 covers values 2, 7, 12 and so on.
    void operator()(case_values& view) {
        view.bind(at(m_place.values, m_double++), m_doubles, m_place.entries);
    }
    void operator()(case_array<int>& view) {
        view.bind(at(m_place.ints, m_int++), m_ints, m_place.entries);
    }
    // Uses three consecutive values in the order resultant, x, y; changing the order moves the
    // data.
    void operator()(force_sum& sum) {
        (*this)(sum.resultant);
        (*this)(sum.x);
        (*this)(sum.y);
    }
    void operator()(shear_sum& sum) {
        (*this)(sum.x);
        (*this)(sum.y);
    }
    // Binds the elements one by one through the matching overload, so arrays of force sums or
    // nested arrays work too.
    template <class View, std::size_t N>
    void operator()(View (&views)[N]) {
        for (auto& view : views) (*this)(view);
    }

    // The values of each case bound so far.
    case_counts bound() const { return {m_double, m_int}; }

private:
    template <class T>
    T* at(T* first, int offset) const {
        // Without entries there may be no storage to point into, so the views get null. The
        // offsets still advance in the callers, so bound() reports the same counts either way.
        return m_place.entries > 0 ? first + offset : nullptr;
    }

    case_place m_place;
    // m_doubles and m_ints are the fixed steps between cases; m_double and m_int below are the
    // next offsets within a case.
    int m_doubles, m_ints;
    int m_double = 0, m_int = 0;
};

// What a force sum's resultant is made of: X alone, Y alone, both, or nothing (it is kept)
// when neither is positive. The value and the text follow the same rule.
enum class resultant_source { kept, x, y, both };

// Zero is compared exactly, and a negative component next to a nonzero one falls through to kept:
// x = 3 with y = -2 gives no new resultant.
resultant_source resultant_of(double x, double y) {
    if (x > 0 && y == 0) return resultant_source::x;
    if (y > 0 && x == 0) return resultant_source::y;
    if (x > 0 && y > 0) return resultant_source::both;
    return resultant_source::kept;
}

// With x = 3 and y = 4 the resultant is 5; in the kept case the value already stored for k stays.
void set_resultant(force_sum& sum, int k) {
    const double x = sum.x[k];
    const double y = sum.y[k];
    switch (resultant_of(x, y)) {
    case resultant_source::x: sum.resultant[k] = x; return;
    case resultant_source::y: sum.resultant[k] = y; return;
    case resultant_source::both: sum.resultant[k] = std::sqrt(x * x + y * y); return;
    case resultant_source::kept: return;
    }
}

}  // namespace

// The choice rests on the numbers x and y, not on the texts, so they must be the values the texts
// describe. Otherwise the formula and the result of set_resultant could disagree.
void set_resultant_text(force_sum_texts& texts, double x, double y) {
    switch (resultant_of(x, y)) {
    case resultant_source::x: texts.resultant = texts.x; return;
    case resultant_source::y: texts.resultant = texts.y; return;
    case resultant_source::both:
        texts.resultant = "√{(" + texts.x + ")^2+(" + texts.y + ")^2}";
        return;
    case resultant_source::kept: return;
    }
}

// Only the running value loses its sign, the term keeps its own: -3 with term 2 becomes 5, and
// with term -2 becomes 1.
void add_abs_value(double& value, double term) {
    if (value == 0 && term == 0) return;
    value = std::fabs(value) + term;
}

// Builds the formula beside the sum. Starting from 3 as "A", adding 2 as "B" gives "|A|+B" and 5;
// a value of 0 is left out of the text, which then starts with the new term.
void add_abs_term(double& value, std::string& text, const std::string& term_text, double term) {
    if (value == 0 && term == 0) return;
    if (value == 0) {
        text = term_text;
    } else if (term != 0) {
        text = "|" + text + "|+" + term_text;
    }
    // The value changes last, as the tests above need it as it was before this term.
    add_abs_value(value, term);
}

const char* formula_label_text(formula_label label) {
    switch (label) {
    case formula_label::brace: return "br";
    case formula_label::truss: return "Tr";
    case formula_label::wall: return "ew";
    case formula_label::column: return "c";
    }
    return "";
}

// ---- node ----------------------------------------------------------------------------

case_counts node_case_views::bind(const case_place& place) {
    // The order of these calls is the memory layout of a case. The returned counts must equal the
    // doubles_per_case and ints_per_case of the views, as those are the steps: if they were
    // smaller, values of neighbouring cases would overlap. Adding a view means raising them.
    view_binder bind_next(place, *this);
    bind_next(result_number);
    bind_next(displacement);
    bind_next(upper_force);
    bind_next(lower_force);
    bind_next(column_foot_shear);
    bind_next(column_head_shear);
    bind_next(uplift);
    return bind_next.bound();
}

void node_data::alloc_case_arrays(int count) { own_case_arrays(count); }

void node_data::free_case_arrays() { release_case_arrays(); }

// Adds the foot shear to the upper force and the head shear to the lower one. It changes the sums
// in place, so a second call for the same case adds the shears again.
void node_data::combine_xy_values(int k) {
    // One check covers all views used here, because bind gives them the same number of entries.
    if (!in_range(upper_force.x, k)) return;
    add_abs_value(upper_force.x[k], column_foot_shear.x[k]);
    add_abs_value(upper_force.y[k], column_foot_shear.y[k]);
    // Needs both components finished: x = 2 + 1 and y = 4 + 0 give a resultant of 5.
    set_resultant(upper_force, k);
    add_abs_value(lower_force.x[k], column_head_shear.x[k]);
    add_abs_value(lower_force.y[k], column_head_shear.y[k]);
    set_resultant(lower_force, k);
}

// ---- member --------------------------------------------------------------------------

case_counts member_case_views::bind(const case_place& place) {
    view_binder bind_next(place, *this);
    // An array such as case_force takes one value per element, so changing its length shifts all
    // views bound after it.
    bind_next(case_force);
    bind_next(brace_horizontal);
    bind_next(axial_part);
    bind_next(design_force);
    bind_next(floor_force);
    bind_next(floor_ratio);
    bind_next(gr_force);
    bind_next(gr_ratio);
    bind_next(extra_force);
    bind_next(column_case_shear);
    return bind_next.bound();
}

void member_data::alloc_case_arrays(int count) { own_case_arrays(count); }

void member_data::free_case_arrays() { release_case_arrays(); }

void member_data::set_brace_horizontal(int k) {
    if (!in_range(brace_horizontal, k)) return;
    const bool brace = starts_with(symbol, "br") || starts_with(symbol, "mr") ||
                       starts_with(symbol, "gr") || starts_with(symbol, "mhr");
    // Other members get an explicit 0, so no earlier value for the case remains.
    if (!brace) {
        brace_horizontal[k] = 0.0;
        return;
    }
    const double n_i = case_force[force_n_i][k];
    const double n_j = case_force[force_n_j][k];
    // End i alone decides the sign, while the size comes from the larger end. With -8 at i, 10 at
    // j and an incline of 60.7, cut to 60, the result is -1 * 10 * 0.5 = -5.
    const double sign = n_i > 0 ? 1.0 : -1.0;
    const double angle = std::trunc(incline) * degrees_to_radians;
    brace_horizontal[k] = sign * std::max(std::fabs(n_i), std::fabs(n_j)) * std::cos(angle);
}

void member_data::resolve_to_section_axes(double x, double y, double a) {
    // Without a rotation floor_extent is left as the caller set it.
    if (rotation == 0) return;
    const double r = std::sqrt(x * x + y * y);
    // A zero vector has no direction to turn, so only the size of a remains.
    if (r == 0) {
        floor_extent[0] = 0;
        floor_extent[1] = std::sqrt(a * a);
        return;
    }
    // atan2 handles x = 0 and keeps the quadrant; the result is in degrees so it can be added to
    // the rotation.
    const double phi = std::atan2(y, x) / degrees_to_radians;
    const double angle = (rotation + phi) * degrees_to_radians;
    floor_extent[0] = std::fabs(r * std::cos(angle));
    const double t = r * std::sin(angle);
    // The part across the turned axis is combined with a. For rotation 90, x = 3, y = 0 and a = 4,
    // the extents are 0 and 5.
    floor_extent[1] = std::sqrt(t * t + a * a);
}

// The copy gets per-load-case values of its own (case_arrays), so a temporary copy can
// never write into the member it was made from.
void member_data::assign(const member_data& other) { *this = other; }

// ---- truss and wall ------------------------------------------------------------------

case_counts truss_case_views::bind(const case_place& place) {
    view_binder bind_next(place, *this);
    bind_next(axial);
    bind_next(horizontal);
    return bind_next.bound();
}

void truss_data::alloc_case_arrays(int count) { own_case_arrays(count); }

void truss_data::free_case_arrays() { release_case_arrays(); }

case_counts wall_case_views::bind(const case_place& place) {
    view_binder bind_next(place, *this);
    bind_next(force);
    bind_next(ratio);
    bind_next(case_axial);
    bind_next(case_end_force);
    return bind_next.bound();
}

void wall_data::alloc_case_arrays(int count) { own_case_arrays(count); }

void wall_data::free_case_arrays() { release_case_arrays(); }

bool is_column_symbol(const std::string& symbol) {
    // Only the beginning is compared, so a symbol with a number after the prefix, such as "hc2",
    // counts as a column.
    return starts_with_any(symbol, {"c", "hc", "mc", "mhc"});
}
