// Member stress check: section values, slenderness and buckling factors, the charred
// section of fire-design members, and the stresses and ratios of one load case.
#include "rules/stress_check.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/records.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "rules/joint_codes.h"

namespace {

// Slenderness given to a section without a radius of gyration (no area): buckles at once.
constexpr int unbounded_slenderness = 99999;

// Char depth of one face (m) by option 1..3; 0 for any other option.
double face_char_depth(int option, double d1, double d2, double d3) {
    switch (option) {
    case 1: return d1;
    case 2: return d2;
    case 3: return d3;
    default: return 0.0;
    }
}

// λ = l / i + 0.5, truncated; a zero radius gives the largest slenderness for a non-zero length.
int slenderness_of(double length, double radius) {
    if (radius <= 0.0 || !std::isfinite(radius)) return length > 0.0 ? unbounded_slenderness : 0;
    const double value = length / radius + 0.5;
    if (!(value < unbounded_slenderness)) return unbounded_slenderness;
    if (!(value > 0.0)) return 0;
    return static_cast<int>(value);
}

double radius_of(double inertia, double area) {
    if (area <= 0.0 || inertia <= 0.0) return 0.0;
    return std::sqrt(inertia / area);
}

struct section_shape {
    double area = 0, iy = 0, iz = 0, zy = 0, zz = 0;
};

section_shape circular(double diameter) {
    section_shape s;
    s.area = std::numbers::pi / 4.0 * diameter * diameter;
    s.iy = s.iz = std::numbers::pi / 64.0 * std::pow(diameter, 4);
    s.zy = s.zz = std::numbers::pi / 32.0 * std::pow(diameter, 3);
    return s;
}

section_shape rectangular(double b, double d) {
    section_shape s;
    s.area = b * d;
    s.iy = b * d * d * d / 12.0;
    s.iz = d * b * b * b / 12.0;
    s.zy = b * d * d / 6.0;
    s.zz = d * b * b / 6.0;
    return s;
}

// The five design forces of entry k: Nt, Nc, Qz, Qy, My, Mz.
struct case_forces {
    double nt = 0, nc = 0, qz = 0, qy = 0, my = 0, mz = 0;
};

case_forces forces_of(const member_data& m, int k) {
    return {case_value(m.design_force[0], k), case_value(m.design_force[1], k),
            case_value(m.design_force[2], k), case_value(m.design_force[3], k),
            case_value(m.design_force[4], k), case_value(m.design_force[5], k)};
}

// Stresses (N/mm2) and ratios of one entry on a section; ratios are demand over capacity in
// forces, so a zero area or allowable stress gives the clamped 999.99, never a division by 0.
void stresses_and_ratios(const case_forces& f, const section_shape& s, double eta,
                         const double allowable[4], stress_check_values& out) {
    const double shear = 1.5 * std::max(f.qz, f.qy);
    const double demand[5] = {f.nc, f.nt, f.mz, f.my, shear};
    const double divisor[5] = {s.area, s.area, s.zz, s.zy, s.area};
    const double strength[5] = {allowable[0] * eta, allowable[1], allowable[2], allowable[2],
                                allowable[3]};
    for (int i = 0; i < 5; ++i) {
        out.stress[i] = check_ratio(demand[i] / 1000.0, divisor[i]);
        out.ratio[i] = check_ratio(demand[i] / 1000.0, divisor[i] * strength[i]);
    }
}

// A sum of ratios, clamped like every ratio.
double ratio_sum(double a, double b, double c) {
    return std::clamp(a + b + c, -max_check_ratio, max_check_ratio);
}

}  // namespace

std::vector<bool> stress_skipped_cases(const std::vector<std::string>& case_names, int cases) {
    std::vector<bool> skipped(static_cast<std::size_t>(std::max(cases, 0)) + 1, false);
    for (int k = 1; k <= cases; ++k) skipped[k] = stress_check_skips_case(case_names[k]);
    return skipped;
}

double stress_duration_factor(int k) {
    if (k == 1) return 1.1 / 3.0;
    if (k == 2) return 1.6 / 3.0;
    return 2.0 / 3.0;
}

double buckling_factor_of(int slenderness) {
    if (slenderness <= 30) return 1.0;
    if (slenderness <= 100) return 1.3 - 0.01 * slenderness;
    return 3000.0 / (static_cast<double>(slenderness) * slenderness);
}

