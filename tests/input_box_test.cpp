// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of an input box, without any toolkit: reading typed text, stepping, the rewrite on
// leaving the box, the keys that type a character, and the value used where the text does not say it.
#include "calc/input_box.h"

#include "cases.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

const calc::InputSettings kFrequency = calc::FieldOf(calc::Input::Frequency).settings;
const calc::InputSettings kIsolation = calc::FieldOf(calc::Input::IsolationUpper).settings;
const calc::InputSettings kHalfIsolation{2, 0.001, 1, 1, 0.5};

const calc::NumberFormat kFullStop = calc::MakeNumberFormat(u".", u",");
const calc::NumberFormat kComma = calc::MakeNumberFormat(u",", u".");
const calc::NumberFormat kArabic = calc::MakeNumberFormat(u"\u066B", u"\u066C");

class Reading : public testing::TestWithParam<cases::Reading> {};

TEST_P(Reading, TheValueFollowsTheText) {
    const cases::Reading& row = GetParam();
    calc::InputBox box(kFrequency);
    box.Read(row.text, calc::MakeNumberFormat(row.decimalSymbol, row.group));
    EXPECT_EQ(box.Value(), row.value.value_or(kFrequency.initial));
}

INSTANTIATE_TEST_SUITE_P(Rows, Reading, testing::ValuesIn(cases::ReadingCases()), RowName());

struct RewriteRow {
    const char* name;
    calc::InputSettings settings;
    std::u16string typed;
    std::string shown;
    double value;
};

class Rewriting : public testing::TestWithParam<RewriteRow> {};

