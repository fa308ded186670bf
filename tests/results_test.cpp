// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dipole.h"
#include "calc/results.h"

#include "inputs.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using inputs::kHighestCorner;
using inputs::kInitial;
using inputs::kLowestCorner;
using inputs::WithFrequency;

std::string WithSeparator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

const calc::ResultText& TextOf(const calc::ResultTexts& texts, calc::Result result) {
    const auto row = std::find_if(calc::kResultRows.begin(), calc::kResultRows.end(),
                                  [&](const calc::ResultRow& r) { return r.result == result; });
    return texts[static_cast<std::size_t>(row - calc::kResultRows.begin())];
}

TEST(ResultRows, EveryResultOnceInTheOrderOfWriting) {
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        EXPECT_EQ(calc::kResultRows[i].result, static_cast<calc::Result>(i));
}

// The initial inputs with a full stop: text and hover hint of every result, in the order written.
const std::array<std::pair<std::string, std::string>, calc::kResultCount> kWorkedExample{{
    {"13.348 - 13.490 MHz", ""},
    {"1055.61cm", "34 ft 7.6 in"},
    {"527.80cm", "17 ft 3.8 in"},
    {"1319.5091", ""},
    {"0.961554126", ""},
    {"507.5cm", "16 ft 7.8 in"},
    {"7207", ""},
    {"7037.3816", ""},
    {"0.975615528", ""},
    {"494.3cm", "16 ft 2.6 in"},
    {"7020", ""},
    {"480.3cm", "15 ft 9.1 in"},
    {"469.7cm", "15 ft 4.9 in"},
    {"481.5cm", "15 ft 9.6 in"},
    {"459.6cm", "15 ft 0.9 in"},
}};

class WorkedExample : public testing::TestWithParam<char> {};

TEST_P(WorkedExample, EveryTextAndHintWithTheRegionalSeparator) {
    const char separator = GetParam();
    const calc::ResultTexts texts = calc::FormatResults(calc::Calculate(kInitial), separator);
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        EXPECT_EQ(texts[i].text, WithSeparator(kWorkedExample[i].first, separator)) << "row " << i;
        EXPECT_EQ(texts[i].hint, WithSeparator(kWorkedExample[i].second, separator)) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, WorkedExample, testing::Values('.', ','),
                         [](const auto& row) { return row.param == '.' ? "FullStop" : "Comma"; });

struct TextRow {
    const char* name;
    calc::Inputs in;
    calc::Result result;
    std::string text;
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class ResultTextRows : public testing::TestWithParam<TextRow> {};

TEST_P(ResultTextRows, WritesTheText) {
    const TextRow& row = GetParam();
    EXPECT_EQ(TextOf(calc::FormatResults(calc::Calculate(row.in), '.'), row.result).text, row.text);
}

using R = calc::Result;

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultTextRows,
    testing::Values(
        // Every integer digit, never grouped.
        TextRow{"LowestFrequencyHalfWave", WithFrequency(0.01), R::HalfWL, "1498962.29cm"},
        TextRow{"LowestFrequencyLA1IC", WithFrequency(0.01), R::LA1ICUpper, "682000.0cm"},
        // 0.95 x 0.01 lies just below 0.0095 in binary, so both ends round down.
        TextRow{"LowestFrequencyChoke", WithFrequency(0.01), R::ChokeBand, "0.009 - 0.009 MHz"},
        TextRow{"HighestFrequencyChoke", WithFrequency(500), R::ChokeBand, "470.000 - 475.000 MHz"},
        TextRow{"HighestFrequencyHalfWave", WithFrequency(500), R::HalfWL, "29.98cm"},
        TextRow{"HighestFrequencyQuarterWave", WithFrequency(500), R::QuartWL, "14.99cm"},
        TextRow{"LowestCornerRatio", kLowestCorner, R::LDLower, "149896229.0000"},
        TextRow{"LowestCornerK", kLowestCorner, R::KUpper, "1.059333812"},
        TextRow{"HighestCornerRatio", kHighestCorner, R::LDUpper, "3.9972"},
        TextRow{"HighestCornerK", kHighestCorner, R::KLower, "0.912839059"},
        // A fused multiply-add in the K line would write ...677 and ...079.
        TextRow{"UnfusedKUpper",
                {.f = 102.8436, .Du = 27.7, .Dl = 1.5, .Iu = 1, .Il = 0.96},
                R::KUpper,
                "0.934489676"},
        TextRow{"UnfusedKLower",
                {.f = 441.5806, .Du = 8, .Dl = 41.4, .Iu = 1, .Il = 0.96},
                R::KLower,
                "0.918874080"}),
    RowName());

struct ImperialRow {
    const char* name;
    double cm;
    char separator;
    std::string expected;
    std::string spoken = {};
};

void PrintTo(const ImperialRow& row, std::ostream* os) {
    *os << row.name;
}

class FeetAndInchesRows : public testing::TestWithParam<ImperialRow> {};

// Shown with its symbols, spoken in words: one foot in the singular, under a foot in inches alone.
TEST_P(FeetAndInchesRows, WritesTheLength) {
    EXPECT_EQ(calc::FeetAndInches(GetParam().cm, GetParam().separator), GetParam().expected);
    EXPECT_EQ(calc::SpokenFeetAndInches(GetParam().cm, GetParam().separator), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FeetAndInchesRows,
    testing::Values(ImperialRow{"SectionLength", 507.5, '.', "16 ft 7.8 in", "16 feet 7.8 inches"},
                    ImperialRow{"RegionalSeparator", 1055.61, ',', "34 ft 7,6 in", "34 feet 7,6 inches"},
                    ImperialRow{"ExactFoot", 30.48, '.', "1 ft 0.0 in", "1 foot 0.0 inches"},
                    ImperialRow{"RoundsUpIntoTheNextFoot", 30.47, '.', "1 ft 0.0 in", "1 foot 0.0 inches"},
                    ImperialRow{"UnderAFoot", 2.54, '.', "0 ft 1.0 in", "1.0 inches"},
                    ImperialRow{"Zero", 0, '.', "0 ft 0.0 in", "0.0 inches"},
                    ImperialRow{"Negative", -30.48, '.', "-1 ft 0.0 in", "-1 foot 0.0 inches"},
                    ImperialRow{"NegativeUnderAFoot", -2.54, '.', "-0 ft 1.0 in", "-1.0 inches"},
                    ImperialRow{"NotFinite", std::numeric_limits<double>::infinity(), '.', "", ""}),
    RowName());

} // namespace
