// The figures the CSV reports share: "-" for what cannot be computed, verdicts on the printed
// value, truncation that ignores binary noise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reports/csv_report.h"

TEST(CsvFigures, NumbersPrintedAndRead) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(csv_number(1.005), "1.00");  // 1.00499999999999989 in binary
    EXPECT_EQ(csv_number(-0.125), "-0.12");
    EXPECT_EQ(csv_number(NAN), "-");
    EXPECT_EQ(csv_number(infinity), "-");
    EXPECT_EQ(csv_number(-infinity, "%1.6f"), "-");
    EXPECT_EQ(as_printed(0.996), 1.0);
    EXPECT_EQ(as_printed(2e12), 2e12);  // beyond what a file may hold, still itself
    EXPECT_EQ(ratio_verdict(0.994), "OK");
    EXPECT_EQ(ratio_verdict(0.996), "NG");  // prints 1.00
    EXPECT_EQ(ratio_verdict(1.0), "NG");
    EXPECT_EQ(ratio_verdict(NAN), "NG");
}

TEST(CsvFigures, TruncationIgnoresBinaryNoise) {
    const struct {
        double value;
        int decimals;
        double truncated;
    } cases[] = {
        {3.6449, 2, 3.64},     {5.46 - 1.82, 2, 3.64},  // 3.6399999999999997
        {0.29 * 1000, 0, 290},                          // 289.99999999999997
        {3.649999, 2, 3.64},   {-1.239, 2, -1.23},     {364.0, 0, 364},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncate_decimals(c.value, c.decimals), c.truncated) << c.value;
    }
    EXPECT_TRUE(std::isnan(truncate_decimals(NAN, 2)));
}
