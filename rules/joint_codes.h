// Joint codes: the class-label capacities, the shape-code test and the ratio rule shared
// by every joint check.
#pragma once

#include <string>

// Allowable tensile capacity (kN) of a joint class label; 0 for any other text.
double joint_class_capacity(const std::string& code);
// False for the plain shape codes "L", "T", "I", "If", "ト" and the empty code.
bool is_hardware_joint_code(const std::string& code);

// The largest ratio any check reports.
constexpr double max_check_ratio = 999.99;
// demand / capacity, clamped to +-999.99: a positive demand over a zero capacity gives
// 999.99 (fails), any other demand over a zero capacity gives 0.
double check_ratio(double demand, double capacity);
