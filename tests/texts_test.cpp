// SPDX-License-Identifier: GPL-3.0-or-later
// What the form means and the texts built from the results: the copied block, the spoken summary,
// what a screen reader says of a result, and the widest texts the layout makes room for.
#include "calc/texts.h"

#include "cases.h"
#include "inputs.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using inputs::kInitial;

calc::InputTexts Shown(std::array<const char*, calc::kInputCount> texts) {
    calc::InputTexts inputs;
    for (std::size_t i = 0; i < calc::kInputCount; ++i)
        inputs[i].shown = texts[i];
    return inputs;
}

const calc::InputTexts kInitialTexts = Shown({"14.200", "8.0", "1.5", "1.00", "0.96"});

// A face names its elements by the keys: no two parts of the form share one.
TEST(Meanings, EveryPartOfTheFormHasAKeyOfItsOwn) {
    std::set<std::string_view> keys;
    for (const calc::InputField& field : calc::kInputFields)
        EXPECT_TRUE(keys.insert(field.key).second) << field.key;
    for (const calc::GroupField& field : calc::kGroupFields)
        EXPECT_TRUE(keys.insert(field.key).second) << field.key;
    for (const calc::ResultRow& row : calc::kResultRows)
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
    for (const calc::CommandField& command : calc::kCommands)
        EXPECT_TRUE(keys.insert(command.key).second) << command.key;
}

TEST(Meanings, EveryResultInAGroupBelongsToTheGroupsSectionAndNamesIt) {
    for (const calc::ResultRow& row : calc::kResultRows) {
        const calc::GroupField* group = calc::FieldOf(row.group);
        if (!group) {
            EXPECT_EQ(row.section, calc::Section::None) << row.key;
            continue;
        }
        EXPECT_EQ(row.section, group->section) << row.key;
        const std::string_view section =
            row.section == calc::Section::Upper ? "Upper section" : "Lower section";
        EXPECT_TRUE(group->meaning.starts_with(section)) << group->meaning;
        EXPECT_TRUE(row.name.starts_with(section)) << row.name;
    }
}

TEST(Meanings, ACaptionInWordsLeavesOutItsColons) {
    EXPECT_EQ(calc::Meaning("K factor::"), "K factor");
    EXPECT_EQ(calc::Meaning("Frequency:"), "Frequency");
    EXPECT_EQ(calc::Meaning("6820/f"), "6820/f");
    EXPECT_EQ(calc::Meaning(":"), "");
    EXPECT_EQ(calc::Meaning("Fr\u00E9quence\u00A0:"), "Fr\u00E9quence");
    EXPECT_EQ(calc::Meaning("Fr\u00E9quence\u202F:"), "Fr\u00E9quence");
    EXPECT_EQ(calc::Meaning("\u5468\u6CE2\u6570\uFF1A"), "\u5468\u6CE2\u6570");
}

TEST(AllResults, TheWorkedExampleOneItemALine) {
    const calc::ResultTexts results = calc::FormatResults(calc::Calculate(kInitial), '.');
    EXPECT_EQ(calc::AllResults(kInitialTexts, results), cases::WorkedExampleBlock());
}

TEST(AllResults, AnInputWhoseTextDoesNotSayTheValueUsedGetsIt) {
    calc::InputTexts inputs = Shown({"900", "", "1.5", "0,00", "0.96"});
    inputs[0].used = "500.000";
    inputs[1].used = "8.0";
    inputs[3].used = "0,001";
    const std::string block = calc::AllResults(inputs, calc::FormatResults(calc::Calculate(kInitial), ','));
    EXPECT_NE(block.find("Frequency: 900 MHz (uses 500.000)\n"), std::string::npos) << block;
    EXPECT_NE(block.find("Diameter upper section: mm (uses 8.0)\n"), std::string::npos) << block;
    EXPECT_NE(block.find("Isolation factor, upper: 0,00 (uses 0,001)\n"), std::string::npos) << block;
    EXPECT_NE(block.find("Diameter lower section: 1.5 mm\n"), std::string::npos) << block;
}

