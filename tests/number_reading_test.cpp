#include "ui/number_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadRow {
    const char* name;
    char decimal;
    std::u16string group;
    std::u16string text;
    std::optional<double> expected;
};

class ReadNumberRows : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadNumberRows, ReadsOrRejects) {
    const ReadRow& row = GetParam();
    EXPECT_EQ(ui::ReadNumber(row.text, row.decimal, row.group), row.expected);
}

const std::optional<double> kNone;

INSTANTIATE_TEST_SUITE_P(
    FullStopLocale, ReadNumberRows,
    testing::Values(
        ReadRow{"Plain", '.', u",", u"14.2", 14.2},
        ReadRow{"BlanksTrimmed", '.', u",", u" \t14.2\u00A0 ", 14.2}, ReadRow{"Signs", '.', u",", u"+3", 3.0},
        ReadRow{"Minus", '.', u",", u"-3.5", -3.5}, ReadRow{"Exponent", '.', u",", u"1e3", 1000.0},
        ReadRow{"NegativeExponent", '.', u",", u"1E-2", 0.01},
        ReadRow{"TrailingSeparator", '.', u",", u"14.", 14.0},
        ReadRow{"LeadingSeparator", '.', u",", u".5", 0.5}, ReadRow{"Infinity", '.', u",", u"inf", kInf},
        ReadRow{"InfinityAnyCase", '.', u",", u"-InFiNiTy", -kInf},
        ReadRow{"PlusInf", '.', u",", u"+INF", kInf},
        ReadRow{"OverflowIsInfinity", '.', u",", u"1e400", kInf},
        ReadRow{"NegativeOverflow", '.', u",", u"-1e400", -kInf},
        ReadRow{"LongOverflow", '.', u",", u"1" + std::u16string(400, u'0'), kInf},
        ReadRow{"HugeExponent", '.', u",", u"1e99999999999999999999999", kInf},
        ReadRow{"UnderflowIsZero", '.', u",", u"1e-400", 0.0},
        ReadRow{"SmallDigitsUnderflow", '.', u",", u"0." + std::u16string(400, u'0') + u"1", 0.0},
        ReadRow{"GroupSeparator", '.', u",", u"1,000", kNone}, ReadRow{"NaN", '.', u",", u"nan", kNone},
        ReadRow{"Empty", '.', u",", u"", kNone}, ReadRow{"OnlyBlanks", '.', u",", u"   ", kNone},
        ReadRow{"SignAlone", '.', u",", u"-", kNone},
        ReadRow{"ExponentWithoutDigits", '.', u",", u"1e", kNone},
        ReadRow{"ExponentSignWithoutDigits", '.', u",", u"1e+", kNone},
        ReadRow{"SeparatorAlone", '.', u",", u".", kNone},
        ReadRow{"TwoSeparators", '.', u",", u"1.2.3", kNone}, ReadRow{"TwoSigns", '.', u",", u"--1", kNone},
        ReadRow{"Hexadecimal", '.', u",", u"0x10", kNone}, ReadRow{"InnerBlank", '.', u",", u"1 2", kNone},
        ReadRow{"Letters", '.', u",", u"abc", kNone}, ReadRow{"NonAsciiDigit", '.', u",", u"\u0661", kNone},
        ReadRow{"InfPrefix", '.', u",", u"infin", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(CommaLocale, ReadNumberRows,
                         testing::Values(ReadRow{"Plain", ',', u".", u"14,2", 14.2},
                                         ReadRow{"TrailingSeparator", ',', u".", u"14,", 14.0},
                                         ReadRow{"LeadingSeparator", ',', u".", u",5", 0.5},
                                         ReadRow{"FullStopIsNotANumber", ',', u".", u"14.2", kNone},
                                         ReadRow{"FullStopWithoutGroup", ',', u"", u"14.2", kNone},
                                         ReadRow{"Exponent", ',', u".", u"2,5e2", 250.0},
                                         ReadRow{"NoBreakSpaceGroup", ',', u"\u00A0", u"1\u00A0000,5", kNone},
                                         ReadRow{"GroupBlankTrimmedFirst", ',', u"\u202F",
                                                 u"\u202F14,5\u202F", 14.5},
                                         ReadRow{"GroupSameAsDecimal", ',', u",", u"1,5", 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// An Arabic locale: its symbol U+066B reduces to a comma, which is what the keys type.
INSTANTIATE_TEST_SUITE_P(ArabicLocale, ReadNumberRows,
                         testing::Values(ReadRow{"ReducedSeparator", ',', u"\u066C", u"3,5", 3.5},
                                         ReadRow{"RegionalSymbolItself", ',', u"\u066C", u"3\u066B5", kNone},
                                         ReadRow{"RegionalGroup", ',', u"\u066C", u"3\u066C500", kNone}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
