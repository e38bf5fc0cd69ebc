// Joint check: per-end ratios of axial, shear and bending forces against the joint's
// capacities over the load cases and the per-member judgement.
#include "model/table_rows.h"
#include "rules/joint_check.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/document.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "rules/joint_capacity.h"
#include "rules/joint_codes.h"

namespace {

// Forces of one member end in one load case, magnitudes times the case factor (kN, kN·m).
struct end_forces {
    double tension = 0, compression = 0, shear = 0, moment = 0;
};

end_forces forces_at_end(const member_data& m, int end, int load_case) {
    const double f = joint_case_factor(load_case);
    const int base = end == 0 ? force_n_i : force_n_j;
    end_forces forces;
    forces.tension = std::fabs(case_value(m.axial_part[2 + end], load_case)) * f;
    forces.compression = std::fabs(case_value(m.axial_part[end], load_case)) * f;
    forces.shear = std::max(std::fabs(case_value(m.case_force[base + 1], load_case)),
                            std::fabs(case_value(m.case_force[base + 2], load_case))) *
                   f;
    forces.moment = std::max(std::fabs(case_value(m.case_force[base + 4], load_case)),
                             std::fabs(case_value(m.case_force[base + 5], load_case))) *
                    f;
    return forces;
}

bool is_zero_capacity_class(const std::string& code) { return code == "(いa)" || code == "(い)"; }

// The part of the axial and shear check common to real and trial joints: the squared
// interaction for a joint at exactly 0 degrees, then the largest single ratio.
double combine_axial_shear(int square, double angle, double r_tension, double r_shear,
                           double r_sine) {
    double r = square == 1 && angle == 0.0 ? r_tension * r_tension + r_shear * r_shear : 0.0;
    return std::max({r, r_tension, r_shear, r_sine});
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

int whole(double value) { return saturating_int(value, INT_MIN); }

}  // namespace

const char* joint_verdict_text(double ratio) { return ratio < 1.0 ? "OK" : "NG"; }

// ---- kernels of one end in one load case --------------------------------------------------

double CveskplotDoc::joint_axial_shear_ratio(const std::string& code, int mode, int square,
                                             double tension, double shear, double compression,
                                             double length, double count, double angle) const {
    const int type = mode == 2 ? whole(angle) : 1;
    const double sine = std::sin(radians(angle));
    const bool compression_check = m_joint_check == 0 || m_joint_check == 3;
    if (!is_hardware_joint_code(code) && length * count != 0.0) {
        const int whole_length = whole(length);
        const double r_tension =
            check_ratio(tension, joint_tension_axis_capacity(code, angle, length, count));
        const double r_sine =
            m_joint_kind == 3
                ? 0.0
                : check_ratio(tension * sine, joint_unit_capacity(whole_length, type, count));
        const double r_shear = check_ratio(shear, joint_shear_capacity(type, count, length));
        double r = combine_axial_shear(square, angle, r_tension, r_shear, r_sine);
        if (compression_check) {
            const double capacity = m_joint_kind == 3
                                        ? (5.97 + 1.83 * angle / 90.0) * count
                                        : joint_unit_capacity(whole_length, type, count);
            r = std::max(r, check_ratio(compression * sine, capacity));
        }
        return r;
    }
    // Class labels and other codes: length and count hold the tensile and shear capacities.
    double r_tension =
        length != 0.0 ? check_ratio(tension * std::cos(radians(angle)), length) : 0.0;
    const double r_sine = count != 0.0 ? check_ratio(tension * sine, count) : 0.0;
    if (is_zero_capacity_class(code) && tension > 0.0) r_tension = 1.0;
    const double r_shear = count != 0.0 ? check_ratio(shear, count) : 0.0;
    double r = combine_axial_shear(square, angle, r_tension, r_shear, r_sine);
    if (compression_check && count != 0.0) r = std::max(r, check_ratio(compression * sine, count));
    return r;
}

double CveskplotDoc::trial_axial_shear_ratio(const std::string& code, int mode, int square,
                                             int trial_kind, double tension, double shear,
                                             double compression, double length, double count,
                                             double angle) const {
    if (is_hardware_joint_code(code) || length * count == 0.0) return 0.0;
    const int type = mode == 2 ? whole(angle) : 1;
    const int whole_length = whole(length);
    const double sine = std::sin(radians(angle));
    const double r_tension =
        check_ratio(tension, trial_tension_axis_capacity(code, trial_kind, count, angle, length));
    const double r_sine =
        trial_kind == 0
            ? check_ratio(tension * sine, trial_unit_capacity(whole_length, type, 0, count))
            : 0.0;
    const double r_shear =
        check_ratio(shear, trial_shear_capacity(type, trial_kind, length, count));
    double r = combine_axial_shear(square, angle, r_tension, r_shear, r_sine);
    if (m_joint_check == 0 || m_joint_check == 3) {
        const double capacity = trial_kind == 1
                                    ? (5.97 + 1.83 * angle / 90.0) * count
                                    : trial_unit_capacity(whole_length, type, trial_kind, count);
        r = std::max(r, check_ratio(compression * sine, capacity));
    }
    return r;
}

double CveskplotDoc::joint_bending_ratio(const std::string& code, double moment, double length,
                                         double count, double angle, double bend_capacity,
                                         double bend_height, double tension,
                                         double compression) const {
    const bool reduce = m_bend_compression == 1 && compression > 0.0 && bend_height != 0.0;
    double r = 0.0, r_tension = 0.0;
    if (!is_hardware_joint_code(code) && length * count != 0.0) {
        const double capacity = joint_tension_axis_capacity(code, angle, length, count);
        r_tension = check_ratio(tension, capacity);
        if (reduce) r = check_ratio(moment / bend_height - compression, 0.5 * capacity);
    } else {
        if (length != 0.0) {
            r_tension = check_ratio(tension * std::cos(radians(angle)), length);
            if (reduce) r = check_ratio(moment / bend_height - compression, 0.5 * length);
        }
        if (is_zero_capacity_class(code) && tension > 0.0) r_tension = 1.0;
    }
    if (tension > 0.0 || m_bend_compression == 0) {
        r = (bend_capacity != 0.0 ? check_ratio(moment, bend_capacity) : 0.0) + r_tension;
    }
    return std::min(r, max_check_ratio);
}

double CveskplotDoc::trial_bending_ratio(const std::string& code, int trial_kind,
                                         double compression, double moment, double length,
                                         double count, double angle, double bend_capacity,
                                         double bend_height, double tension) const {
    double r = 0.0, r_tension = 0.0;
    if (!is_hardware_joint_code(code) && length * count != 0.0) {
        r_tension = check_ratio(
            tension, trial_tension_axis_capacity(code, trial_kind, count, angle, length));
        if (m_bend_compression == 1 && compression > 0.0 && bend_height != 0.0) {
            r = check_ratio(moment / bend_height - compression,
                            0.5 * joint_tension_axis_capacity(code, angle, length, count));
        }
    }
    if (tension > 0.0 || m_bend_compression == 0) {
        r = (bend_capacity != 0.0 ? check_ratio(moment, bend_capacity) : 0.0) + r_tension;
    }
    return std::min(r, max_check_ratio);
}

// ---- per-end maxima over the load cases ---------------------------------------------------

namespace {

// The load-case loop of max_joint_ratio_* and column_head_foot_ratio_*: the largest ratio,
// and the governing case of the bending ratio written into the end's joint_case.
// square 1 combines tension and shear by squares; bending_only leaves the axial ratio out.
double end_ratio_over_cases(CveskplotDoc& doc, const joint_check_args& a, int end, int square,
                            bool bending_only) {
    if (!doc.m_member.holds(a.member)) return 0.0;
    member_data& m = doc.m_member[a.member];
    m.joint_case[end] = 0;
    double r = 0.0, best = 0.0;
    const int cases = std::min(doc.m_case_count, static_cast<int>(doc.m_case_name.size()) - 1);
    for (int v = 1; v <= cases; ++v) {
        if (joint_check_skips_case(doc.m_case_name[v])) continue;
        const end_forces f = forces_at_end(m, end, v);
        if (!bending_only) {
            r = std::max(r, doc.joint_axial_shear_ratio(a.code, a.mode, square, f.tension, f.shear,
                                                        f.compression, a.length, a.count, a.angle));
        }
        const double r2 =
            doc.joint_bending_ratio(a.code, f.moment, a.length, a.count, a.angle, a.bend_capacity,
                                    a.bend_height, f.tension, f.compression);
        r = std::max(r, r2);
        if (v == 1) {
            m.joint_case[end] = 1;
            best = r2;
        } else if (r2 > best) {
            best = r2;
            m.joint_case[end] = v;
        }
    }
    return r;
}

double trial_ratio_over_cases(const CveskplotDoc& doc, const joint_check_args& a, int end) {
    if (!doc.m_member.holds(a.member)) return 0.0;
    const member_data& m = doc.m_member[a.member];
    double r = 0.0;
    const int cases = std::min(doc.m_case_count, static_cast<int>(doc.m_case_name.size()) - 1);
    for (int v = 1; v <= cases; ++v) {
        if (joint_check_skips_case(doc.m_case_name[v])) continue;
        const end_forces f = forces_at_end(m, end, v);
        r = std::max(
            {r,
             doc.trial_axial_shear_ratio(a.code, a.mode, 0, a.flag, f.tension, f.shear,
                                         f.compression, a.length, a.count, a.angle),
             doc.trial_bending_ratio(a.code, a.flag, f.compression, f.moment, a.length, a.count,
                                     a.angle, a.bend_capacity, a.bend_height, f.tension)});
    }
    return r;
}

}  // namespace

double CveskplotDoc::max_joint_ratio_i(joint_check_args args) {
    return end_ratio_over_cases(*this, args, 0, 0, args.flag == 1);
}

double CveskplotDoc::max_joint_ratio_j(joint_check_args args) {
    return end_ratio_over_cases(*this, args, 1, 0, args.flag == 1);
}

double CveskplotDoc::column_head_foot_ratio_i(joint_check_args args) {
    return end_ratio_over_cases(*this, args, 0, 1, false);
}

double CveskplotDoc::column_head_foot_ratio_j(joint_check_args args) {
    return end_ratio_over_cases(*this, args, 1, 1, false);
}

double CveskplotDoc::trial_joint_ratio_i(joint_check_args args) const {
    return trial_ratio_over_cases(*this, args, 0);
}

double CveskplotDoc::trial_joint_ratio_j(joint_check_args args) const {
    return trial_ratio_over_cases(*this, args, 1);
}

// ---- judgement -----------------------------------------------------------------------------

void CveskplotDoc::judge_member_joints(int member_index, int mode) {
    if (!m_member.holds(member_index)) return;
    double ratio[2] = {};
    for (int end = 0; end < 2; ++end) {
        const member_data& m = m_member[member_index];
        joint_check_args args;
        args.code = m.joint_type[end];
        args.member = member_index;
        args.mode = mode;
        args.flag = 0;
        args.length = m.joint_length[end];
        args.count = m.joint_count[end];
        args.angle = joint_direction_angle(member_index, m.joint_angle[end]);
        args.bend_capacity = m.joint_bending[end];
        args.bend_height = m.joint_bending[2 + end];
        ratio[end] = end == 0 ? max_joint_ratio_i(args) : max_joint_ratio_j(args);
    }
    member_data& m = m_member[member_index];
    for (int end = 0; end < 2; ++end) {
        m.joint_ratio[end] = ratio[end];
        const bool no_joint =
            !is_hardware_joint_code(m.joint_type[end]) && m.joint_length[end] == 0.0;
        m.joint_verdict[end] = no_joint ? "" : joint_verdict_text(ratio[end]);
    }
    m.joint_ratio_max = ratio[0] > ratio[1] ? ratio[0] : ratio[1];
}

void CveskplotDoc::judge_all_joints() {
    const int mode = m_joint_check == 2 || m_joint_check == 3 ? 2 : 1;
    for (int m : m_member.indices()) {
        for (int end = 0; end < 2; ++end) {
            const double capacity = joint_class_capacity(m_member[m].joint_type[end]);
            if (capacity != 0.0) m_member[m].joint_length[end] = capacity;
        }
        judge_member_joints(m, mode);
    }
}
