// Beam-end section loss: the class of each beam end from its joint counts and flags, the
// coefficient grid and shear limits by depth, and the search for the depth a beam needs.
#include "rules/section_loss.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "platform/text.h"
#include "rules/stress_check.h"

namespace {

// Upper bounds (mm) of the depth bands; a depth above the last uses the last band.
constexpr double band_limit[11] = {105, 120, 150, 180, 210, 240, 270, 300, 330, 360, 390};

int depth_band(double depth_mm) {
    for (int band = 0; band < 11; ++band) {
        if (depth_mm <= band_limit[band]) return band;
    }
    return 11;
}

constexpr double coefficient_grid[18][11] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.74, 0.74, 0.74, 0.73, 0.74, 0.74, 0.75, 0.76, 0.77, 0.78, 0.79},
    {0.45, 0.44, 0.44, 0.43, 0.45, 0.47, 0.50, 0.52, 0.54, 0.56, 0.58},
    {0.74, 0.74, 0.74, 0.73, 0.74, 0.75, 0.75, 0.76, 0.76, 0.75, 0.75},
    {0.45, 0.44, 0.44, 0.42, 0.42, 0.46, 0.48, 0.50, 0.49, 0.48, 0.48},
    {0.45, 0.44, 0.44, 0.43, 0.44, 0.45, 0.48, 0.50, 0.51, 0.52, 0.52},
    {0.77, 0.77, 0.77, 0.78, 0.79, 0.80, 0.81, 0.82, 0.83, 0.84, 0.85},
    {0.45, 0.45, 0.45, 0.47, 0.49, 0.52, 0.54, 0.57, 0.59, 0.61, 0.63},
    {0.14, 0.15, 0.17, 0.25, 0.32, 0.37, 0.42, 0.47, 0.51, 0.54, 0.57},
    {0.45, 0.45, 0.45, 0.46, 0.48, 0.49, 0.53, 0.55, 0.56, 0.56, 0.57},
    {0.14, 0.15, 0.17, 0.16, 0.19, 0.21, 0.35, 0.38, 0.37, 0.36, 0.36},
    {0.14, 0.15, 0.17, 0.21, 0.26, 0.30, 0.39, 0.43, 0.44, 0.45, 0.47},
    {0, 0, 0.71, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78},
    {0, 0, 0.42, 0.43, 0.45, 0.47, 0.49, 0.52, 0.54, 0.56, 0.58},
    {0, 0, 0.12, 0.22, 0.29, 0.34, 0.38, 0.43, 0.46, 0.49, 0.52},
    {0, 0, 0.42, 0.43, 0.44, 0.45, 0.48, 0.50, 0.51, 0.52, 0.53},
    {0, 0, 0.12, 0.14, 0.18, 0.20, 0.32, 0.35, 0.34, 0.33, 0.33},
    {0, 0, 0.12, 0.18, 0.24, 0.27, 0.35, 0.39, 0.40, 0.42, 0.43},
};

constexpr double shear_limit[12] = {0.49, 0.51, 0.47, 0.39, 0.46, 0.51,
                                    0.56, 0.45, 0.49, 0.52, 0.55, 0.5};

constexpr const char* category_label[18] = {
    "ALL", "A",     "A+A",   "B",  "B+B",  "A+B",    "C",    "A+C",    "A+A+C",
    "B+C", "B+B+C", "A+B+C", "CC", "A+CC", "A+A+CC", "B+CC", "B+B+CC", "A+B+CC",
};

// The three flags F1, F2, F3 and the counts A, B of end 0 (i) or 1 (j).
struct end_joints {
    int f1, f2, f3, a, b;
};

end_joints joints_of(const member_data& m, int end) {
    return {m.defect_flag[end], m.defect_flag[2 + end], m.defect_flag[4 + end], m.defect_count[end],
            m.defect_count[2 + end]};
}

// A size in m as mm, rounded to a micrometre so that sums of 30 mm steps land on whole mm.
double size_mm(double metres) { return std::round(metres * 1e6) / 1e3; }

bool is_beam(const member_data& m) { return contains(m.symbol, "g"); }

bool all_flags(const end_joints& e) { return e.f1 == 1 && e.f2 == 1 && e.f3 == 1; }

