// Joint codes, class-label capacities, joint label texts and the floor type table.
#include "rules/joint_codes.h"

#include <cmath>

#include "model/records.h"
#include "platform/text.h"

namespace {

struct class_entry {
    const char* label;
    double capacity;
};

constexpr class_entry class_table[] = {
    {"'(1)", 10.1}, {"'(2)", 15.9}, {"'(3)", 10.1}, {"'(4)", 15.9}, {"'(5)", 7.5},
    {"'(6)", 8.5},  {"(い)", 0.0},  {"(ろ)", 3.38}, {"(は)", 5.07}, {"(に)", 7.5},
    {"(ほ)", 8.5},  {"(へ)", 10.0}, {"(と)", 15.0}, {"(ち)", 20.0}, {"(り)", 25.0},
    {"(ぬ)", 30.0}, {"(り×2)", 50.0},
};

constexpr double floor_table[35] = {
    1.96, 1.37, 3.14, 2.2,  3.92, 2.74, 7.84, 3.53, 0.59, 0.39, 0.71, 0.47,
    0.76, 0.51, 1.37, 0.98, 1.96, 1.37, 0.39, 0.2,  0.29, 0.59, 0.98, 0.35,
    0.71, 1.18, 0.47, 0.94, 1.57, 5.29, 3.92, 5.88, 13.5, 19.1, 0.98,
};

// Codes labelled with their length and count.
bool is_numbered_code(const std::string& code) {
    for (const char* shape : {"I", "If", "T", "L", "ト", "Is", "Isf", "X", "LX", "TX", ""}) {
        if (code == shape) return true;
    }
    return false;
}

// A double truncated toward zero, as "%d" (clamped to the int range).
std::string truncated_text(double value) {
    if (!(value > -2147483648.0)) value = -2147483648.0;
    if (!(value < 2147483647.0)) value = 2147483647.0;
    return strprintf("%d", static_cast<int>(value));
}

}  // namespace

double joint_class_capacity(const std::string& code) {
    for (const class_entry& entry : class_table) {
        if (code == entry.label) return entry.capacity;
    }
    return 0.0;
}

bool is_hardware_joint_code(const std::string& code) {
    for (const char* plain : {"L", "T", "I", "If", "ト", ""}) {
        if (code == plain) return false;
    }
    return true;
}

double floor_spec_capacity(int index) {
    return index >= 0 && index < 35 ? floor_table[index] : 0.0;
}

double check_ratio(double demand, double capacity) {
    if (capacity == 0.0 || !std::isfinite(capacity)) {
        return demand > 0.0 && capacity == 0.0 ? max_check_ratio : 0.0;
    }
    const double ratio = demand / capacity;
    if (std::isnan(ratio)) return max_check_ratio;
    if (ratio > max_check_ratio) return max_check_ratio;
    if (ratio < -max_check_ratio) return -max_check_ratio;
    return ratio;
}

std::string member_data::make_joint_label(int form) const {
    int end = 0;
    if (form == 1 || form == 11) {
        end = 0;
    } else if (form == 2 || form == 22) {
        end = 1;
    } else {
        return "";
    }
    const std::string code = replace_all(joint_type[end], "'", "");
    if (!is_numbered_code(code)) return code;
    const std::string numbers =
        truncated_text(joint_length[end]) + "*" + truncated_text(joint_count[end]);
    return form < 10 ? code + numbers : numbers;
}
