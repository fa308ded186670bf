// SPDX-License-Identifier: GPL-3.0-or-later
// The form's state as a face drives it: each event and the View it returns.
#include "calc/form_state.h"
#include "calc/language.h"
#include "calc/unicode.h"

#include "cases.h"
#include "inputs.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

namespace {

using calc::Input;
using calc::Result;
using calc::SummaryTimer;
using namespace std::chrono_literals;

const calc::NumberFormat kFullStop = calc::MakeNumberFormat(u".", u",");
const calc::NumberFormat kComma = calc::MakeNumberFormat(u",", u".");

// The figures a View shows are those the core writes for the values its boxes use.
void ExpectFiguresOf(const calc::View& view, char separator) {
    const calc::Inputs values{.f = view.Box(Input::Frequency).value,
                              .Du = view.Box(Input::DiameterUpper).value,
                              .Dl = view.Box(Input::DiameterLower).value,
                              .Iu = view.Box(Input::IsolationUpper).value,
                              .Il = view.Box(Input::IsolationLower).value};
    const calc::ResultTexts texts = calc::FormatResults(calc::Calculate(values), separator);
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        EXPECT_EQ(view.results[i].text, texts[i].text);
        EXPECT_EQ(view.results[i].hint, texts[i].hint);
        EXPECT_EQ(view.results[i].spoken, texts[i].spoken);
        EXPECT_EQ(view.results[i].description, calc::ResultDescription(calc::kResultRows[i], texts[i]));
    }
}

TEST(View, ShownFirstWithTheWorkedExampleAndNothingToDo) {
    calc::FormState form(kFullStop);
    const calc::View& view = form.Show();
    EXPECT_EQ(view.Of(Result::LenUpper).text, "507.5cm");
    EXPECT_EQ(view.Of(Result::ChokeBand).text, "13.348 - 13.490 MHz");
    EXPECT_EQ(view.Box(Input::Frequency).text, "14.200");
    EXPECT_EQ(view.Box(Input::Frequency).spoken, "14.200 megahertz");
    EXPECT_EQ(view.Box(Input::IsolationUpper).spoken, "1.00");
    EXPECT_EQ(view.summary, SummaryTimer::Keep);
    EXPECT_EQ(view.say, "");
    EXPECT_EQ(view.copy, "");
    ExpectFiguresOf(view, '.');
    // What the window shows first counts as heard.
    EXPECT_EQ(form.SummaryDue().say, "");
}

// A box's value and the unit beside it are heard in the form the figure takes: French says
// "1,5 millimètre" but "8,0 millimètres"; a box left empty names its unit.
TEST(View, UnitsHeardInTheFormTheFigureTakes) {
    calc::SetLanguage("fr");
    calc::FormState form(kComma);
    const calc::View& view = form.Show();
    EXPECT_EQ(view.Box(Input::DiameterLower).spoken, "1,5 millimètre");
    EXPECT_EQ(view.Box(Input::DiameterLower).unit, "millimètre");
    EXPECT_EQ(view.Box(Input::DiameterUpper).unit, "millimètres");
    EXPECT_EQ(view.Box(Input::IsolationUpper).unit, "");
    EXPECT_EQ(form.Read(Input::DiameterUpper, u"").Box(Input::DiameterUpper).unit, "millimètres");
    EXPECT_EQ(form.Read(Input::DiameterUpper, u"2").Box(Input::DiameterUpper).unit, "millimètres");
    calc::SetLanguage("en");
    EXPECT_EQ(form.Read(Input::DiameterUpper, u"1").Box(Input::DiameterUpper).unit, "millimetre");
    EXPECT_EQ(form.Read(Input::DiameterUpper, u"1,0").Box(Input::DiameterUpper).spoken, "1,0 millimetres");
}

struct ReadRow {
    std::string name;
    Input input;
    std::u16string typed;
    double value;
    std::string note;
    std::string spoken;
};

void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.name;
}

class TypedIntoTheForm : public testing::TestWithParam<ReadRow> {};