void member_data::set_section_properties(int material_number, int char_option, double depth,
                                         double width) {
    material = material_number;
    section_width = width;
    section_depth = depth;
    const double b = width, d = depth;

    double loss_width = b, loss_depth = b;
    if (char_loss[0] > 0.0 || char_loss[1] > 0.0) {
        loss_width = char_loss[0];
        loss_depth = char_loss[1];
    } else if (starts_with_any(symbol, {"mc", "mg", "mt", "mbr", "mr"})) {
        loss_width = loss_depth = 2.0 * face_char_depth(char_option, 0.03, 0.045, 0.06);
    } else if (starts_with(symbol, "mh")) {
        loss_width = loss_depth = 2.0 * face_char_depth(char_option, 0.025, 0.035, 0.045);
    }

    const bool is_circular = b != 0.0 && d == 0.0;
    if (b != 0.0) {
        const section_shape s = is_circular ? circular(b) : rectangular(b, d);
        section_values[0] = s.area;
        section_values[1] = s.iy;
        section_values[2] = s.iz;
        section_values[3] = s.zy;
        section_values[4] = s.zz;
    }
    if (is_circular) {
        radius_of_gyration[0] = radius_of_gyration[1] = b / 4.0;
    } else {
        radius_of_gyration[0] = radius_of(section_values[1], section_values[0]);
        radius_of_gyration[1] = radius_of(section_values[2], section_values[0]);
    }
    slenderness[0] = slenderness_of(buckling_length[1], radius_of_gyration[0]);
    slenderness[1] = slenderness_of(buckling_length[0], radius_of_gyration[1]);
    buckling_factor[0] = buckling_factor_of(slenderness[0]);
    buckling_factor[1] = buckling_factor_of(slenderness[1]);

    if (!starts_with(symbol, "m") || char_option < 1 || char_option > 3) return;
    // A loss larger than the section leaves nothing (0), never a negative size.
    charred_section_values& c = charred_section;
    section_shape s;
    if (is_circular) {
        c.width = std::max(b - loss_width, 0.0);
        s = circular(c.width);
        c.radius_y = c.radius_z = c.width / 4.0;
    } else {
        if (b == 0.0) {
            c.width = c.depth = 0.0;
            s = {section_values[0], section_values[1], section_values[2], section_values[3],
                 section_values[4]};
        } else {
            c.width = std::max(b - loss_width, 0.0);
            c.depth = std::max(d - loss_depth, 0.0);
            s = rectangular(c.width, c.depth);
        }
        c.radius_y = radius_of(s.iy, s.area);
        c.radius_z = radius_of(s.iz, s.area);
    }
    c.area = s.area, c.iy = s.iy, c.iz = s.iz, c.zy = s.zy, c.zz = s.zz;
    c.slenderness[0] = slenderness_of(buckling_length[1], c.radius_y);
    c.slenderness[1] = slenderness_of(buckling_length[0], c.radius_z);
    c.eta_y = buckling_factor_of(c.slenderness[0]);
    c.eta_z = buckling_factor_of(c.slenderness[1]);
}

void member_data::check_load_case(int k) {
    const double factor = stress_duration_factor(k);
    for (int i = 0; i < 4; ++i) allowable[i] = factor * strength[i];
    compute_stress_ratios(k == 1 ? &check_long : k == 0 ? &check_short : nullptr, k);
    if (k != 1 || !starts_with(symbol, "m")) return;
    for (int i = 0; i < 4; ++i) allowable[i] = 2.0 / 3.0 * strength[i];
    compute_charred_ratios(check_charred);
}

void member_data::compute_stress_ratios(stress_check_values* out, int k) {
    const section_shape s{section_values[0], section_values[1], section_values[2],
                          section_values[3], section_values[4]};
    stress_check_values values;
    stresses_and_ratios(forces_of(*this, k), s, std::min(buckling_factor[0], buckling_factor[1]),
                        allowable, values);
    if (out != nullptr) {
        std::copy(std::begin(values.stress), std::end(values.stress), out->stress);
        std::copy(values.ratio, values.ratio + 5, out->ratio);
    }
    if (k < 1) return;
    double* maxima = k == 1 ? max_combined_long : max_combined_short;
    const double with_compression = ratio_sum(values.ratio[2], values.ratio[3], values.ratio[0]);
    const double with_tension = ratio_sum(values.ratio[2], values.ratio[3], values.ratio[1]);
    maxima[0] = std::max(maxima[0], with_compression);
    maxima[1] = std::max(maxima[1], with_tension);
    if (maxima[0] == with_compression) governing_case[0] = k;
    if (maxima[1] == with_tension) governing_case[1] = k;
    maxima[2] = std::max(maxima[0], maxima[1]);
}

void member_data::compute_charred_ratios(stress_check_values& out) {
    const charred_section_values& c = charred_section;
    const section_shape s{c.area, c.iy, c.iz, c.zy, c.zz};
    stresses_and_ratios(forces_of(*this, 1), s, std::min(c.eta_y, c.eta_z), allowable, out);
    out.ratio[5] = ratio_sum(out.ratio[2], out.ratio[3], out.ratio[0]);
    out.ratio[6] = ratio_sum(out.ratio[2], out.ratio[3], out.ratio[1]);
}
