// The formula texts of the eccentricity workbook (a cell shows its arithmetic, "'=1.500-
// 2.250=0.750", not the bare result), its rounding rule and its walk over one storey's nodes.
// Integer parts are taken in 64 bits, so no sum of a large model wraps round.
#include "reports/eccentricity_workbook.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "model/document.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// A real with `decimals` decimals; "-" for a value that is not finite.
std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    return strprintf("%1.*f", decimals, value);
}

std::string whole(std::int64_t value) { return strprintf("%" PRId64, value); }

// The integer part toward zero.
std::string integer_part(double value) { return whole(saturating_int64(value)); }

}  // namespace

double round_decimals(double v, int n) {
    if (!std::isfinite(v)) return v;
    const double p = n >= 0 ? std::pow(10.0, n) : 1.0 / std::pow(10.0, -n);
    const double rounded = std::trunc(std::fabs(v) * p + 0.5) / p;
    if (rounded == 0) return 0.0;  // never -0, which would print "-0.000"
    return v < 0 ? -rounded : rounded;
}

std::string format_minus_formula(double a, double b, double c) {
    return "'=" + fixed(a, 3) + "-" + fixed(b, 3) + "=" + fixed(c, 3);
}

std::string format_plus_formula(double a, double b, std::int64_t c) {
    return "'=" + integer_part(a) + "+" + integer_part(b) + "=" + whole(c);
}

std::string format_root_formula(double a, double b, double c) {
    return "'=√(" + integer_part(a) + "/" + integer_part(b) + ")=" + fixed(c, 3);
}

std::string format_divide_formula(double a, double b, double c) {
    return "'=" + fixed(a, 3) + "/" + fixed(b, 3) + "=" + fixed(c, 3);
}

std::string format_drift_ratio(std::int64_t n) { return "'1/" + whole(n); }

std::string format_drift_formula(double h, double d) {
    if (d == 0 || !std::isfinite(d)) return "-";
    return "'=" + fixed(d, 4) + "/" + fixed(h, 3) + "=1/" + integer_part(h / d);
}

std::string format_ratio_formula(std::int64_t a, std::int64_t b, double c) {
    return whole(a) + "/" + whole(b) + "=" + fixed(c, 3);
}

std::string format_mean_formula(std::int64_t a, std::int64_t b, std::int64_t c) {
    return whole(a) + "/" + whole(b) + "=" + whole(c);
}

int next_node_on_storey(const CveskplotDoc& doc, int after, int storey) {
    for (int i = std::max(after, 0) + 1; i <= doc.m_node.rows(); ++i) {
        if (doc.m_node[i].storey_mark == storey) return i;
    }
    return 0;
}
