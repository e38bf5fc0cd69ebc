// The load-case rules: what each kind of pass, check and report makes of a case's name.
#include "model/load_case_rules.h"

#include "platform/text.h"

double joint_case_factor(int load_case) {
    if (load_case == long_term_case) return 1.0 / 0.55;
    if (load_case == medium_term_case) return 1.25;
    return 1.0;
}

double stress_case_factor(int load_case) { return load_case == medium_term_case ? 1.25 : 1.0; }

bool is_long_term_case(const std::string& name) { return starts_with(name, "長期"); }

bool is_exact_long_term_case(const std::string& name) { return name == "長期"; }

bool is_eccentric_x_case(const std::string& name) {
    return starts_with_any(name, {"偏心X", "偏心x"});
}

bool is_eccentric_y_case(const std::string& name) {
    return starts_with_any(name, {"偏心Y", "偏心y"});
}

bool names_eccentric_case(const std::string& name) { return contains(name, "偏心"); }

bool is_wind_x_plus_case(const std::string& name) {
    return starts_with_any(name, {"暴風X+", "暴風x+"});
}

bool is_wind_x_case(const std::string& name) { return starts_with_any(name, {"暴風X", "暴風x"}); }

bool is_wind_y_plus_case(const std::string& name) {
    return starts_with_any(name, {"暴風Y+", "暴風y+"});
}

bool is_wind_y_case(const std::string& name) { return starts_with_any(name, {"暴風Y", "暴風y"}); }

bool is_seismic_case(const std::string& name) { return contains(name, "地震"); }

bool is_nvalue_case(const std::string& name) { return contains(name, "N値"); }

bool names_dummy_case(const std::string& name) { return contains(name, "ダミー"); }

bool is_horizontal_case(const std::string& name) {
    return contains_any(name, {"EX", "EY", "WX", "WY"});
}

bool names_x_direction(const std::string& name) { return contains_any(name, {"x", "X"}); }

bool names_y_direction(const std::string& name) { return contains_any(name, {"y", "Y"}); }

bool sets_direction_ratios(const std::string& name) {
    return !contains(name, "偏") && (names_x_direction(name) || names_y_direction(name));
}

bool is_wall_floor_workbook_case(const std::string& name) {
    return (names_x_direction(name) || names_y_direction(name)) &&
           !contains_any(name, {"偏芯", "偏心"});
}

bool stress_check_skips_case(const std::string& name) {
    return starts_with_any(name, {"偏芯", "偏心", "ダミー", "N値"});
}

bool joint_check_skips_case(const std::string& name) {
    return starts_with_any(name, {"偏芯", "偏心", "ダミー", "N値", "梁上"});
}

bool beam_summary_skips_case(const std::string& name) {
    return contains_any(name, {"ダミー", "偏心", "積載なし", "架構用"});
}

bool is_short_term_display_case(const std::string& name) {
    return contains_any(name, {"S", "EX", "EY", "WX", "WY"});
}

bool adds_long_term_in_conversion(const std::string& name) { return contains(name, "S"); }