// Typing: the value the figures use, the note where the text does not say it, the value in words,
// and the summary's pause after typing.
TEST_P(TypedIntoTheForm, TheFiguresFollowAndTheSummaryWaitsForAPause) {
    const ReadRow& row = GetParam();
    calc::FormState form(kFullStop);
    form.Show();
    const calc::View& view = form.Read(row.input, row.typed);
    EXPECT_EQ(view.Box(row.input).text, calc::Utf8(row.typed));
    EXPECT_EQ(view.Box(row.input).value, row.value);
    EXPECT_EQ(view.Box(row.input).note, row.note);
    EXPECT_EQ(view.Box(row.input).spoken, row.spoken);
    EXPECT_EQ(view.summary, SummaryTimer::Start);
    EXPECT_EQ(view.summaryPause, 1000ms);
    ExpectFiguresOf(view, '.');
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedIntoTheForm,
    testing::Values(ReadRow{"Frequency", Input::Frequency, u"7.1", 7.1, "", "7.1 megahertz"},
                    ReadRow{"AboveTheRange", Input::Frequency, u"900", 500, "uses 500.000",
                            "900 megahertz, uses 500.000"},
                    ReadRow{"Empty", Input::Frequency, u"", 14.2, "uses 14.200", "uses 14.200"},
                    ReadRow{"Blanks", Input::DiameterUpper, u" 9 ", 9, "", "9 millimetres"},
                    ReadRow{"NoNumber", Input::IsolationLower, u"-", 0.96, "uses 0.96", "-, uses 0.96"},
                    ReadRow{"MinimumRoundedAway", Input::IsolationUpper, u"0", 0.001, "uses 0.001",
                            "0, uses 0.001"}),
    RowName());

TEST(View, LeavingRewritesTheBoxAndWaitsLessLong) {
    calc::FormState form(kFullStop);
    form.Show();
    form.Read(Input::Frequency, u"900");
    const calc::View& left = form.Leave(Input::Frequency);
    EXPECT_EQ(left.Box(Input::Frequency).text, "500.000");
    EXPECT_EQ(left.Box(Input::Frequency).note, "");
    EXPECT_EQ(left.summary, SummaryTimer::Start);
    EXPECT_EQ(left.summaryPause, 500ms);
    // Enter rewrites too, and the pause is the one after typing.
    form.Read(Input::DiameterLower, u"2.25");
    const calc::View& entered = form.Enter(Input::DiameterLower);
    EXPECT_EQ(entered.Box(Input::DiameterLower).text, "2.2");
    EXPECT_EQ(entered.summaryPause, 1000ms);
}

TEST(View, AStepWithinTheRangeAndNoneBeyondIt) {
    calc::FormState form(kFullStop);
    form.Show();
    const calc::View* up = form.Step(Input::Frequency, 10);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->Box(Input::Frequency).text, "24.200");
    EXPECT_EQ(up->Box(Input::Frequency).value, 24.2);
    EXPECT_EQ(up->summary, SummaryTimer::Start);
    ExpectFiguresOf(*up, '.');
    form.Read(Input::Frequency, u"500");
    form.Leave(Input::Frequency);
    EXPECT_FALSE(form.Current().Box(Input::Frequency).canStepUp);
    EXPECT_TRUE(form.Current().Box(Input::Frequency).canStepDown);
    EXPECT_EQ(form.Step(Input::Frequency, 1), nullptr);
    EXPECT_EQ(form.Step(Input::Frequency, 0), nullptr);
    // A text that does not show the value at the bound may still be stepped to rewrite it.
    form.Read(Input::Frequency, u"600");
    ASSERT_NE(form.Step(Input::Frequency, 1), nullptr);
    EXPECT_EQ(form.Current().Box(Input::Frequency).text, "500.000");
    // Page Up and Page Down take ten steps.
    EXPECT_EQ(calc::StepsOf(calc::StepKey::PageUp), 10);
    EXPECT_EQ(calc::StepsOf(calc::StepKey::PageDown), -10);
}

