// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/logarithm.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(Ln, SpecialValues) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(calc::Ln(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(calc::Ln(-1)));
    EXPECT_TRUE(std::isnan(calc::Ln(-kInf)));
    EXPECT_EQ(calc::Ln(0), -kInf);
    EXPECT_EQ(calc::Ln(-0.0), -kInf);
    EXPECT_EQ(calc::Ln(kInf), kInf);
    EXPECT_EQ(calc::Ln(1), 0);
    EXPECT_EQ(calc::Ln(std::numeric_limits<double>::denorm_min()), -0x1.74385446d71c3p+9);
    EXPECT_EQ(calc::Ln(std::numeric_limits<double>::max()), 0x1.62e42fefa39efp+9);
}

// Against a logarithm with at least 11 more bits, wherever that one decides the rounding: random
// doubles of every size, ratios the calculator meets, and arguments next to 1 and to powers of 2.
TEST(Ln, CorrectlyRoundedWhereAWiderLogarithmDecides) {
#if defined(__EMSCRIPTEN__) || LDBL_MANT_DIG < 64
    GTEST_SKIP() << "this C library's long double logarithm is no wider than a double";
#else
    std::mt19937_64 random(20261215);
    std::vector<double> arguments;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random() >> 1; // positive, any exponent
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x) && x > 0) arguments.push_back(x);
        arguments.push_back(std::ldexp(1 + static_cast<double>(random() >> 11) * 0x1p-53,
                                       static_cast<int>(random() % 30) - 2));
    }
    for (int i = 1; i <= 2000; ++i) {
        arguments.push_back(1 + i * 0x1p-52);
        arguments.push_back(1 - i * 0x1p-53);
        arguments.push_back(std::ldexp(1.0, i % 2100 - 1074));
    }
    int decided = 0;
    for (const double x : arguments) {
        const long double wide = logl(static_cast<long double>(x));
        const double nearest = static_cast<double>(wide);
        // Skip where the wider result lies too close to a midpoint to say which way it rounds.
        const long double up = (static_cast<long double>(nearest) + std::nextafter(nearest, HUGE_VAL)) / 2;
        const long double down = (static_cast<long double>(nearest) + std::nextafter(nearest, -HUGE_VAL)) / 2;
        const long double margin = fabsl(wide) * 0x1p-60L;
        if (fabsl(wide - up) < margin || fabsl(wide - down) < margin) continue;
        ++decided;
        ASSERT_EQ(calc::Ln(x), nearest) << std::hexfloat << x;
    }
    EXPECT_GT(decided, static_cast<int>(arguments.size() * 9 / 10));
#endif
}

} // namespace
