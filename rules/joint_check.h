// Load-case rules shared by the joint check and the joint design values.
#pragma once

#include <string>

// Cases whose names begin "偏芯", "偏心", "ダミー", "N値" or "梁上" are not examined.
bool joint_check_skips_case(const std::string& case_name);
// Factor of a load case's forces against short-term capacities: 1/0.55 for case 1,
// 1.25 for case 2, 1 otherwise.
double joint_case_factor(int load_case);
// Verdict of a ratio: "NG" at 1.0 or more, else "OK".
const char* joint_verdict_text(double ratio);
