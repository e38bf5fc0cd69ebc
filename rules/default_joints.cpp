// Default joint shapes and lengths of new joints: the member's orientation flags, the
// shape code of an empty joint and the length, count and angle code of an unset one.
#include <cmath>
#include <initializer_list>

#include "model/records.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

bool is_plain_code(const std::string& code) {
    for (const char* plain : {"L", "T", "I", "If", "ト", ""}) {
        if (code == plain) return true;
    }
    return false;
}

// Sills and horizontal members, by prefix: a plan brace "sbr…" is among them ("sb").
bool is_horizontal_member(const std::string& symbol) {
    return starts_with_any(symbol, {"dodai", "dg", "dc", "gr", "sgr", "sr", "sb", "yb", "sa"});
}

int truncated_mm(double metres) {
    const double mm = metres * 1000.0;
    return fits_int(mm) ? saturating_int(mm) : 0;
}

// Joint length of a brace: 100 mm, 90 mm beside a 120 mm member.
double brace_length(double size) { return size == 120.0 ? 90.0 : 100.0; }

}  // namespace

void member_data::check_brace_angles(unsigned char* flags) const {
    const double h = plan_angle, s = slope;
    const bool in_band = h >= 10.0 && h <= 160.0;
    if (starts_with_any(symbol, {"br", "gr", "mr", "mhr"}) && s != 0.0) {
        if (in_band) flags[1] = 1;
        if (h <= 35.0 || h >= 55.0) flags[0] = 1;
    }
    if (starts_with_any(symbol, {"sbr", "sgr", "mbr", "mhbr", "sr", "sb", "yb", "sa"}) &&
        s != 90.0) {
        if (in_band) flags[3] = 1;
        if (h <= 80.0 || h >= 100.0) flags[2] = 1;
    }
    if (starts_with_any(symbol, {"br", "gr", "mr", "mhr", "t", "mt", "mht"}) && s >= 25.0) {
        if (in_band) flags[5] = 1;
        if (h <= 80.0 || h >= 100.0) flags[4] = 1;
    }
}

void member_data::set_joint_shape(std::string& code, int restraint_2, int restraint_3,
                                  int angle_code, int situation) const {
    if (is_horizontal_member(symbol)) return;
    if (restraint_2 != 1 && restraint_3 != 1) return;
    if (!code.empty()) return;
    switch (situation) {
    case 1: code = angle_code > 0 ? "ト" : "I"; break;
    case 2: code = "T"; break;
    case 3: code = "L"; break;
    default: break;
    }
}

void member_data::set_default_joint(double& length, double& count, int& angle_code,
                                    std::string& code, int restraint_2, int restraint_3,
                                    int support, int joint_kind, double size, double force) const {
    if (!is_plain_code(code) || length != 0.0) return;
    if (support == 1 || support == 2) {
        length = 150.0;
        count = support;
        return;
    }
    if (restraint_2 != 1 && restraint_3 != 1) return;
    const int width = truncated_mm(section_width);
    const int depth = truncated_mm(section_depth);

    if (starts_with_any(symbol, {"br", "mr", "mhr"})) {
        length = brace_length(size);
        if (joint_kind == 3) code = "ト";
        if (slope == 0.0) {
            count = 1;
        } else {
            count = width >= 150 ? 4 : 2;
            angle_code = 1;
        }
    } else if (starts_with_any(symbol, {"sbr", "mbr", "mhbr"})) {
        length = brace_length(size);
        if (joint_kind == 3) code = "ト";
        count = 1;
        if (plan_angle != 0.0 && plan_angle != 90.0) angle_code = 1;
    } else if (is_column_symbol(symbol)) {
        count = width >= 150 && depth >= 150 ? 2 : 1;
        length = 100.0;
    } else if (starts_with_any(symbol, {"t", "ht", "mht"})) {
        if (slope >= 25.0) {
            length = 100.0;
            count = 1;
            angle_code = 2;
        }
    } else if (!is_horizontal_member(symbol)) {
        count = joint_kind == 2 || joint_kind == 3 ? std::ceil(force / 5.97 / 0.8) : 1.0;
        length = brace_length(size);
    }
}