TEST(View, TheSummaryIsSaidOnceAfterAChange) {
    calc::FormState form(kFullStop);
    form.Show();
    form.Read(Input::Frequency, u"7.1");
    const std::string said = form.SummaryDue().say;
    EXPECT_EQ(said, "Half wavelength 2111.21 centimetres. Upper section 1021.2 centimetres. Lower section "
                    "994.6 centimetres.");
    EXPECT_EQ(form.SummaryDue().say, "") << "heard already";
    // Typed back to where it was heard: nothing new to say.
    form.Read(Input::Frequency, u"7.10");
    EXPECT_EQ(form.SummaryDue().say, "");
    // On demand it is said again, and the pause is called off.
    const calc::View& again = form.Do(calc::Command::SayFigures);
    EXPECT_EQ(again.say, said);
    EXPECT_EQ(again.summary, SummaryTimer::Stop);
    form.Read(Input::Frequency, u"900");
    EXPECT_NE(form.SummaryDue().say.find("Frequency 500.000 megahertz used."), std::string::npos);
}

TEST(View, CommandsCopyAndSayWhatTheyDid) {
    calc::FormState form(kFullStop);
    form.Show();
    const calc::View& copied = form.Do(calc::Command::CopyAllResults);
    EXPECT_EQ(copied.copy, cases::WorkedExampleBlock());
    EXPECT_EQ(copied.say, "Results copied");
    const calc::View& address = form.Do(calc::Command::CopyAddress);
    EXPECT_EQ(address.copy, calc::kCoilCalculator);
    EXPECT_EQ(address.say, "Address copied");
    EXPECT_TRUE(form.Do(calc::Command::CuttingSheet).showSheet);
    // What one event asked for is not asked again by the next.
    const calc::View& next = form.Read(Input::Frequency, u"7");
    EXPECT_EQ(next.copy, "");
    EXPECT_EQ(next.say, "");
    EXPECT_FALSE(next.showSheet);
    EXPECT_EQ(calc::Shortcut(calc::FieldOf(calc::Command::CopyAllResults)), "Ctrl+Shift+C");
    EXPECT_EQ(calc::Shortcut(calc::FieldOf(calc::Command::CopyAddress)), "");
}

TEST(View, ANewFormatWritesWhatIsWrittenNextAndTheBoxesKeepTheirTexts) {
    calc::FormState form(kFullStop);
    form.Show();
    form.SetFormat(kComma);
    EXPECT_EQ(form.Current().Of(Result::HalfWL).text, "1055.61cm") << "shown before stays";
    const calc::View& view = form.Recalculate();
    EXPECT_EQ(view.Of(Result::HalfWL).text, "1055,61cm");
    EXPECT_EQ(view.Box(Input::Frequency).text, "14.200");
    EXPECT_EQ(view.summary, SummaryTimer::Keep);
    EXPECT_EQ(form.Leave(Input::Frequency).Box(Input::Frequency).text, "14,200");
    ExpectFiguresOf(form.Current(), ',');
}

// The sheet comes from the same calculation as the figures: its texts are theirs.
TEST(View, TheSheetShowsTheFiguresOfTheLastEvent) {
    calc::FormState form(kFullStop);
    form.Show();
    form.Read(Input::Frequency, u"7.1");
    const calc::SheetView& sheet = form.Sheet();
    // The exact lengths beside the lengths to cut.
    const auto shows = [&form](const std::string& words) {
        const std::vector<calc::SheetText>& texts = form.Sheet().drawing.texts;
        return std::any_of(texts.begin(), texts.end(),
                           [&](const calc::SheetText& t) { return t.text.starts_with(words + " exact"); });
    };
    EXPECT_TRUE(shows(form.Current().Of(Result::LenUpper).text));
    EXPECT_TRUE(shows(form.Current().Of(Result::LenLower).text));
    EXPECT_NE(sheet.title.find("7.1 MHz"), std::string::npos) << sheet.title;
    ASSERT_EQ(sheet.table.size(), calc::kInputCount + calc::kResultCount);
    EXPECT_EQ(sheet.table[calc::kInputCount + 1].value, form.Current().Of(Result::HalfWL).text);
    form.Read(Input::Frequency, u"14.2");
    EXPECT_TRUE(shows("507.5cm"));
}

} // namespace
