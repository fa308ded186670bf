// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dipole.h"
#include "calc/results.h"

#include "inputs.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

using inputs::kHighestCorner;
using inputs::kInitial;
using inputs::kLowestCorner;
using inputs::WithFrequency;

// Exact quantities where another grouping of the same formula, or fusing a multiply and an add,
// gives another double.
struct BitsRow {
    const char* name;
    calc::Inputs in;
    double calc::Quantities::*quantity;
    double expected;
};

void PrintTo(const BitsRow& row, std::ostream* os) {
    *os << row.name;
}

class QuantityBits : public testing::TestWithParam<BitsRow> {};

TEST_P(QuantityBits, KeepTheWrittenOrderOfOperations) {
    const BitsRow& row = GetParam();
    EXPECT_EQ(calc::Calculate(row.in).*row.quantity, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuantityBits,
                         testing::Values(
                             // 149.896229 * 100 / f gives 0x1.0babfd8adab9fp+10.
                             BitsRow{"HalfWaveDividesFirst", WithFrequency(14), &calc::Quantities::HalfWL,
                                     0x1.0babfd8adabap+10},
                             // HalfWL * 10 / Du gives 0x1.6e87c15793abbp+13.
                             BitsRow{"RatioTakesTheDiameterInCentimetres",
                                     {.f = 14.2, .Du = 0.9, .Dl = 1.5, .Iu = 1, .Il = 0.96},
                                     &calc::Quantities::LDUpper,
                                     0x1.6e87c15793abcp+13},
                             // Iu * (QuartWL * K) gives 0x1.591ba54f5ae2cp+6.
                             BitsRow{"LengthScalesTheQuarterWaveFirst",
                                     {.f = 14.2, .Du = 8, .Dl = 1.5, .Iu = 0.17, .Il = 0.96},
                                     &calc::Quantities::LenUpper,
                                     0x1.591ba54f5ae2dp+6},
                             // A fused multiply-add gives 0x1.de756e4e08c3fp-1 and 0x1.d676a9d1306ffp-1.
                             BitsRow{"KUpperUnfused",
                                     {.f = 102.8436, .Du = 27.7, .Dl = 1.5, .Iu = 1, .Il = 0.96},
                                     &calc::Quantities::KUpper,
                                     0x1.de756e4e08c3ep-1},
                             BitsRow{"KLowerUnfused",
                                     {.f = 441.5806, .Du = 8, .Dl = 41.4, .Iu = 1, .Il = 0.96},
                                     &calc::Quantities::KLower,
                                     0x1.d676a9d1307p-1}),
                         RowName());

std::array<double, 16> All(const calc::Quantities& q) {
    return {q.HalfWL,     q.QuartWL,    q.LDUpper,     q.LDLower,    q.KUpper,    q.KLower,
            q.LenUpper,   q.LenLower,   q.RatioUpper,  q.RatioLower, q.ChokeHigh, q.ChokeLow,
            q.LA1ICUpper, q.LA1ICLower, q.VK1NAMUpper, q.VK1NAMLower};
}

TEST(Corners, LowestInputsGiveTheLargestRatiosAndFiniteQuantities) {
    const calc::Quantities q = calc::Calculate(kLowestCorner);
    for (const double value : All(q))
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(q.LDUpper, q.LDLower);
    EXPECT_LT(q.KUpper, 1.06);
    EXPECT_EQ(q.KUpper, q.KLower);
}

TEST(Corners, HighestInputsGiveTheSmallestRatiosAndEqualSections) {
    const calc::Quantities q = calc::Calculate(kHighestCorner);
    for (const double value : All(q))
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_LT(q.LDUpper, 4);
    EXPECT_EQ(q.LenUpper, q.LenLower);
    EXPECT_EQ(q.RatioUpper, q.RatioLower);
}

TEST(Calculate, LowerIsolationAloneLeavesTheOtherQuantities) {
    calc::Inputs changed = kInitial;
    changed.Il = 0.5;
    const calc::Quantities before = calc::Calculate(kInitial);
    const calc::Quantities after = calc::Calculate(changed);
    EXPECT_EQ(after.HalfWL, before.HalfWL);
    EXPECT_EQ(after.KUpper, before.KUpper);
    EXPECT_EQ(after.LenUpper, before.LenUpper);
    EXPECT_EQ(after.LA1ICUpper, before.LA1ICUpper);
    EXPECT_EQ(after.VK1NAMLower, before.VK1NAMLower);
    EXPECT_NE(after.LenLower, before.LenLower);
}

TEST(Calculate, NonsenseInputsDoNotTrap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const calc::Inputs in : {calc::Inputs{0, 0, 0, 0, 0}, calc::Inputs{-1, -1, -1, -1, -1},
                                  calc::Inputs{nan, nan, nan, nan, nan}, calc::Inputs{inf, inf, 0, inf, 0}}) {
        for (const calc::ResultText& text : calc::FormatResults(calc::Calculate(in), ','))
            EXPECT_FALSE(text.text.empty());
    }
}

} // namespace