// What leaving the box does: the text becomes the value at the box's decimals, and the value the
// number shown, clamped again.
TEST_P(Rewriting, ShowsTheValueAndReadsItBack) {
    const RewriteRow& row = GetParam();
    calc::InputBox box(row.settings);
    box.Read(row.typed, kFullStop);
    EXPECT_EQ(box.Rewrite(kFullStop), row.shown);
    EXPECT_EQ(box.Value(), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Rewriting,
    testing::Values(RewriteRow{"more_decimals_than_shown", kFrequency, u"14.2004", "14.200", 14.2},
                    RewriteRow{"rounds_up_to_the_shown_number", kIsolation, u"0.006", "0.01", 0.01},
                    RewriteRow{"shown_zero_clamps_again", kIsolation, u"0.004", "0.00", 0.001},
                    RewriteRow{"above_range", kFrequency, u"600", "500.000", 500},
                    RewriteRow{"not_a_number_keeps_the_value", kFrequency, u"-", "14.200", 14.2},
                    RewriteRow{"empty_keeps_the_value", kFrequency, u"", "14.200", 14.2},
                    RewriteRow{"tie_goes_to_the_even_digit", {2, 0, 1, 1, 0}, u"0.125", "0.12", 0.12}),
    RowName());

struct StepRow {
    const char* name;
    calc::InputSettings settings;
    std::u16string typed; // empty: the box shows its value
    int count;
    std::string shown;
    double value;
};

class Stepping : public testing::TestWithParam<StepRow> {};

TEST_P(Stepping, MovesByTheStepTimesTheCountWithinTheRange) {
    const StepRow& row = GetParam();
    calc::InputBox box(row.settings);
    if (!row.typed.empty()) box.Read(row.typed, kFullStop);
    EXPECT_EQ(box.Step(row.count, kFullStop), row.shown);
    EXPECT_EQ(box.Value(), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Stepping,
    testing::Values(StepRow{"up", kFrequency, u"", 1, "15.200", 15.2},
                    StepRow{"down", kFrequency, u"", -1, "13.200", 13.2},
                    StepRow{"held_arrow_count", kFrequency, u"", 5, "19.200", 19.2},
                    StepRow{"clamped_at_the_top", {3, 0.01, 500, 1, 499.5}, u"", 3, "500.000", 500},
                    StepRow{"isolation_up_to_1", kHalfIsolation, u"", 1, "1.00", 1},
                    StepRow{"isolation_down_to_the_minimum", kHalfIsolation, u"", -1, "0.00", 0.001},
                    StepRow{"from_an_unrounded_typed_value", kFrequency, u"14.2004", 1, "15.200", 15.2},
                    StepRow{"at_the_bound_rewrites", kFrequency, u"600", 1, "500.000", 500}),
    RowName());

TEST(Stepping, AnArrowAtABoundOnlyRewritesATextThatDoesNotShowTheValue) {
    calc::InputBox box(kFrequency);
    box.SetValue(500);
    EXPECT_FALSE(box.CanStepUp(u"500.000", '.'));
    EXPECT_TRUE(box.CanStepDown(u"500.000", '.'));
    EXPECT_TRUE(box.CanStepUp(u"600", '.'));
    box.SetValue(0);
    EXPECT_FALSE(box.CanStepDown(u"0.010", '.'));
    EXPECT_TRUE(box.CanStepDown(u"0", '.'));
}

TEST(Settings, TheValueStaysInTheRangeAndUnrounded) {
    calc::InputBox box(kIsolation);
    box.SetValue(0.001);
    EXPECT_EQ(box.Value(), 0.001);
    EXPECT_EQ(box.Text('.'), "0.00");
    box.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(box.Value(), 0.001);
    box.SetMinimum(0.5);
    EXPECT_EQ(box.Value(), 0.5);
    box.SetMaximum(0.2); // a maximum below the minimum takes the minimum along
    EXPECT_EQ(box.Settings().minimum, 0.2);
    EXPECT_EQ(box.Value(), 0.2);
    box.SetDecimals(99);
    EXPECT_EQ(box.Settings().decimals, 20);
}

struct KeyRow {
    const char* name;
    calc::NumberFormat format;
    char16_t typed;
    bool accepted;
    char insert;
};

class Typing : public testing::TestWithParam<KeyRow> {};

TEST_P(Typing, EntersWhatTheKeyMeans) {
    const KeyRow& row = GetParam();
    const calc::TypedCharacter typed = calc::Type(row.typed, row.format);
    EXPECT_EQ(typed.accepted, row.accepted);
    if (row.accepted) {
        EXPECT_EQ(typed.insert, row.insert);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Typing,
    testing::Values(
        KeyRow{"digit", kFullStop, u'7', true, '7'}, KeyRow{"full_stop", kFullStop, u'.', true, '.'},
        KeyRow{"comma_key_types_the_separator", kFullStop, u',', true, '.'},
        KeyRow{"full_stop_key_in_a_comma_locale", kComma, u'.', true, ','},
        KeyRow{"arabic_symbol", kArabic, u'\u066B', true, ','},
        KeyRow{"arabic_indic_digit", kArabic, u'\u0663', true, '3'},
        KeyRow{"extended_arabic_indic_digit", kArabic, u'\u06F4', true, '4'},
        KeyRow{"plus", kFullStop, u'+', true, '+'}, KeyRow{"minus", kFullStop, u'-', true, '-'},
        KeyRow{"letter", kFullStop, u'a', false, 0}, KeyRow{"exponent_letter", kFullStop, u'e', false, 0},
        KeyRow{"blank", kFullStop, u' ', false, 0}, KeyRow{"other_punctuation", kFullStop, u';', false, 0},
        KeyRow{"arabic_thousands_separator", kArabic, u'\u066C', false, 0},
        KeyRow{"arabic_separator_in_a_full_stop_region", kFullStop, u'\u066B', true, '.'},
        KeyRow{"arabic_separator_in_a_comma_region", kComma, u'\u066B', true, ','}),
    RowName());

struct UsedRow {
    const char* name;
    calc::InputSettings settings;
    std::u16string shown;
    std::optional<std::string> used;
};

class Used : public testing::TestWithParam<UsedRow> {};

// The value the figures use, said wherever the text shown does not say it.
TEST_P(Used, SaysTheValueWhereTheTextDoesNot) {
    const UsedRow& row = GetParam();
    calc::InputBox box(row.settings);
    box.Read(row.shown, kFullStop);
    EXPECT_EQ(box.UsedInstead(row.shown, kFullStop), row.used);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Used,
    testing::Values(UsedRow{"a_number_in_range", kFrequency, u"7.1", std::nullopt},
                    UsedRow{"the_value_as_shown", kFrequency, u"14.200", std::nullopt},
                    UsedRow{"more_decimals_than_shown", kFrequency, u"14.2004", std::nullopt},
                    UsedRow{"above_the_range", kFrequency, u"900", "500.000"},
                    UsedRow{"below_the_range", kFrequency, u"0", "0.010"},
                    UsedRow{"no_number", kFrequency, u"1..5", "14.200"},
                    UsedRow{"empty", kFrequency, u"", "14.200"},
                    UsedRow{"minimum_shown_rounded", kIsolation, u"0.00", "0.001"},
                    UsedRow{"comma_where_the_full_stop_is_the_separator", kFrequency, u"7,1", "14.200"}),
    RowName());

TEST(Used, TakesNoMoreDecimalsThanItNeeds) {
    calc::InputBox box(kFrequency);
    box.Read(u"14.2004123", kFullStop);
    // The value has more decimals than a note shows: the note gives it to three more than the box's.
    EXPECT_EQ(box.UsedInstead(u"14.2004123x", kFullStop), "14.200412");
}

} // namespace
