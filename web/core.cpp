// SPDX-License-Identifier: GPL-3.0-or-later
// The core as the web page calls it. The page hands text in through one buffer of UTF-16 code
// units and gets UTF-8 text back; every rule, figure and text is the core's, and the form's state
// between calls is the core's too.
#include "calc/form.h"
#include "calc/form_state.h"
#include "calc/language.h"
#include "calc/results.h"
#include "calc/sheet.h"
#include "calc/sheet_file.h"
#include "calc/texts.h"
#include "calc/unicode.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Grows to hold whatever the page hands in, so that a paste of any length is read whole.
std::u16string buffer(4096, u'\0');
std::size_t handed = 0; // how many units the page last asked room for

calc::FormState form;
std::string out; // what the last call returns

// Fields of a reply apart, for the page to split.
constexpr char kField = '\x1f';

std::u16string_view Buffer(int length) {
    return std::u16string_view(buffer).substr(
        0, std::min(static_cast<std::size_t>(length < 0 ? 0 : length), handed));
}

// The input of box number `box`, or none.
std::optional<calc::Input> Box(int box) {
    if (box < 0 || static_cast<std::size_t>(box) >= calc::kInputCount) return std::nullopt;
    return calc::kInputFields[static_cast<std::size_t>(box)].input;
}

