// The floor type table: the allowable shear of each floor type, read by the floor pass of
// the results and by the checks.
#pragma once

// Allowable shear (kN/m) of floor type index 0..34; 0 outside that range.
double floor_spec_capacity(int index);
