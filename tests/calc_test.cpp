#include "calc/decimal_symbol.h"
#include "calc/dipole.h"
#include "calc/format.h"
#include "calc/results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr calc::Inputs kInitial{14.2, 8, 1.5, 1, 0.96};

std::string WithSeparator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Label name -> text, for the initial inputs with a full stop.
const std::array<std::pair<std::string_view, std::string>, calc::kResultCount> kWorkedExample{{
    {"Label40", "13.348 - 13.490 MHz"},
    {"lblHalfWL", "1055.61cm"},
    {"lblQuartWL", "527.80cm"},
    {"Label14", "1319.5091"},
    {"Label15", "0.961554126"},
    {"Label16", "507.5cm"},
    {"Label37", "7207"},
    {"Label21", "7037.3816"},
    {"Label22", "0.975615528"},
    {"Label23", "494.3cm"},
    {"Label38", "7020"},
    {"Label17", "480.3cm"},
    {"Label25", "469.7cm"},
    {"Label27", "481.5cm"},
    {"Label29", "459.6cm"},
}};

class WorkedExample : public testing::TestWithParam<char> {};

TEST_P(WorkedExample, EveryTextWithTheRegionalSeparator) {
    const char separator = GetParam();
    const calc::ResultTexts texts = calc::FormatResults(calc::Calculate(kInitial), separator);
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        EXPECT_EQ(calc::kResultLabels[i], kWorkedExample[i].first);
        EXPECT_EQ(texts[i], WithSeparator(kWorkedExample[i].second, separator)) << kWorkedExample[i].first;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, WorkedExample, testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "FullStop" : "Comma"; });

std::string TextOf(const calc::ResultTexts& texts, std::string_view label) {
    const auto at = std::find(calc::kResultLabels.begin(), calc::kResultLabels.end(), label);
    return texts[static_cast<std::size_t>(at - calc::kResultLabels.begin())];
}

TEST(Frequency, LowestWritesEveryIntegerDigitWithoutGrouping) {
    calc::Inputs in = kInitial;
    in.f = 0.01;
    const auto texts = calc::FormatResults(calc::Calculate(in), '.');
    EXPECT_EQ(TextOf(texts, "lblHalfWL"), "1498962.29cm");
    EXPECT_EQ(TextOf(texts, "Label17"), "682000.0cm");
    // 0.95 x 0.01 lies just below 0.0095 in binary, so both ends round down.
    EXPECT_EQ(TextOf(texts, "Label40"), "0.009 - 0.009 MHz");
}

TEST(Frequency, Highest) {
    calc::Inputs in = kInitial;
    in.f = 500;
    const auto texts = calc::FormatResults(calc::Calculate(in), '.');
    EXPECT_EQ(TextOf(texts, "Label40"), "470.000 - 475.000 MHz");
    EXPECT_EQ(TextOf(texts, "lblHalfWL"), "29.98cm");
    EXPECT_EQ(TextOf(texts, "lblQuartWL"), "14.99cm");
}

std::array<double, 16> All(const calc::Quantities& q) {
    return {q.HalfWL,     q.QuartWL,    q.LDUpper,     q.LDLower,    q.KUpper,    q.KLower,
            q.LenUpper,   q.LenLower,   q.RatioUpper,  q.RatioLower, q.ChokeHigh, q.ChokeLow,
            q.LA1ICUpper, q.LA1ICLower, q.VK1NAMUpper, q.VK1NAMLower};
}

TEST(Corners, LowestInputsGiveTheLargestRatiosAndFiniteQuantities) {
    const calc::Quantities q = calc::Calculate({0.01, 0.1, 0.1, 0.001, 0.01});
    for (const double value : All(q))
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_DOUBLE_EQ(q.LDUpper, 1498962.29 / 0.01);
    EXPECT_EQ(q.LDUpper, q.LDLower);
    EXPECT_LT(q.KUpper, 1.06);
    EXPECT_GT(q.KUpper, 1.059);
    EXPECT_EQ(q.KUpper, q.KLower);
}

TEST(Corners, HighestInputsGiveTheSmallestRatiosAndEqualSections) {
    const calc::Quantities q = calc::Calculate({500, 75, 75, 1, 1});
    for (const double value : All(q))
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_LT(q.LDUpper, 4);
    EXPECT_GT(q.LDUpper, 3.99);
    EXPECT_NEAR(q.KUpper, 0.9128, 0.0001);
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

TEST(Calculate, KeepsTheGroupingOfEachStep) {
    // (Iu * QuartWL) * K and Iu * (QuartWL * K) differ in the last bit for these inputs; only
    // the first grouping reproduces the texts users compare against.
    const calc::Quantities q = calc::Calculate(kInitial);
    EXPECT_EQ(q.LenLower, (0.96 * q.QuartWL) * q.KLower);
    EXPECT_EQ(q.HalfWL, (149.896229 / 14.2) * 100);
    EXPECT_EQ(q.LDLower, q.HalfWL / (1.5 / 10));
}

TEST(Calculate, NonsenseInputsDoNotTrap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const calc::Inputs in : {calc::Inputs{0, 0, 0, 0, 0}, calc::Inputs{-1, -1, -1, -1, -1},
                                  calc::Inputs{nan, nan, nan, nan, nan}, calc::Inputs{inf, inf, 0, inf, 0}}) {
        const auto texts = calc::FormatResults(calc::Calculate(in), ',');
        for (const std::string& text : texts)
            EXPECT_FALSE(text.empty());
    }
}

