// Numbers shared by every layer: doubles to ints without undefined casts, and the angle
// conversions over std::numbers::pi.
#pragma once

#include <cstdint>
#include <numbers>

constexpr double degrees_to_radians = std::numbers::pi / 180.0;
constexpr double radians_to_degrees = 180.0 / std::numbers::pi;

// A double truncated toward zero to an int. The one limit is the int range: a value at or
// beyond 2147483647 gives 2147483647 and one at or below -2147483648 gives -2147483648
// (infinities among them). NaN has no int and gives `if_nan`.
int saturating_int(double value, int if_nan = 0);
// The same in 64 bits: a value at or beyond the int64 range gives its nearest end.
std::int64_t saturating_int64(double value, std::int64_t if_nan = 0);
// True when the value truncates to an int strictly inside that range (false for NaN and
// for the values saturating_int saturates).
bool fits_int(double value);