struct SummaryRow {
    const char* name;
    double f;
    char separator;
    std::array<const char*, calc::kInputCount> used; // nullptr: the text says it
    std::string summary;
};

class Summaries : public testing::TestWithParam<SummaryRow> {};

TEST_P(Summaries, SentencesWithTheUnitsApartAndTheValuesUsed) {
    const SummaryRow& row = GetParam();
    calc::Inputs in = kInitial;
    in.f = row.f;
    calc::InputTexts inputs = kInitialTexts;
    for (std::size_t i = 0; i < calc::kInputCount; ++i)
        if (row.used[i]) inputs[i].used = row.used[i];
    EXPECT_EQ(calc::Summary(inputs, calc::FormatResults(calc::Calculate(in), row.separator)), row.summary);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Summaries,
    testing::Values(
        SummaryRow{
            "worked_example",
            14.2,
            '.',
            {},
            "Half wavelength 1055.61 centimetres. Upper section 507.5 centimetres. Lower section 494.3 "
            "centimetres."},
        SummaryRow{
            "comma",
            7.1,
            ',',
            {},
            "Half wavelength 2111,21 centimetres. Upper section 1021,2 centimetres. Lower section 994,6 "
            "centimetres."},
        SummaryRow{"frequency_clamped",
                   500,
                   '.',
                   {"500.000", nullptr, nullptr, nullptr, nullptr},
                   "Half wavelength 29.98 centimetres. Upper section 14.0 centimetres. Lower section 13.6 "
                   "centimetres. "
                   "Frequency 500.000 megahertz used."},
        SummaryRow{
            "isolation_at_its_minimum",
            14.2,
            '.',
            {nullptr, nullptr, nullptr, "0.001", nullptr},
            "Half wavelength 1055.61 centimetres. Upper section 507.5 centimetres. Lower section 494.3 "
            "centimetres. Isolation factor, upper 0.001 used."}),
    RowName());

struct DescriptionRow {
    const char* name;
    calc::Result result;
    std::string description;
};

class Descriptions : public testing::TestWithParam<DescriptionRow> {};

TEST_P(Descriptions, TheGroupWithItsSectionThenTheHint) {
    const DescriptionRow& row = GetParam();
    const calc::ResultRow& result = calc::RowOf(row.result);
    EXPECT_EQ(calc::ResultDescription(result, calc::FormatResult(result, calc::Calculate(kInitial), '.')),
              row.description);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Descriptions,
    testing::Values(DescriptionRow{"choke_band", calc::Result::ChokeBand, ""},
                    DescriptionRow{"half_wavelength", calc::Result::HalfWL, "34 feet 7.6 inches"},
                    DescriptionRow{"k_factor", calc::Result::KUpper, "Upper section K2ATY formula"},
                    DescriptionRow{"k2aty_length", calc::Result::LenLower,
                                   "Lower section K2ATY formula, 16 feet 2.6 inches"},
                    DescriptionRow{"la1ic_lower", calc::Result::LA1ICLower,
                                   "Lower section LA1IC formula, 15 feet 4.9 inches"},
                    DescriptionRow{"vk1nam_upper", calc::Result::VK1NAMUpper,
                                   "Upper section VK1NAM formula, 15 feet 9.6 inches"}),
    RowName());

// A screen reader is given a band from end to end and every unit in words; what is shown keeps
// its symbols.
TEST(Spoken, TheBandFromEndToEndAndTheUnitsInWords) {
    const calc::ResultTexts results = calc::FormatResults(calc::Calculate(kInitial), ',');
    const auto of = [&results](calc::Result result) { return results[static_cast<std::size_t>(result)]; };
    EXPECT_EQ(of(calc::Result::ChokeBand).text, "13,348 - 13,490 MHz");
    EXPECT_EQ(of(calc::Result::ChokeBand).spoken, "13,348 to 13,490 megahertz");
    EXPECT_EQ(of(calc::Result::HalfWL).text, "1055,61cm");
    EXPECT_EQ(of(calc::Result::HalfWL).spoken, "1055,61 centimetres");
    EXPECT_EQ(of(calc::Result::HalfWL).hint, "34 ft 7,6 in");
    EXPECT_EQ(of(calc::Result::HalfWL).spokenHint, "34 feet 7,6 inches");
    EXPECT_EQ(of(calc::Result::KUpper).spoken, "0,961554126");
    EXPECT_EQ(of(calc::Result::RatioUpper).spoken, "7207");
    EXPECT_EQ(of(calc::Result::RatioUpper).spokenHint, "");
    // A box's unit is said in the same words as a result's.
    EXPECT_EQ(calc::UnitInWords(calc::FieldOf(calc::Input::Frequency).unit), "megahertz");
    EXPECT_EQ(calc::UnitInWords(calc::FieldOf(calc::Input::DiameterUpper).unit), "millimetres");
}

