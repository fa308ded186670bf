// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/format.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct FixedRow {
    const char* name;
    double value;
    int decimals;
    char separator;
    std::string expected;
};

void PrintTo(const FixedRow& row, std::ostream* os) {
    *os << row.name;
}

class FormatFixedRows : public testing::TestWithParam<FixedRow> {};

TEST_P(FormatFixedRows, WritesTheText) {
    const FixedRow& row = GetParam();
    EXPECT_EQ(calc::FormatFixed(row.value, row.decimals, row.separator), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormatFixedRows,
    testing::Values(
        FixedRow{"TrailingZeros", 527.8, 2, '.', "527.80"}, FixedRow{"ZeroIsPadded", 0, 3, ',', "0,000"},
        FixedRow{"NoDecimalsNoSeparator", 7207.4, 0, ',', "7207"},
        FixedRow{"NoDecimalsRoundsUp", 7019.5000001, 0, '.', "7020"},
        FixedRow{"LargeIntegerUngrouped", 123456789012.25, 1, ',', "123456789012,2"},
        FixedRow{"ExactBinaryValueNotShortest", 0.1, 20, '.', "0.10000000000000000555"},
        FixedRow{"TieToEven", 0.125, 2, '.', "0.12"}, FixedRow{"TieToEvenUp", 0.375, 2, '.', "0.38"},
        FixedRow{"NotATieBelow", 2.675, 2, '.', "2.67"}, FixedRow{"Negative", -1.25, 1, ',', "-1,2"},
        FixedRow{"NegativeDecimalsMeanNone", 3.7, -2, '.', "4"},
        FixedRow{"DecimalsAreCapped", 1, 99, '.', "1.00000000000000000000"},
        FixedRow{"OtherSeparator", 1.5, 1, '\'', "1'5"},
        FixedRow{"NaN", std::numeric_limits<double>::quiet_NaN(), 2, ',', "nan"},
        FixedRow{"Infinity", -std::numeric_limits<double>::infinity(), 2, ',', "-inf"}),
    RowName());

TEST(FormatFixed, LargestDoubleHasAllItsDigits) {
    const std::string text = calc::FormatFixed(std::numeric_limits<double>::max(), calc::kMaxDecimals, ',');
    EXPECT_EQ(text.size(), 309u + 1 + calc::kMaxDecimals);
    EXPECT_EQ(text.substr(0, 6), "179769");
}

} // namespace
