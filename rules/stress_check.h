// Load-case rules of the member stress check, shared by the member pass, the design-force
// fill and the required-depth search.
#pragma once

#include <string>
#include <vector>

#include "model/load_case_rules.h"

// Per case 0..cases (names[1..cases]) whether the stress check skips it, judged once.
std::vector<bool> stress_skipped_cases(const std::vector<std::string>& case_names, int cases);
// Share of the reference strengths allowed for entry k: 1.1/3 for load case 1, 1.6/3 for
// load case 2, 2/3 for every other case and for the short-term entry 0.
double stress_duration_factor(int k);
// Buckling factor of an integer slenderness: 1.0 up to 30, 1.3 - 0.01 λ up to 100, 3000 / λ²
// above.
double buckling_factor_of(int slenderness);
