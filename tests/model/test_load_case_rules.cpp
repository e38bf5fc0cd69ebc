// The load-case rules as one table: each name with the questions it answers yes to; every
// question left out of a row must answer no.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/load_case_rules.h"

namespace {

enum question {
    long_term,
    exact_long_term,
    eccentric_x,
    eccentric_y,
    names_eccentric,
    wind_x_plus,
    wind_x,
    wind_y_plus,
    wind_y,
    seismic,
    nvalue,
    dummy,
    horizontal,
    x_direction,
    y_direction,
    direction_ratios,
    wall_floor_case,
    stress_skips,
    joint_skips,
    beam_skips,
    short_term_display,
    adds_long_term,
};

const std::vector<std::pair<question, std::function<bool(const std::string&)>>> questions = {
    {long_term, is_long_term_case},
    {exact_long_term, is_exact_long_term_case},
    {eccentric_x, is_eccentric_x_case},
    {eccentric_y, is_eccentric_y_case},
    {names_eccentric, names_eccentric_case},
    {wind_x_plus, is_wind_x_plus_case},
    {wind_x, is_wind_x_case},
    {wind_y_plus, is_wind_y_plus_case},
    {wind_y, is_wind_y_case},
    {seismic, is_seismic_case},
    {nvalue, is_nvalue_case},
    {dummy, names_dummy_case},
    {horizontal, is_horizontal_case},
    {x_direction, names_x_direction},
    {y_direction, names_y_direction},
    {direction_ratios, sets_direction_ratios},
    {wall_floor_case, is_wall_floor_workbook_case},
    {stress_skips, stress_check_skips_case},
    {joint_skips, joint_check_skips_case},
    {beam_skips, beam_summary_skips_case},
    {short_term_display, is_short_term_display_case},
    {adds_long_term, adds_long_term_in_conversion},
};

}  // namespace

TEST(LoadCaseRules, EachNameAnswersItsQuestions) {
    const struct {
        std::string name;
        std::set<question> yes;
    } cases[] = {
        {"", {}},
        {"長期", {long_term, exact_long_term}},
        {"長期2", {long_term}},  // begins 長期 but is not the storey forces' case
        {"中期", {}},
        {"地震EX",
         {seismic, horizontal, x_direction, direction_ratios, wall_floor_case, short_term_display}},
        {"地震EY",
         {seismic, horizontal, y_direction, direction_ratios, wall_floor_case, short_term_display}},
        {"暴風X+", {wind_x_plus, wind_x, x_direction, direction_ratios, wall_floor_case}},
        {"暴風x", {wind_x, x_direction, direction_ratios, wall_floor_case}},
        {"暴風Y+", {wind_y_plus, wind_y, y_direction, direction_ratios, wall_floor_case}},
        {"暴風y", {wind_y, y_direction, direction_ratios, wall_floor_case}},
        // "偏心" holds no "S" and "偏心Y" no "EY" read as whole characters
        {"偏心X",
         {eccentric_x, names_eccentric, x_direction, stress_skips, joint_skips, beam_skips}},
        {"偏心y",
         {eccentric_y, names_eccentric, y_direction, stress_skips, joint_skips, beam_skips}},
        {"偏心Y",
         {eccentric_y, names_eccentric, y_direction, stress_skips, joint_skips, beam_skips}},
        // 偏芯 is skipped by the checks but is no eccentric case, and sets no ratio
        {"偏芯X", {x_direction, stress_skips, joint_skips}},
        // 偏心 after other letters: named eccentric, but not skipped by the checks
        {"X偏心", {x_direction, names_eccentric, beam_skips}},
        {"ダミー", {dummy, stress_skips, joint_skips, beam_skips}},
        {"長期ダミー", {long_term, dummy, beam_skips}},  // anywhere in the name
        {"N値", {nvalue, stress_skips, joint_skips}},
        {"鉛直N値", {nvalue}},
        {"梁上", {joint_skips}},
        {"積載なしX", {beam_skips, x_direction, direction_ratios, wall_floor_case}},
        {"架構用", {beam_skips}},
        {"S1", {short_term_display, adds_long_term}},
        {"WX", {horizontal, short_term_display, x_direction, direction_ratios, wall_floor_case}},
        {"地震X", {seismic, x_direction, direction_ratios, wall_floor_case}},  // no "EX"
    };
    for (const auto& c : cases) {
        for (const auto& [q, answer] : questions) {
            EXPECT_EQ(answer(c.name), c.yes.count(q) == 1) << c.name << ", question " << q;
        }
    }
}

TEST(LoadCaseRules, ShortTermFactorsByCaseNumber) {
    const struct {
        int load_case;
        double joint, stress;
    } cases[] = {
        {0, 1.0, 1.0},
        {1, 1.0 / 0.55, 1.0},  // 1.8181818181818181
        {2, 1.25, 1.25},       // (2/3) / (1.6/3)
        {3, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(joint_case_factor(c.load_case), c.joint) << c.load_case;
        EXPECT_DOUBLE_EQ(stress_case_factor(c.load_case), c.stress) << c.load_case;
    }
}
