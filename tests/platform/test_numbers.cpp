// Doubles to ints: truncation toward zero, saturation at the int and int64 ranges, NaN.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "platform/numbers.h"

namespace {

TEST(Numbers, SaturatingIntTruncatesAndSaturatesAtTheIntRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int result;
        bool fits;
    } cases[] = {
        {0.0, 0, true},
        {2.9, 2, true},
        {-2.9, -2, true},
        {2147483646.9, INT_MAX - 1, true},
        {2147483647.0, INT_MAX, false},
        {1e300, INT_MAX, false},
        {inf, INT_MAX, false},
        {-2147483647.9, INT_MIN + 1, true},
        {-2147483648.0, INT_MIN, false},
        {-inf, INT_MIN, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saturating_int(c.value), c.result) << c.value;
        EXPECT_EQ(fits_int(c.value), c.fits) << c.value;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(saturating_int(nan), 0);
    EXPECT_EQ(saturating_int(nan, INT_MIN), INT_MIN);
    EXPECT_FALSE(fits_int(nan));
}

TEST(Numbers, SaturatingInt64KeepsWhatTheIntRangeCannotHold) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::int64_t high = std::numeric_limits<std::int64_t>::max();
    const std::int64_t low = std::numeric_limits<std::int64_t>::min();
    const struct {
        double value;
        std::int64_t result;
    } cases[] = {
        {-2.9, -2},
        {2147483648.5, 2147483648LL},  // one past INT_MAX
        {1e15 + 0.5, 1000000000000000LL},
        {9223372036854774784.0, 9223372036854774784LL},  // the last double below 2^63
        {9223372036854775808.0, high},
        {inf, high},
        {-9223372036854775808.0, low},
        {-inf, low},
    };
    for (const auto& c : cases) EXPECT_EQ(saturating_int64(c.value), c.result) << c.value;
    EXPECT_EQ(saturating_int64(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