// A small JSON writer for the form's description.
void Quoted(std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void Member(std::string_view name, std::string_view text) {
    if (out.back() != '{') out += ',';
    Quoted(name);
    out += ':';
    Quoted(text);
}

// A bound as JSON: the shortest text that reads back as the same double.
std::string Number(double value) {
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string_view SectionName(calc::Section section) {
    switch (section) {
    case calc::Section::Upper: return "upper";
    case calc::Section::Lower: return "lower";
    case calc::Section::None: break;
    }
    return "";
}

const char* Reply(std::string text) {
    out = std::move(text);
    return out.c_str();
}

} // namespace

extern "C" {

// Where the page writes the `units` code units of text it hands in next. Memory may grow to make
// room, so the page takes its view of the memory afresh after each call.
EMSCRIPTEN_KEEPALIVE char16_t* pd_buffer(int units) {
    handed = static_cast<std::size_t>(std::max(units, 0));
    if (buffer.size() < handed) buffer.resize(handed);
    return buffer.data();
}

// The value box number `box` holds: what a spin button reports to assistive technology.
EMSCRIPTEN_KEEPALIVE double pd_value(int box) {
    const std::optional<calc::Input> input = Box(box);
    return input ? form.Box(*input).Value() : 0;
}

// The form: its inputs, groups, results, link and other texts, as JSON.
EMSCRIPTEN_KEEPALIVE const char* pd_form() {
    out = "{";
    Member("title", calc::kTitle);
    Member("language", calc::Language());
    using Pause = calc::FormState::Pause;
    out += ",\"pauses\":{\"typing\":" + std::to_string(calc::FormState::PauseOf(Pause::AfterTyping).count()) +
           ",\"leaving\":" + std::to_string(calc::FormState::PauseOf(Pause::AfterLeaving).count()) + '}';
    out += ",\"inputs\":[";
    for (const calc::InputField& field : calc::kInputFields) {
        out += out.back() == '[' ? "{" : ",{";
        Member("box", field.box);
        Member("captionLabel", field.captionLabel);
        Member("caption", calc::Tr(field.caption));
        Member("meaning", calc::Meaning(calc::Tr(field.caption)));
        Member("unitLabel", field.unitLabel);
        Member("unit", field.unit);
        Member("spokenUnit", calc::Tr(field.spokenUnit));
        Member("hint", calc::Tr(field.hint));
        Member("noteLabel", field.noteLabel);
        out += ",\"minimum\":" + Number(field.settings.minimum) +
               ",\"maximum\":" + Number(field.settings.maximum);
        out += '}';
    }
    out += "],\"groups\":[";
    for (const calc::GroupField& field : calc::kGroupFields) {
        out += out.back() == '[' ? "{" : ",{";
        Member("box", field.box);
        Member("title", calc::Tr(field.title));
        Member("meaning", calc::Tr(field.meaning));
        Member("section", SectionName(field.section));
        Member("formulaLabel", field.formulaLabel);
        Member("formula", field.formula);
        out += '}';
    }
    out += "],\"results\":[";
    for (const calc::ResultRow& row : calc::kResultRows) {
        out += out.back() == '[' ? "{" : ",{";
        Member("label", row.label);
        Member("captionLabel", row.captionLabel);
        Member("caption", calc::Tr(row.caption));
        Member("meaning", calc::Meaning(calc::Tr(row.caption)));
        Member("name", calc::Tr(row.name));
        const calc::GroupField* group = calc::FieldOf(row.group);
        Member("group", group ? group->box : "");
        Member("section", SectionName(row.section));
        out += row.lengthHint ? ",\"feetAndInches\":true}" : ",\"feetAndInches\":false}";
    }
    out += "],\"texts\":{";
    Member("linkCaptionLabel", calc::kLinkCaptionLabel);
    Member("linkCaption", calc::Tr(calc::kLinkCaption));
    Member("linkMeaning", calc::Meaning(calc::Tr(calc::kLinkCaption)));
    Member("link", calc::kLink);
    Member("address", calc::kCoilCalculator);
    Member("linkHint", calc::Tr(calc::kLinkHint));
    Member("linkHelp", calc::Tr(calc::kLinkHelp));
    Member("copyAddress", calc::Tr(calc::kCopyAddress));
    Member("copyAllResults", calc::Tr(calc::kCopyAllResults));
    Member("sayFigures", calc::Tr(calc::kSayFigures));
    Member("addressCopied", calc::Tr(calc::kAddressCopied));
    Member("resultsCopied", calc::Tr(calc::kResultsCopied));
    Member("cuttingSheet", calc::Tr(calc::kCuttingSheet));
    Member("saveSvg", calc::Tr(calc::kSaveSvg));
    Member("sheetQuantity", calc::Tr(calc::kSheetQuantity));
    Member("sheetValue", calc::Tr(calc::kSheetValue));
    Member("sheetFeetAndInches", calc::Tr(calc::kSheetFeetAndInches));
    out += "}}";
    return out.c_str();
}

// The language of the words: the buffer holds the browser's language tags in order of
// preference, separated by commas. Returns the language chosen, "en" where none is spoken.
EMSCRIPTEN_KEEPALIVE const char* pd_language(int units) {
    const std::string tags = calc::Utf8(Buffer(units));
    std::vector<std::string_view> list;
    for (std::string_view rest = tags; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        list.push_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    calc::SetLanguage(calc::PreferredLanguage(list));
    return Reply(std::string(calc::Language()));
}

// The regional format: the buffer holds the decimal symbol and then the group separator. The boxes
// start at their initial values; returns the separator numbers are written with.
EMSCRIPTEN_KEEPALIVE int pd_start(int symbolUnits, int groupUnits) {
    const std::u16string_view both = Buffer(symbolUnits + groupUnits);
    form = calc::FormState(calc::MakeNumberFormat(both.substr(0, static_cast<std::size_t>(symbolUnits)),
                                                  both.substr(static_cast<std::size_t>(symbolUnits))));
    form.SummaryHeard();
    return form.Format().decimal;
}

// A new regional format for what is written from now on; the boxes keep their values.
EMSCRIPTEN_KEEPALIVE int pd_format(int symbolUnits, int groupUnits) {
    const std::u16string_view both = Buffer(symbolUnits + groupUnits);
    form.SetFormat(calc::MakeNumberFormat(both.substr(0, static_cast<std::size_t>(symbolUnits)),
                                          both.substr(static_cast<std::size_t>(symbolUnits))));
    return form.Format().decimal;
}

// What a typed character enters: its code, or 0 where the box refuses it.
EMSCRIPTEN_KEEPALIVE int pd_type(int unit) {
    const calc::TypedCharacter typed = form.Type(static_cast<char16_t>(unit));
    return typed.accepted ? typed.insert : 0;
}

// The box's text as the page shows it now, from the buffer: read on every edit.
EMSCRIPTEN_KEEPALIVE void pd_read(int box, int units) {
    if (const std::optional<calc::Input> input = Box(box)) form.Read(*input, Buffer(units));
}

// The text a box shows after Enter and when it is left.
EMSCRIPTEN_KEEPALIVE const char* pd_rewrite(int box) {
    const std::optional<calc::Input> input = Box(box);
    return Reply(input ? form.Rewrite(*input) : std::string());
}

// An arrow step of `count` steps: the text to show, or nothing where the box cannot step that way.
EMSCRIPTEN_KEEPALIVE const char* pd_step(int box, int count) {
    const std::optional<calc::Input> input = Box(box);
    return Reply(input ? form.Step(*input, count).value_or(std::string()) : std::string());
}

// Everything the page shows of the figures, fields apart: for each result its text, hint,
// description and the text in words as a screen reader says it; then for each box its note.
EMSCRIPTEN_KEEPALIVE const char* pd_view() {
    const calc::ResultTexts& results = form.Recalculate();
    out.clear();
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        out += results[i].text;
        out += kField;
        out += results[i].hint;
        out += kField;
        out += calc::ResultDescription(calc::kResultRows[i], results[i]);
        out += kField;
        out += results[i].spoken;
        out += kField;
    }
    for (const calc::InputField& field : calc::kInputFields) {
        out += form.Note(field.input);
        out += kField;
    }
    out.pop_back();
    return out.c_str();
}

// The widest texts each result and its feet and inches can show in the number format now, fields
// apart: for each result its texts, then its hints, the entries of each list one record separator
// apart.
EMSCRIPTEN_KEEPALIVE const char* pd_widest() {
    const calc::WidestTexts widest = calc::Widest(form.Format().decimal);
    out.clear();
    const auto list = [](const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            out += (i ? "\x1e" : "") + texts[i];
        out += kField;
    };
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        list(widest.results[i]);
        list(widest.hints[i]);
    }
    out.pop_back();
    return out.c_str();
}

// At the end of a pause: the figures to say, or nothing where they were heard already.
EMSCRIPTEN_KEEPALIVE const char* pd_summary_due() {
    return Reply(form.SummaryDue().value_or(std::string()));
}

// The figures, said again on demand.
EMSCRIPTEN_KEEPALIVE const char* pd_say_figures() {
    return Reply(form.SayFigures());
}

// The whole calculation for the clipboard.
EMSCRIPTEN_KEEPALIVE const char* pd_all_results() {
    return Reply(form.AllResults());
}

// The cutting sheet: the drawing, on the page in its text's colour and on no paper, or for a file
// in black on white; then its table, each row's item, value and hint, fields apart.
EMSCRIPTEN_KEEPALIVE const char* pd_sheet(int forFile) {
    const calc::SheetColours colours =
        forFile ? calc::SheetColours{} : calc::SheetColours{.ink = "currentColor", .paper = "none"};
    return Reply(calc::SheetSvg(form.Values(), form.Texts(), form.Results(), colours));
}

// The name the sheet is saved under, without its suffix: the frequency in it as its box shows it.
EMSCRIPTEN_KEEPALIVE const char* pd_sheet_file_name() {
    return Reply(calc::SheetFileName(form.Values().f, form.Format().decimal));
}

EMSCRIPTEN_KEEPALIVE const char* pd_sheet_table() {
    out.clear();
    for (const calc::SheetRow& row : calc::SheetTable(form.Texts(), form.Results())) {
        if (!out.empty()) out += kField;
        out += row.item + kField + row.value + kField + row.hint + kField + row.spokenValue + kField +
               row.spokenHint;
    }
    return out.c_str();
}

} // extern "C"
