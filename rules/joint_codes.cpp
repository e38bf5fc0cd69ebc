// Joint codes, class-label capacities and joint label texts.
#include "platform/numbers.h"
#include "rules/joint_codes.h"

#include <climits>
#include <cmath>

#include "model/records.h"
#include "platform/text.h"

namespace {

struct class_entry {
    const char* label;
    double capacity;
};

// Labels are compared as whole strings, so the quote or brackets are part of the key. "(い)" holds
// 0.0, the same result an unknown label gets.
constexpr class_entry class_table[] = {
    {"'(1)", 10.1}, {"'(2)", 15.9},   {"'(3)", 10.1}, {"'(4)", 15.9}, {"'(5)", 7.5},
    {"'(6)", 8.5},  {"(い)", 0.0},    {"(ろ)", 3.38}, {"(は)", 5.07}, {"(に)", 7.5},
    {"(ほ)", 8.5},  {"(へ)", 10.0},   {"(と)", 15.0}, {"(ち)", 20.0}, {"(り)", 25.0},
    {"(ぬ)", 30.0}, {"(り×2)", 50.0},
};

// Codes labelled with their length and count.
bool is_numbered_code(const std::string& code) {
    // The empty code is in the list, so a blank joint is labelled by its numbers alone, such as
    // "0*0".
    for (const char* shape : {"I", "If", "T", "L", "ト", "Is", "Isf", "X", "LX", "TX", ""}) {
        if (code == shape) return true;
    }
    return false;
}

// A double truncated toward zero, as "%d" (clamped to the int range).
std::string truncated_text(double value) { return strprintf("%d", saturating_int(value, INT_MIN)); }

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

double check_ratio(double demand, double capacity) {
    // A NaN or infinite capacity gives 0 whatever the demand.
    if (capacity == 0.0 || !std::isfinite(capacity)) {
        return demand > 0.0 && capacity == 0.0 ? max_check_ratio : 0.0;
    }
    const double ratio = demand / capacity;
    // Both comparisons below are false for NaN, so a NaN demand is turned into the failing ratio
    // here.
    if (std::isnan(ratio)) return max_check_ratio;
    if (ratio > max_check_ratio) return max_check_ratio;
    if (ratio < -max_check_ratio) return -max_check_ratio;
    return ratio;
}

// Forms 1 and 11 read end 0, forms 2 and 22 end 1. Type "I" with length 90.7 and count 2 gives
// "I90*2" for form 1 and "90*2" for form 11; a code outside the numbered list comes back alone,
// whatever the form.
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