struct FixedRow {
    const char* name;
    double value;
    int decimals;
    char separator;
    std::string expected;
};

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatFixed, LargestDoubleHasAllItsDigits) {
    const std::string text = calc::FormatFixed(std::numeric_limits<double>::max(), calc::kMaxDecimals, ',');
    EXPECT_EQ(text.size(), 309u + 1 + calc::kMaxDecimals);
    EXPECT_EQ(text.substr(0, 6), "179769");
}

// Most values take an integer route; the library's exact conversion is the reference for all of them.
TEST(FormatFixed, AgreesWithTheExactLibraryConversion) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> logMagnitude(-25, 25);
    std::uniform_int_distribution<int> numerator(-4096, 4096);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 3) {
        case 0: value = std::pow(10.0, logMagnitude(random)) * (i % 2 ? 1 : -1); break;
        case 1: value = numerator(random) / 1024.0; break; // exact binary ties at many decimals
        default: value = std::bit_cast<double>(random()); break;
        }
        const int decimals = i % (calc::kMaxDecimals + 1);
        char buffer[400];
        const auto result =
            std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, decimals);
        ASSERT_EQ(calc::FormatFixed(value, decimals, '.'), std::string(buffer, result.ptr))
            << value << " with " << decimals << " decimals";
    }
}

struct ImperialRow {
    const char* name;
    double cm;
    char separator;
    std::string expected;
};

class FeetAndInchesRows : public testing::TestWithParam<ImperialRow> {};

TEST_P(FeetAndInchesRows, WritesTheLength) {
    EXPECT_EQ(calc::FeetAndInches(GetParam().cm, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FeetAndInchesRows,
                         testing::Values(ImperialRow{"SectionLength", 507.5, '.', "16 ft 7.8 in"},
                                         ImperialRow{"RegionalSeparator", 1055.61, ',', "34 ft 7,6 in"},
                                         ImperialRow{"ExactFoot", 30.48, '.', "1 ft 0.0 in"},
                                         ImperialRow{"RoundsUpIntoTheNextFoot", 30.47, '.', "1 ft 0.0 in"},
                                         ImperialRow{"UnderAFoot", 2.54, '.', "0 ft 1.0 in"},
                                         ImperialRow{"Zero", 0, '.', "0 ft 0.0 in"},
                                         ImperialRow{"NotFinite", std::numeric_limits<double>::infinity(),
                                                     '.', ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImperialHints, EveryLengthInCentimetresAndNothingElse) {
    const calc::Quantities q = calc::Calculate(kInitial);
    const calc::ResultTexts texts = calc::FormatResults(q, '.');
    const calc::ResultTexts hints = calc::FormatImperialHints(q, '.');
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        EXPECT_EQ(hints[i].empty(), !texts[i].ends_with("cm")) << calc::kResultLabels[i];
    EXPECT_EQ(TextOf(hints, "Label16"), "16 ft 7.8 in");
    EXPECT_EQ(TextOf(hints, "Label29"), calc::FeetAndInches(q.VK1NAMLower, '.'));
}

struct SymbolRow {
    const char* name;
    std::u32string symbol;
    char expected;
};

class ReduceDecimalSymbolRows : public testing::TestWithParam<SymbolRow> {};

TEST_P(ReduceDecimalSymbolRows, GivesOneCharacter) {
    EXPECT_EQ(calc::ReduceDecimalSymbol(GetParam().symbol), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReduceDecimalSymbolRows,
    testing::Values(SymbolRow{"Empty", U"", '.'}, SymbolRow{"FourCharacters", U",,,,", '.'},
                    SymbolRow{"FullStop", U".", '.'}, SymbolRow{"Comma", U",", ','},
                    SymbolRow{"AsciiTakenUnchanged", U"x", 'x'}, SymbolRow{"Space", U" ", ' '},
                    SymbolRow{"TwoFirstNonBlank", U",.", ','}, SymbolRow{"LeadingBlankSkipped", U" ,", ','},
                    SymbolRow{"ThreeLeadingBlanksSkipped", U"\u00A0\u202F\u066B", ','},
                    SymbolRow{"AllBlanksTakeTheLast", U"\u2009 \u2003", ' '},
                    SymbolRow{"NonBlankThenMapped", U"\u00B7\u00A0", '.'},
                    SymbolRow{"NoBreakSpace", U"\u00A0", ' '}, SymbolRow{"EnSpace", U"\u2002", ' '},
                    SymbolRow{"EmSpace", U"\u2003", ' '}, SymbolRow{"ThinSpace", U"\u2009", ' '},
                    SymbolRow{"NarrowNoBreakSpace", U"\u202F", ' '}, SymbolRow{"MiddleDot", U"\u00B7", '.'},
                    SymbolRow{"ArabicDecimal", U"\u066B", ','}, SymbolRow{"DotAbove", U"\u02D9", '\''},
                    SymbolRow{"ArabicThousands", U"\u066C", '\''},
                    SymbolRow{"DecimalSeparatorKey", U"\u2396", '\''}, SymbolRow{"EmDash", U"\u2014", '-'},
                    SymbolRow{"OtherBecomesFullStop", U"\u060C", '.'},
                    SymbolRow{"OutsideUnicode", std::u32string(1, char32_t{0x110000}), '.'}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
