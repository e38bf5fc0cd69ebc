// What a load case is, told by its name (or, for the two fixed cases, its number): one
// function per question, so that every pass, check, drawing and report asks the same rule.
// Names are UTF-8, so a "contains" test matches whole characters only ("S" is never found
// inside 心).
#pragma once

#include <string>

// ---- by number ---------------------------------------------------------------------------

// Load case 1 is the long-term case, load case 2 the medium-term case.
constexpr int long_term_case = 1;
constexpr int medium_term_case = 2;

// Factor that converts a case's forces to the short-term capacities of the joint rules:
// 1/0.55 for case 1, 1.25 for case 2, 1 for every other case.
double joint_case_factor(int load_case);
// Factor of the stress check's short-term entry: the medium-term case 2 times 1.25
// ((2/3)/(1.6/3)); every other case as it is.
double stress_case_factor(int load_case);

// ---- kinds of case -----------------------------------------------------------------------

// Begins "長期": the document's long-term case, the storey marks.
bool is_long_term_case(const std::string& name);
// Named exactly "長期": the case the storey forces are taken from.
bool is_exact_long_term_case(const std::string& name);
// Begins "偏心X" or "偏心x" / "偏心Y" or "偏心y": the eccentric cases of each direction.
bool is_eccentric_x_case(const std::string& name);
bool is_eccentric_y_case(const std::string& name);
// Contains "偏心" anywhere: left out of the joint labels' short-term hardware.
bool names_eccentric_case(const std::string& name);
// Begins "暴風X+" or "暴風x+" / "暴風X" or "暴風x" (and the same for Y): the wind cases.
bool is_wind_x_plus_case(const std::string& name);
bool is_wind_x_case(const std::string& name);
bool is_wind_y_plus_case(const std::string& name);
bool is_wind_y_case(const std::string& name);
// Contains "地震": a seismic case.
bool is_seismic_case(const std::string& name);
// Contains "N値": the case the N-value drawings and marks show.
bool is_nvalue_case(const std::string& name);
// Contains "ダミー": a dummy case; a dummy case 1 gives the beam stress summary no
// long-term values.
bool names_dummy_case(const std::string& name);
// Contains "EX", "EY", "WX" or "WY": a horizontal case, which the beam stress summary
// combines with case 1 even with both of its options.
bool is_horizontal_case(const std::string& name);

// ---- directions --------------------------------------------------------------------------

// Contains "x" or "X" / "y" or "Y".
bool names_x_direction(const std::string& name);
bool names_y_direction(const std::string& name);
// The load-case result passes set the gr, floor and wall ratios of a case that names a
// direction and contains no "偏".
bool sets_direction_ratios(const std::string& name);
// The wall and floor workbook lists a case that names a direction and contains neither
// "偏芯" nor "偏心".
bool is_wall_floor_workbook_case(const std::string& name);

// ---- which passes skip a case ------------------------------------------------------------

// The stress check, the design forces of the section check and the section-check workbook
// skip a case whose name begins "偏芯", "偏心", "ダミー" or "N値".
bool stress_check_skips_case(const std::string& name);
// The joint check, the node resultants' combination and the joint-check workbook's
// maximum-stress sheet skip a case whose name begins "偏芯", "偏心", "ダミー", "N値" or
// "梁上".
bool joint_check_skips_case(const std::string& name);
// The beam stress summary skips a case whose name contains "ダミー", "偏心", "積載なし" or
// "架構用" anywhere.
bool beam_summary_skips_case(const std::string& name);

// ---- short-term display ------------------------------------------------------------------

// A case whose name contains "S", "EX", "EY", "WX" or "WY" is a short-term case drawn with
// load case 1 added (when the short-term display is on), and its title carries no "短期".
bool is_short_term_display_case(const std::string& name);
// The maximum-stress sheet of the joint-check workbook adds case 1's forces to a converted
// entry of a case whose name contains "S".
bool adds_long_term_in_conversion(const std::string& name);
