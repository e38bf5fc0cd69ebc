// The N-value method's formula term.
#pragma once

#include <string>

// "0" when a is 0, else "(" a "%1.1f" "*1.96*" h "%1.2f" "*" b "%1.1f" ")".
std::string make_n_value_formula(double a, double h, double b);
