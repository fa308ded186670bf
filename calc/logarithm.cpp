// SPDX-License-Identifier: GPL-3.0-or-later
#include "logarithm.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace calc {
namespace {

// Double-double arithmetic: a value is hi + lo with |lo| at most half a unit in the last place of
// hi, about 106 bits in all. Every step is exact or rounded once, so the library must be compiled
// without contraction into fused multiply-adds.
struct Wide {
    double hi;
    double lo;
};

Wide TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Wide FastTwoSum(double a, double b) { // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split of a double into two halves of 26 bits, whose products are exact.
Wide Split(double a) {
    const double t = 134217729.0 * a; // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

Wide TwoProduct(double a, double b) {
    const double p = a * b;
    const Wide x = Split(a);
    const Wide y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Wide Add(Wide a, Wide b) {
    const Wide s = TwoSum(a.hi, b.hi);
    const Wide t = TwoSum(a.lo, b.lo);
    Wide r = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(r.hi, r.lo + t.lo);
}

Wide Multiply(Wide a, Wide b) {
    const Wide p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Wide Divide(Wide a, Wide b) {
    const double q1 = a.hi / b.hi;
    Wide r = Add(a, Multiply({-q1, 0}, b));
    const double q2 = r.hi / b.hi;
    r = Add(r, Multiply({-q2, 0}, b));
    const double q3 = r.hi / b.hi;
    return Add(FastTwoSum(q1, q2), {q3, 0});
}

// ln 2 to 107 bits.
constexpr Wide kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
// atanh(s) / s = sum of s^(2n) / (2n + 1); with |s| <= 3 - 2 sqrt(2), 21 terms reach 2^-107.
constexpr int kTerms = 21;

// The series' coefficients 1 / (2n + 1), worked out once.
const std::array<Wide, kTerms + 1>& Coefficients() {
    static const std::array<Wide, kTerms + 1> coefficients = [] {
        std::array<Wide, kTerms + 1> c{};
        for (std::size_t n = 0; n < c.size(); ++n)
            c[n] = Divide({1, 0}, {2.0 * static_cast<double>(n) + 1, 0});
        return c;
    }();
    return coefficients;
}

} // namespace

double Ln(double x) noexcept {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;

    // x = m 2^k with m in [sqrt(1/2), sqrt(2)), so that ln x = k ln 2 + ln m never cancels badly.
    int k = 0;
    double m = std::frexp(x, &k); // exact
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2;
        --k;
    }
    // ln m = 2 atanh(s) with s = (m - 1) / (m + 1); m - 1 is exact.
    const Wide s = Divide({m - 1, 0}, TwoSum(m, 1));
    const Wide s2 = Multiply(s, s);
    const std::array<Wide, kTerms + 1>& c = Coefficients();
    Wide series = c[kTerms];
    for (std::size_t n = kTerms; n-- > 0;)
        series = Add(Multiply(series, s2), c[n]);
    const Wide lnM = Multiply(Multiply(s, series), {2, 0});

    const double kd = k;
    const Wide kLn = Add(TwoProduct(kd, kLn2.hi), TwoProduct(kd, kLn2.lo));
    const Wide sum = Add(kLn, lnM);
    return sum.hi + sum.lo;
}

} // namespace calc
