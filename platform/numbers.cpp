// Doubles to ints.
#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace {

constexpr double int_low = -2147483648.0;
constexpr double int_high = 2147483647.0;
// 2^63: the first double past the int64 range (and -2^63 its lowest value).
constexpr double int64_limit = 9223372036854775808.0;

}  // namespace

bool fits_int(double value) { return value > int_low && value < int_high; }

int saturating_int(double value, int if_nan) {
    if (std::isnan(value)) return if_nan;
    if (value <= int_low) return std::numeric_limits<int>::min();
    if (value >= int_high) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

std::int64_t saturating_int64(double value, std::int64_t if_nan) {
    if (std::isnan(value)) return if_nan;
    if (value <= -int64_limit) return std::numeric_limits<std::int64_t>::min();
    if (value >= int64_limit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}
