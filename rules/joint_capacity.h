// Capacities of trial joints, which take no joint-kind option (the document's own joint
// capacities are members of CveskplotDoc, rules/joint_capacity.cpp).
#pragma once

// Per-unit capacity times count (kN): the length band of `length` (mm) when `type` is 1,
// else the angle formula with `type` in degrees; 5.97 per unit for trial kind 1.
double trial_unit_capacity(int length, int type, int trial_kind, double count);
// Shear capacity of a trial joint: trial_unit_capacity of the truncated length.
double trial_shear_capacity(int type, int trial_kind, double length, double count);
