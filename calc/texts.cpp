// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts.h"

#include "format.h"
#include "input_box.h"

#include <string_view>

namespace calc {
namespace {

// Parts joined by blanks, empty parts left out.
template <typename... Parts> std::string Joined(const Parts&... parts) {
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (part.empty()) return;
        if (!text.empty()) text += ' ';
        text += part;
    };
    (add(parts), ...);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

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
    return "uses " + used;
}

std::string AllResults(const InputTexts& inputs, const ResultTexts& results) {
    std::string block;
    const auto line = [&block](const std::string& text) {
        block += text;
        block += '\n';
    };
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const InputField& field = kInputFields[i];
        const InputText& input = inputs[i];
        line(Joined(field.caption, input.shown, field.unit,
                    input.used ? "(" + UsedNote(*input.used) + ")" : std::string()));
    }
    Group group = Group::None;
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const ResultRow& row = kResultRows[i];
        if (row.group != group) {
            group = row.group;
            if (const GroupField* field = FieldOf(group)) line(std::string(field->meaning));
        }
        const std::string& hint = results[i].hint;
        line(Joined(std::string(Meaning(row.caption)) + ':', results[i].text,
                    hint.empty() ? hint : '(' + hint + ')'));
    }
    line(Joined(kLinkCaption, kCoilCalculator));
    return block;
}

std::string Summary(const InputTexts& inputs, const ResultTexts& results) {
    const auto figure = [&results](Result result) {
        const ResultText& text = results[static_cast<std::size_t>(result)];
        return Joined(text.figure, Trimmed(text.unit));
    };
    std::string summary = "Half wavelength " + figure(Result::HalfWL) + ". Upper section " +
                          figure(Result::LenUpper) + ". Lower section " + figure(Result::LenLower) + '.';
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (inputs[i].used) {
            const InputField& field = kInputFields[i];
            summary += ' ' + Joined(Meaning(field.caption), *inputs[i].used, field.unit, "used") + '.';
        }
    return summary;
}

std::string ResultDescription(const ResultRow& row, const ResultText& text) {
    const GroupField* group = FieldOf(row.group);
    std::string description(group ? group->meaning : std::string_view());
    if (!text.hint.empty()) {
        if (!description.empty()) description += ", ";
        description += text.hint;
    }
    return description;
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
        for (std::size_t i = 0; i < kResultCount; ++i)
            widest.results[i].push_back(FormatResult(kResultRows[i], corner, separator).text);
    }
    return widest;
}

} // namespace calc
