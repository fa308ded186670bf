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

constexpr Wide TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

constexpr Wide FastTwoSum(double a, double b) { // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split of a double into two halves of 26 bits, whose products are exact.
constexpr Wide Split(double a) {
    const double t = 134217729.0 * a; // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

constexpr Wide TwoProduct(double a, double b) {
    const double p = a * b;
    const Wide x = Split(a);
    const Wide y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr Wide Add(Wide a, Wide b) {
    const Wide s = TwoSum(a.hi, b.hi);
    const Wide t = TwoSum(a.lo, b.lo);
    Wide r = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(r.hi, r.lo + t.lo);
}

constexpr Wide Multiply(Wide a, Wide b) {
    const Wide p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr Wide Divide(Wide a, Wide b) {
    const double q1 = a.hi / b.hi;
    Wide r = Add(a, Multiply({-q1, 0}, b));
    const double q2 = r.hi / b.hi;
    r = Add(r, Multiply({-q2, 0}, b));
    const double q3 = r.hi / b.hi;
    return Add(FastTwoSum(q1, q2), {q3, 0});
}

// ln 2 to 107 bits.
constexpr Wide kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// ln m = ln c + 2 atanh(s) with s = (m - c) / (m + c), by the series atanh(s) / s = sum of
// s^(2n) / (2n + 1), whose `terms` reach 2^-107 where |s| is at most `largest`.
constexpr Wide Logarithm(double m, double c, Wide lnC, int terms) {
    // m - c is exact: the two lie within a factor of two of each other.
    const Wide s = Divide({m - c, 0}, TwoSum(m, c));
    const Wide s2 = Multiply(s, s);
    Wide series = Divide({1, 0}, {2.0 * terms + 1, 0});
    for (int n = terms; n-- > 0;)
        series = Add(Multiply(series, s2), Divide({1, 0}, {2.0 * n + 1, 0}));
    return Add(lnC, Multiply(Multiply(s, series), {2, 0}));
}

// The arguments in [sqrt(1/2), sqrt(2)) are taken to the nearest c = j / 128, whose logarithm is
// worked out once, as the compiler builds the program: with |s| <= 3 - 2 sqrt(2) then, 21 terms
// reach 2^-107; from the nearest c, |s| < 2^-8 and 6 terms do.
constexpr int kSteps = 128;
constexpr int kFirst = 91; // 91 / 128 > sqrt(1/2)
constexpr int kLast = 181; // 181 / 128 < sqrt(2)
constexpr std::array<Wide, kLast - kFirst + 1> kLogarithms = [] {
    std::array<Wide, kLast - kFirst + 1> table{};
    for (int j = kFirst; j <= kLast; ++j)
        table[static_cast<std::size_t>(j - kFirst)] =
            Logarithm(static_cast<double>(j) / kSteps, 1, {0, 0}, 21);
    return table;
}();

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
    const int j = static_cast<int>(m * kSteps + 0.5);
    const Wide lnM =
        Logarithm(m, static_cast<double>(j) / kSteps, kLogarithms[static_cast<std::size_t>(j - kFirst)], 6);

    const double kd = k;
    const Wide kLn = Add(TwoProduct(kd, kLn2.hi), TwoProduct(kd, kLn2.lo));
    const Wide sum = Add(kLn, lnM);
    return sum.hi + sum.lo;
}

} // namespace calc
