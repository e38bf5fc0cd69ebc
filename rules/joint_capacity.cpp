// Joint capacities of plain shape-coded joints: tensile capacity by joint kind, per-unit
// capacity by length band or joint angle, shear capacity and the joint direction angle.
#include "rules/joint_capacity.h"

#include <climits>
#include <cmath>

#include "model/document.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

constexpr double rated_unit_capacity = 5.97;

// Per-unit capacity (kN) by length band; the second table is that of joint kind 4.
double band_unit_capacity(int length, bool kind_4) {
    // Each band includes its lower bound: 89 gives 6.51 for kind 4 and 5.86 otherwise, while 90
    // gives 7.32 and 6.59. Below 25 the value is tiny but not zero, so a nonzero count still gives
    // a nonzero capacity.
    if (length < 25) return 0.00001;
    if (length < 50) return 1.95;
    if (length < 75) return 3.91;
    if (length < 90) return kind_4 ? 6.51 : 5.86;
    if (length < 100) return kind_4 ? 7.32 : 6.59;
    if (length < 125) return kind_4 ? 7.63 : 6.86;
    if (length < 140) return kind_4 ? 8.5 : 7.65;
    if (length < 150) return kind_4 ? 9.08 : 8.17;
    return 10.2;
}

// Per-unit capacity (kN) by joint angle in whole degrees.
double angle_unit_capacity(int angle) { return 9.11 + (15.56 - 9.11) * angle / 90.0; }

// Per-piece rated capacity by length band: below 100, 100..150, 150..200, 200 and above.
double rated_by_length(double length, double b100, double b150, double b200) {
    if (length < 100) return 0.0;
    // The length is not truncated here, so 149.9 still takes b100.
    if (length < 150) return b100;
    if (length < 200) return b150;
    return b200;
}

// Tensile capacity of an "I…" joint or of the other codes in the rated tables.
double rated_piece_capacity(const std::string& code, double length, double count) {
    // Four or more pieces change the table for the whole joint, not just for the extra pieces: at
    // length 120, three give 18.97 * 3 = 56.91 and four give 12.58 * 4 = 50.32.
    if (starts_with(code, "I") && count >= 4)
        return rated_by_length(length, 12.58, 28.8, 22.65) * count;
    return rated_by_length(length, 18.97, 28.8, 33.4) * count;
}

// Joint kind 2 ("評定耐力").
double rated_capacity_1(const std::string& code, double length, double count) {
    // T and L have one fixed capacity per joint, so length and count do not enter.
    if (code == "T") return 23.0;
    if (code == "L") return 11.9;
    if (code == "ト") return 10.435 * 0.5 * count;
    return rated_piece_capacity(code, length, count);
}

// Joint kind 3 ("評定耐力2").
double rated_capacity_2(const std::string& code, double length, double count) {
    if (code == "T") return 23.0;
    if (code == "L") return 11.9;
    if (code == "ト") return 7.88 * count;
    // Must be caught before the fallback below, which is proportional to the length: count 2 and
    // length 105 give 0.169 * 2 * 105 = 35.49.
    if (starts_with(code, "I")) return rated_piece_capacity(code, length, count);
    return 0.169 * count * length;
}

}  // namespace

double trial_unit_capacity(int length, int type, int trial_kind, double count) {
    if (trial_kind == 1) return rated_unit_capacity * count;
    // Trial joints use the first band table even when the document's joint kind is 4.
    const double unit = type == 1 ? band_unit_capacity(length, false) : angle_unit_capacity(type);
    return unit * count;
}

double trial_shear_capacity(int type, int trial_kind, double length, double count) {
    return trial_unit_capacity(saturating_int(length, INT_MIN), type, trial_kind, count);
}

double CveskplotDoc::joint_tension_capacity(const std::string& code, double length,
                                            double count) const {
    // Kind 4 has no case of its own and takes the default factor; its separate table applies to
    // the per-unit capacity.
    switch (m_joint_kind) {
    case 1: return 0.158 * count * length;
    case 2: return rated_capacity_1(code, length, count);
    case 3: return rated_capacity_2(code, length, count);
    default: return 0.169 * count * length;
    }
}

double CveskplotDoc::joint_unit_capacity(int length, int type, double count) const {
    if (m_joint_kind == 2 || m_joint_kind == 3) return rated_unit_capacity * count;
    const double unit =
        type == 1 ? band_unit_capacity(length, m_joint_kind == 4) : angle_unit_capacity(type);
    return unit * count;
}

double CveskplotDoc::joint_tension_axis_capacity(const std::string& code, double angle,
                                                 double length, double count) const {
    const double capacity = joint_tension_capacity(code, length, count);
    // At an angle the tensile direction carries force * cos, so dividing the capacity by cos gives
    // the same ratio for the full axial force: at 60 degrees the capacity doubles. Kind 3 uses the
    // capacity undivided.
    if (m_joint_kind == 3) return capacity;
    return capacity / std::cos(angle * std::numbers::pi / 180.0);
}

double CveskplotDoc::trial_tension_axis_capacity(const std::string& code, int trial_kind,
                                                 double count, double angle, double length) const {
    // The base capacity still follows the document's joint kind; trial_kind decides just whether
    // the angle correction is applied.
    const double capacity = joint_tension_capacity(code, length, count);
    if (trial_kind == 1) return capacity;
    return capacity / std::cos(angle * std::numbers::pi / 180.0);
}

double CveskplotDoc::joint_shear_capacity(int type, double count, double length) const {
    if (m_joint_kind == 2 || m_joint_kind == 3) return rated_unit_capacity * count;
    return joint_unit_capacity(saturating_int(length, INT_MIN), type, count);
}

double CveskplotDoc::joint_direction_angle(int member_index, double angle_code) const {
    // Codes 1 and 2 stand for angles taken from the member; another value is already an angle in
    // degrees and is returned untruncated. With an incline of 30, code 1 gives 30 and code 2 gives
    // 60.
    const int code = saturating_int(angle_code, INT_MIN);
    if (code != 1 && code != 2) return angle_code;
    if (!m_member.holds(member_index)) return 0.0;
    const double incline = m_member[member_index].incline;
    return code == 1 ? incline : 90.0 - incline;
}
