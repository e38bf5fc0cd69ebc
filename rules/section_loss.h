// Beam-end section-loss tables: coefficient by class and depth, class labels, shear limit.
#pragma once

#include <string>

// Coefficient of end class 0..17 at a depth in mm; 1.0 for class 0 and any class outside 1..17.
double defect_coefficient_by_depth(double depth_mm, int category);
// "ALL", "A", ... "A+B+CC" for classes 0..17; "*" for any other class.
std::string defect_category_label(int category);
// Shear-ratio limit at a depth in mm.
double defect_limit_by_depth(double depth_mm);