int category_of(const member_data& m, int end) {
    if (!is_beam(m)) return 12;
    const end_joints e = joints_of(m, end);
    const bool c = all_flags(e) || (e.f2 == 0 && e.f3 == 1);
    int base = 2;
    if (e.a == 0 && e.b == 0)
        base = 0;
    else if (e.a == 1 && e.b == 0)
        base = 1;
    else if (e.a == 0 && e.b == 1)
        base = 3;
    else if (e.b > 1)
        base = 4;
    else if (e.a == 1 && e.b == 1)
        base = 5;
    else if (e.a <= 1)
        base = 4;
    return c ? base + 6 : base;
}

// The class with the further CC step of an end whose three flags are all set.
int category_with_cc(const member_data& m, int end) {
    return category_of(m, end) + (all_flags(joints_of(m, end)) ? 6 : 0);
}

// The beam fails at depth D (mm) when its shear ratio exceeds the limit or its largest
// combined ratio exceeds the section-loss coefficient; equal values pass.
bool beam_fails(const CveskplotDoc& doc, int member, const member_data& m, double depth_mm) {
    const double shear = std::max(m.check_long.ratio[4], m.check_short.ratio[4]);
    if (shear > defect_limit_by_depth(depth_mm)) return true;
    const double combined = std::max({m.max_combined_long[0], m.max_combined_long[1],
                                      m.max_combined_short[0], m.max_combined_short[1]});
    return combined > doc.defect_coefficient(member, depth_mm);
}

}  // namespace

double defect_coefficient_by_depth(double depth_mm, int category) {
    if (category < 1 || category > 17) return 1.0;
    return coefficient_grid[category][std::min(depth_band(depth_mm), 10)];
}

std::string defect_category_label(int category) {
    if (category < 0 || category > 17) return "*";
    return category_label[category];
}

double defect_limit_by_depth(double depth_mm) { return shear_limit[depth_band(depth_mm)]; }

int CveskplotDoc::defect_category_i(int member) const { return category_of(m_member[member], 0); }
int CveskplotDoc::defect_category_j(int member) const { return category_of(m_member[member], 1); }

std::string CveskplotDoc::defect_label_i(int member) const {
    const member_data& m = m_member[member];
    return is_beam(m) ? defect_category_label(category_with_cc(m, 0)) : std::string();
}

std::string CveskplotDoc::defect_label_j(int member) const {
    const member_data& m = m_member[member];
    return is_beam(m) ? defect_category_label(category_with_cc(m, 1)) : std::string();
}

double CveskplotDoc::defect_coefficient(int member, double depth_mm) const {
    const member_data& m = m_member[member];
    if (m.defect_override > 0.0) return m.defect_override;
    return std::min(defect_coefficient_by_depth(depth_mm, category_with_cc(m, 0)),
                    defect_coefficient_by_depth(depth_mm, category_with_cc(m, 1)));
}

// The depth grows by 30 mm a step on a working copy until the beam passes, a strength is 0
// or the depth exceeds 10 m. A circular section (depth 0) grows its diameter instead, which
// then also serves as the depth of the tables, the 10 m stop and the result.
int CveskplotDoc::find_required_depth(int member) const {
    member_data copy;
    copy.assign(m_member[member]);
    const bool circular = copy.section_depth == 0.0;
    const int cases = std::min<int>(m_case_count, static_cast<int>(m_case_name.size()) - 1);
    double size = 0.0;
    for (;;) {
        copy.max_combined_long[0] = copy.max_combined_long[1] = 0.0;
        copy.max_combined_short[0] = copy.max_combined_short[1] = 0.0;
        copy.check_long.ratio[4] = copy.check_short.ratio[4] = 0.0;
        if (circular) {
            copy.section_width += 0.03;
        } else {
            copy.section_depth += 0.03;
        }
        copy.set_section_properties(copy.material, m_char_design, copy.section_depth,
                                    copy.section_width);
        size = circular ? copy.section_width : copy.section_depth;
        if (std::find(std::begin(copy.strength), std::end(copy.strength), 0.0) !=
            std::end(copy.strength)) {
            break;
        }
        for (int k = 0; k <= cases; ++k) {
            if (k > 0 && stress_check_skips_case(m_case_name[k])) continue;
            copy.check_load_case(k);
        }
        if (size > 10.0 || !beam_fails(*this, member, copy, size_mm(size))) break;
    }
    return static_cast<int>(size_mm(size));
}
