// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts.h"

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
    const std::array<std::string_view, 1> parts{used};
    return Fill(kUsesPattern, parts);
}

std::string AllResults(const InputTexts& inputs, const ResultTexts& results) {
    std::string block;
    const auto line = [&block](const std::string& text) {
        block += text;
        block += '\n';
    };
    // Every caption by the same rule for its colon, whatever the caption shows.
    const auto item = [&line](std::string_view caption, const std::string& rest) {
        const std::array<std::string_view, 2> parts{Meaning(Tr(caption)), rest};
        std::string text = Fill(kItemPattern, parts);
        // A box left empty has nothing after its colon, not even a blank.
        while (text.ends_with(' '))
            text.pop_back();
        line(text);
    };
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const InputField& field = kInputFields[i];
        const InputText& input = inputs[i];
        item(field.caption,
             Joined(input.shown, field.unit, input.used ? "(" + UsedNote(*input.used) + ")" : std::string()));
    }
    Group group = Group::None;
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const ResultRow& row = kResultRows[i];
        if (row.group != group) {
            group = row.group;
            if (const GroupField* field = FieldOf(group)) line(std::string(Tr(field->meaning)));
        }
        const std::string& hint = results[i].hint;
        item(row.caption, Joined(results[i].text, hint.empty() ? hint : '(' + hint + ')'));
    }
    item(kLinkCaption, std::string(kCoilCalculator));
    return block;
}

std::string Summary(const InputTexts& inputs, const ResultTexts& results) {
    const auto spoken = [&results](Result result) -> std::string_view {
        return results[static_cast<std::size_t>(result)].spoken;
    };
    const std::array<std::string_view, 3> figures{spoken(Result::HalfWL), spoken(Result::LenUpper),
                                                  spoken(Result::LenLower)};
    std::string summary = Fill(kSummaryPattern, figures);
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (inputs[i].used) {
            const InputField& field = kInputFields[i];
            const std::string value = SpokenFigure(*inputs[i].used, field.unit);
            const std::array<std::string_view, 2> parts{Meaning(Tr(field.caption)), value};
            // An ideographic full stop has its space within it.
            if (!summary.ends_with(kIdeographicFullStop)) summary += ' ';
            summary += Fill(kUsedPattern, parts);
        }
    return summary;
}

std::string ResultDescription(const ResultRow& row, const ResultText& text) {
    const GroupField* group = FieldOf(row.group);
    const std::string_view meaning = group ? Tr(group->meaning) : std::string_view();
    const std::string& hint = text.spokenHint;
    if (meaning.empty() || hint.empty()) return std::string(meaning.empty() ? hint : meaning);
    const std::array<std::string_view, 2> parts{meaning, hint};
    return Fill(kPairPattern, parts);
}

std::vector<std::string_view> TranslatableTexts() {
    std::vector<std::string_view> texts;
    const auto add = [&texts](std::string_view text) {
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    };
    for (const InputField& field : kInputFields) {
        add(field.caption);
        add(field.spokenUnit);
        add(field.hint);
        add(UnitInWords(field.unit));
    }
    for (const GroupField& field : kGroupFields) {
        add(field.title);
        add(field.meaning);
    }
    for (const ResultRow& row : kResultRows) {
        add(row.caption);
        add(row.name);
        add(UnitInWords(row.unit));
    }
    for (const std::string_view text :
         {kLinkCaption, kLinkHint, kLinkHelp, kExit, kCopyAddress, kCopyAllResults, kSayFigures,
          kAddressCopied, kResultsCopied, kUsesPattern, kSummaryPattern, kUsedPattern, kPairPattern,
          kItemPattern, kSpokenRangePattern, kFeetAndInchesPattern, kSpokenFeetPattern, kSpokenOneFootPattern,
          kSpokenInchesPattern})
        add(text);
    for (const std::string_view text : SheetTexts())
        add(text);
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