TEST(Widest, TheRangesAndBothCornersOfTheInputs) {
    const calc::WidestTexts widest = calc::Widest(',');
    EXPECT_EQ(widest.inputs[0], (std::vector<std::string>{"0,010", "500,000"}));
    EXPECT_EQ(widest.inputs[3], (std::vector<std::string>{"0,00", "1,00"}));
    EXPECT_EQ(widest.notes[0], (std::vector<std::string>{"uses 0,010000", "uses 500,000000"}));
    const auto results = [&widest](calc::Result result) {
        return widest.results[static_cast<std::size_t>(result)];
    };
    EXPECT_EQ(results(calc::Result::LDUpper), (std::vector<std::string>{"149896229,0000", "3,9972"}));
    EXPECT_EQ(results(calc::Result::ChokeBand),
              (std::vector<std::string>{"0,009 - 0,009 MHz", "470,000 - 475,000 MHz"}));
    EXPECT_EQ(results(calc::Result::HalfWL), (std::vector<std::string>{"1498962,29cm", "29,98cm"}));
    const auto hints = [&widest](calc::Result result) {
        return widest.hints[static_cast<std::size_t>(result)];
    };
    EXPECT_EQ(hints(calc::Result::HalfWL), (std::vector<std::string>{"49178 ft 6,6 in", "0 ft 11,8 in"}));
    EXPECT_TRUE(hints(calc::Result::LDUpper).empty());
}

struct MoveRow {
    const char* name;
    calc::Result from;
    calc::Move move;
    calc::Result to;
};

class Moves : public testing::TestWithParam<MoveRow> {};

TEST_P(Moves, KeysGoWhereTheResultsStand) {
    EXPECT_EQ(calc::MoveFrom(GetParam().from, GetParam().move), GetParam().to);
}

using calc::Move;
using calc::Result;
INSTANTIATE_TEST_SUITE_P(
    Rows, Moves,
    testing::Values(MoveRow{"down_in_the_order_of_writing", Result::HalfWL, Move::Down, Result::QuartWL},
                    MoveRow{"down_from_a_group_to_the_next", Result::RatioUpper, Move::Down, Result::LDLower},
                    MoveRow{"down_from_the_last_stays", Result::VK1NAMLower, Move::Down, Result::VK1NAMLower},
                    MoveRow{"up_from_the_first_stays", Result::ChokeBand, Move::Up, Result::ChokeBand},
                    MoveRow{"up", Result::LDUpper, Move::Up, Result::QuartWL},
                    MoveRow{"right_to_the_lower_section", Result::KUpper, Move::Right, Result::KLower},
                    MoveRow{"left_to_the_upper_section", Result::LA1ICLower, Move::Left, Result::LA1ICUpper},
                    MoveRow{"right_keeps_the_rule", Result::VK1NAMUpper, Move::Right, Result::VK1NAMLower},
                    MoveRow{"right_from_the_lower_section_stays", Result::LenLower, Move::Right,
                            Result::LenLower},
                    MoveRow{"left_without_a_section_stays", Result::HalfWL, Move::Left, Result::HalfWL},
                    MoveRow{"first", Result::LenLower, Move::First, Result::ChokeBand},
                    MoveRow{"last", Result::HalfWL, Move::Last, Result::VK1NAMLower}),
    RowName());

} // namespace
