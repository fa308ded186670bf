// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts.h"

#include "build.h"
#include "format.h"
#include "input_box.h"
#include "language.h"
#include "sheet.h"
#include "sheet_file.h"

#include <algorithm>
#include <array>

#include <string_view>

namespace calc {
namespace {

constexpr std::string_view kIdeographicFullStop = "\u3002";

// The corner of the inputs where every box stands at one of its bounds, the isolation factors at
// their largest, which gives the longest sections.
Quantities Corner(bool lowest) {
    const auto bound = [lowest](Input input) {
        const InputSettings& settings = FieldOf(input).settings;
        return lowest ? settings.minimum : settings.maximum;
    };
    return Calculate({.f = bound(Input::Frequency),
                      .Du = bound(Input::DiameterUpper),
                      .Dl = bound(Input::DiameterLower),
                      .Iu = FieldOf(Input::IsolationUpper).settings.maximum,
                      .Il = FieldOf(Input::IsolationLower).settings.maximum});
}

} // namespace

std::string UsedNote(const std::string& used) {
    return Fill(kUsesPattern, {{"value", used}});
}

std::string InputWithUnit(const InputText& input, std::string_view unit) {
    // An empty box still names its unit, beside the value used.
    const std::string shown = input.shown.empty() ? std::string(unit) : WithResultUnit(input.shown, unit);
    return Joined(shown, input.used ? Aside(UsedNote(*input.used)) : std::string());
}

std::string SpokenInput(std::string_view typed, std::string_view unit, const std::optional<std::string>& used) {
    const std::string spoken = typed.empty() ? std::string() : SpokenFigure(typed, unit);
    if (!used) return spoken;
    const std::string note = UsedNote(*used);
    return spoken.empty() ? note : Fill(kPairPattern, {{"first", spoken}, {"second", note}});
}

std::string AllResults(const InputTexts& inputs, const ResultTexts& results) {
    std::string block;
    const auto line = [&block](const std::string& text) {
        block += text;
        block += '\n';
    };
    // Every caption by the same rule for its colon, whatever the caption shows.
    const auto item = [&line](std::string_view caption, const std::string& rest) {
        std::string text = Fill(kItemPattern, {{"caption", Meaning(Tr(caption))}, {"value", rest}});
        // A box left empty has nothing after its colon, not even a blank.
        while (text.ends_with(' '))
            text.pop_back();
        line(text);
    };
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const InputField& field = kInputFields[i];
        const InputText& input = inputs[i];
        item(field.caption, InputWithUnit(input, field.unit));
    }
    Group group = Group::None;
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const ResultRow& row = kResultRows[i];
        if (row.group != group) {
            group = row.group;
            if (const GroupField* field = FieldOf(group)) line(std::string(Tr(field->meaning)));
        }
        const std::string& hint = results[i].hint;
        item(row.caption, Joined(results[i].text, hint.empty() ? hint : Aside(hint)));
    }
    item(kLinkCaption, std::string(kCoilCalculator));
    return block;
}

std::string Summary(const InputTexts& inputs, const ResultTexts& results) {
    const auto spoken = [&results](Result result) -> std::string_view {
        return results[static_cast<std::size_t>(result)].spoken;
    };
    std::string summary = Fill(kSummaryPattern, {{"half", spoken(Result::HalfWL)},
                                                 {"upper", spoken(Result::LenUpper)},
                                                 {"lower", spoken(Result::LenLower)}});
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (inputs[i].used) {
            const InputField& field = kInputFields[i];
            const std::string value = SpokenFigure(*inputs[i].used, field.unit);

            // An ideographic full stop has its space within it.
            if (!summary.ends_with(kIdeographicFullStop)) summary += ' ';
            summary += Fill(kUsedPattern, {{"input", Meaning(Tr(field.caption))}, {"value", value}});
        }
    return summary;
}

std::string ResultDescription(const ResultRow& row, const ResultText& text) {
    const GroupField* group = FieldOf(row.group);
    const std::string_view meaning = group ? Tr(group->meaning) : std::string_view();
    const std::string& hint = text.spokenHint;
    if (meaning.empty() || hint.empty()) return std::string(meaning.empty() ? hint : meaning);
    return Fill(kPairPattern, {{"first", meaning}, {"second", hint}});
}

std::vector<Translatable> TranslatableTexts() {
    std::vector<Translatable> texts;
    const auto add = [&texts](std::string_view text, std::string_view plural = {}) {
        if (!text.empty() && std::find_if(texts.begin(), texts.end(), [text](const Translatable& t) {
                                 return t.text == text;
                             }) == texts.end())
            texts.push_back({text, plural});
    };
    for (const InputField& field : kInputFields) {
        add(field.caption);
        add(UnitInWords(field.unit));
        add(field.hint);
    }
    for (const GroupField& field : kGroupFields) {
        add(field.title);
        add(field.meaning);
    }
    for (const ResultRow& row : kResultRows) {
        add(row.caption);
        add(row.name);
        add(row.item);
        add(UnitInWords(row.unit));
    }
    for (const std::string_view text : {kLinkCaption,
                                        kLinkHint,
                                        kLinkHelp,
                                        kExit,
                                        kCopyAddress,
                                        kCopyAllResults,
                                        kSayFigures,
                                        kAddressCopied,
                                        kResultsCopied,
                                        kCuttingSheet,
                                        kShortcutPattern,
                                        kUsesPattern,
                                        kSummaryPattern,
                                        kUsedPattern,
                                        kPairPattern,
                                        kItemPattern,
                                        kRangePattern,
                                        kSpokenRangePattern,
                                        kCentimetresPattern,
                                        kMegahertzPattern,
                                        kMillimetresPattern,
                                        kMicrohenriesPattern,
                                        kPercentPattern,
                                        kSpokenPercentPattern,
                                        kTitlesPattern,
                                        kAsidePattern,
                                        kLengthToDiameter,
                                        kFormulaPattern,
                                        kFeetAndInchesPattern,
                                        kSpokenFeetAndInchesPattern})
        add(text);
    for (const Plural& text :
         {kSpokenFeet, kSpokenInches, kSpokenMegahertz, kSpokenMillimetres, kSpokenCentimetres, kSpokenMicrohenries})
        add(text.one, text.other);
    for (const std::string_view symbol : kUnitSymbols)
        add(UnitInWords(symbol));
    for (const InputField& field : kSheetInputFields) {
        add(field.caption);
        add(UnitInWords(field.unit));
        add(field.hint);
    }
    for (const std::string_view text : {kCoaxCaption, kJacketCaption, kOtherCoax})
        add(text);
    for (const std::string_view text : SheetTexts())
        add(text);
    for (const Translatable& text : BuildTexts())
        add(text.text, text.plural);
    for (const std::string_view text : SheetFileTexts())
        add(text);
    return texts;
}

WidestTexts Widest(char separator) {
    WidestTexts widest;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const InputSettings& settings = kInputFields[i].settings;
        for (const double bound : {settings.minimum, settings.maximum}) {
            widest.inputs[i].push_back(FormatFixed(bound, settings.decimals, separator));
            widest.notes[i].push_back(
                UsedNote(FormatFixed(bound, settings.decimals + kUsedDecimals, separator)));
        }
    }
    for (const bool lowest : {true, false}) {
        const Quantities corner = Corner(lowest);
        for (std::size_t i = 0; i < kResultCount; ++i) {
            ResultText text = FormatResult(kResultRows[i], corner, separator);
            widest.results[i].push_back(std::move(text.text));
            if (!text.hint.empty()) widest.hints[i].push_back(std::move(text.hint));
        }
    }
    return widest;
}

} // namespace calc
