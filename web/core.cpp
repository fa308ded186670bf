// SPDX-License-Identifier: GPL-3.0-or-later
// The core as the web page calls it. The page hands text in through one buffer of UTF-16 code
// units and gets UTF-8 back: the form's description and, after every event, the View, both as
// JSON that the page reads by name. Every rule, figure and text is the core's, and the form's
// state between calls is the core's too.
#include "calc/form.h"
#include "calc/form_state.h"
#include "calc/language.h"
#include "calc/results.h"
#include "calc/sheet.h"
#include "calc/texts.h"
#include "calc/unicode.h"
#include "calc/view.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Grows to hold whatever the page hands in, so that a paste of any length is read whole.
std::u16string buffer(4096, u'\0');
std::size_t handed = 0; // how many units the page last asked room for

calc::FormState form;
std::string out; // what the last call returns

std::u16string_view Buffer(int length) {
    return std::u16string_view(buffer).substr(
        0, std::min(static_cast<std::size_t>(length < 0 ? 0 : length), handed));
}

// The input of box number `box`: the calculator's, then the cutting sheet's; or none.
std::optional<calc::Input> Box(int box) {
    if (box < 0 || static_cast<std::size_t>(box) >= calc::kBoxCount) return std::nullopt;
    return static_cast<calc::Input>(box);
}

// A small JSON writer into `out`: objects and arrays opened and closed, their members and items
// separated as they come.
class Json {
  public:
    Json() { out.clear(); }

    Json& Open(std::string_view name = {}, char bracket = '{') {
        Name(name);
        out += bracket;
        first_ = true;
        return *this;
    }
    Json& Array(std::string_view name = {}) { return Open(name, '['); }
    Json& Close(char bracket = '}') {
        out += bracket;
        first_ = false;
        return *this;
    }
    Json& End() { return Close(']'); }

    Json& Text(std::string_view name, std::string_view text) {
        Name(name);
        Quoted(text);
        return *this;
    }
    Json& Flag(std::string_view name, bool flag) {
        Name(name);
        out += flag ? "true" : "false";
        return *this;
    }
    // A number as the shortest text that reads back as the same double.
    Json& Number(std::string_view name, double value) {
        Name(name);
        char text[32];
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (std::strtod(text, nullptr) == value) break;
        }
        out += text;
        return *this;
    }

  private:
    // Before a member's or an item's value: the comma after the one before, and its name.
    void Name(std::string_view name) {
        if (!first_) out += ',';
        first_ = false;
        if (name.empty()) return;
        Quoted(name);
        out += ':';
    }
    static void Quoted(std::string_view text) {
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

    bool first_ = true;
};

std::string_view SectionName(calc::Section section) {
    switch (section) {
    case calc::Section::Upper: return "upper";
    case calc::Section::Lower: return "lower";
    case calc::Section::None: break;
    }
    return "";
}

std::string_view TimerName(calc::SummaryTimer timer) {
    switch (timer) {
    case calc::SummaryTimer::Start: return "start";
    case calc::SummaryTimer::Stop: return "stop";
    case calc::SummaryTimer::Keep: break;
    }
    return "keep";
}

void Rows(Json& json, const std::vector<calc::SheetRow>& rows) {
    json.Array("table");
    for (const calc::SheetRow& row : rows)
        json.Open()
            .Text("item", row.item)
            .Text("value", row.value)
            .Text("hint", row.hint)
            .Text("spokenItem", row.spokenItem)
            .Text("spokenValue", row.spokenValue)
            .Text("spokenHint", row.spokenHint)
            .Close();
    json.End();
}

// The builder's notes in words, for a screen reader: each part's heading and lines.
void Notes(Json& json, const std::vector<calc::BuildNotes>& notes) {
    json.Array("notes");
    for (const calc::BuildNotes& note : notes) {
        json.Open().Text("heading", note.heading.spoken).Array("lines");
        for (const calc::Words& line : note.lines)
            json.Text({}, line.spoken);
        json.End().Close();
    }
    json.End();
}

// The drawing element by element, in the order of their ids, each attribute that can change by its
// name: what the page compares with what it shows.
void Drawing(Json& json, const calc::SheetDrawing& drawing) {
    json.Open("drawing")
        .Text("height", calc::SheetCoordinate(drawing.height))
        .Text("title", drawing.title)
        .Text("description", drawing.description);
    json.Array("shapes");
    for (const calc::SheetShape& shape : drawing.shapes) {
        json.Open().Text("id", shape.id);
        for (const auto& [name, value] : shape.attributes)
            json.Text(name, value);
        json.Close();
    }
    json.End().Array("texts");
    for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
        const calc::SheetText& text = drawing.texts[i];
        json.Open()
            .Text("id", calc::SheetTextId(i))
            .Text("x", calc::SheetCoordinate(text.x))
            .Text("y", calc::SheetCoordinate(text.y))
            .Text("font-size", calc::SheetCoordinate(text.size));
        if (text.bold) json.Text("font-weight", "bold");
        if (text.anchor != "start") json.Text("text-anchor", text.anchor);
        json.Text("text", text.text).Close();
    }
    json.End().Close();
}

// The View of the last event; with the cutting sheet where the page shows it now.
const char* ViewJson(const calc::View& view, bool withSheet) {
    Json json;
    json.Open().Array("boxes");
    for (const calc::BoxView& box : view.boxes)
        json.Open()
            .Text("text", box.text)
            .Number("value", box.value)
            .Text("note", box.note)
            .Text("spoken", box.spoken)
            .Close();
    json.End().Array("results");
    for (const calc::ResultView& result : view.results)
        json.Open().Text("text", result.text).Text("hint", result.hint).Text("spoken", result.spoken).Close();
    json.End();
    json.Open("summary")
        .Text("timer", TimerName(view.summary))
        .Number("pause", static_cast<double>(view.summaryPause.count()))
        .Close();
    json.Text("say", view.say).Text("copy", view.copy).Flag("showSheet", view.showSheet);
    json.Number("coax", static_cast<double>(view.coax))
        .Number("jacket", static_cast<double>(std::find(calc::kJackets.begin(), calc::kJackets.end(), view.jacket) -
                                              calc::kJackets.begin()));
    if (withSheet) {
        const calc::SheetView& sheet = form.Sheet();
        json.Open("sheet").Text("title", sheet.title).Text("fileName", sheet.fileName);
        Drawing(json, sheet.drawing);
        Rows(json, sheet.table);
        Notes(json, sheet.build.notes);
        json.Close();
    }
    json.Close();
    return out.c_str();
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

// The form: its inputs, groups, results, commands and other texts, each by its key, as JSON.
EMSCRIPTEN_KEEPALIVE const char* pd_form() {
    Json json;
    json.Open().Text("title", calc::kTitle).Text("language", calc::Language());
    const auto inputs = [&json](std::string_view name, std::span<const calc::InputField> fields) {
        json.Array(name);
        for (const calc::InputField& field : fields) {
            const std::string_view unitInWords = calc::UnitInWords(field.unit);
            json.Open()
                .Text("key", field.key)
                .Text("caption", calc::Tr(field.caption))
                .Text("meaning", calc::Meaning(calc::Tr(field.caption)))
                .Text("unit", field.unit)
                .Text("spokenUnit", unitInWords.empty() ? unitInWords : calc::Tr(unitInWords))
                .Text("hint", calc::Tr(field.hint))
                .Number("minimum", field.settings.minimum)
                .Number("maximum", field.settings.maximum)
                .Close();
        }
        json.End();
    };
    inputs("inputs", calc::kInputFields);
    inputs("sheetInputs", calc::kSheetInputFields);
    // The choke's cables, the last for one typed, and the jackets of a typed one.
    json.Array("coaxes");
    for (const calc::Coax& coax : calc::kCoaxes)
        json.Text({}, coax.name);
    json.Text({}, calc::Tr(calc::kOtherCoax)).End().Array("jackets");
    for (const calc::Jacket jacket : calc::kJackets)
        json.Text({}, calc::JacketName(jacket));
    json.End().Array("groups");
    for (const calc::GroupField& field : calc::kGroupFields)
        json.Open()
            .Text("key", field.key)
            .Text("title", calc::Tr(field.title))
            .Text("meaning", calc::Tr(field.meaning))
            .Text("section", SectionName(field.section))
            .Text("formula", field.formula)
            .Text("spokenFormula", calc::SpokenFormula(field.formula))
            .Close();
    json.End().Array("results");
    for (const calc::ResultRow& row : calc::kResultRows) {
        const calc::GroupField* group = calc::FieldOf(row.group);
        json.Open()
            .Text("key", row.key)
            .Text("caption", calc::Tr(row.caption))
            .Text("meaning", calc::SpokenCaption(calc::Tr(row.caption)))
            .Text("name", calc::SpokenCaption(calc::Tr(row.name)))
            .Text("group", group ? group->key : "")
            .Text("section", SectionName(row.section))
            .Flag("feetAndInches", row.lengthHint)
            .Close();
    }
    json.End().Array("commands");
    for (const calc::CommandField& command : calc::kCommands)
        json.Open()
            .Text("key", command.key)
            .Text("name", calc::Tr(command.name))
            .Text("letter", command.letter ? std::string(1, command.letter) : std::string())
            .Text("shortcut", calc::Shortcut(command))
            .Close();
    json.End().Open("steps");
    using calc::StepKey;
    json.Number("ArrowUp", calc::StepsOf(StepKey::Up))
        .Number("ArrowDown", calc::StepsOf(StepKey::Down))
        .Number("PageUp", calc::StepsOf(StepKey::PageUp))
        .Number("PageDown", calc::StepsOf(StepKey::PageDown))
        .Close();
    json.Open("texts")
        .Text("linkCaption", calc::Tr(calc::kLinkCaption))
        .Text("linkMeaning", calc::Meaning(calc::Tr(calc::kLinkCaption)))
        .Text("address", calc::kCoilCalculator)
        .Text("linkHint", calc::Tr(calc::kLinkHint))
        .Text("linkHelp", calc::Tr(calc::kLinkHelp))
        .Text("saveSvg", calc::Tr(calc::kSaveSvg))
        .Text("coaxCaption", calc::Tr(calc::kCoaxCaption))
        .Text("coaxMeaning", calc::Meaning(calc::Tr(calc::kCoaxCaption)))
        .Text("jacketCaption", calc::Tr(calc::kJacketCaption))
        .Text("jacketMeaning", calc::Meaning(calc::Tr(calc::kJacketCaption)))
        .Text("sheetQuantity", calc::Tr(calc::kSheetQuantity))
        .Text("sheetValue", calc::Tr(calc::kSheetValue))
        .Text("sheetFeetAndInches", calc::Tr(calc::kSheetFeetAndInches))
        .Close();
    json.Close();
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
// start at their initial values; returns the View of the form first shown.
EMSCRIPTEN_KEEPALIVE const char* pd_start(int symbolUnits, int groupUnits) {
    const std::u16string_view both = Buffer(symbolUnits + groupUnits);
    form = calc::FormState(calc::MakeNumberFormat(both.substr(0, static_cast<std::size_t>(symbolUnits)),
                                                  both.substr(static_cast<std::size_t>(symbolUnits))));
    return ViewJson(form.Show(), false);
}

// A new regional format; the boxes keep their values and texts, the figures are written again.
EMSCRIPTEN_KEEPALIVE const char* pd_format(int symbolUnits, int groupUnits, int withSheet) {
    const std::u16string_view both = Buffer(symbolUnits + groupUnits);
    form.SetFormat(calc::MakeNumberFormat(both.substr(0, static_cast<std::size_t>(symbolUnits)),
                                          both.substr(static_cast<std::size_t>(symbolUnits))));
    return ViewJson(form.Recalculate(), withSheet);
}

// What a typed character enters: its code, or 0 where the box refuses it.
EMSCRIPTEN_KEEPALIVE int pd_type(int unit) {
    const calc::TypedCharacter typed = form.Type(static_cast<char16_t>(unit));
    return typed.accepted ? typed.insert : 0;
}

// The box's text as the page shows it now, from the buffer: read on every edit.
EMSCRIPTEN_KEEPALIVE const char* pd_read(int box, int units, int withSheet) {
    const std::optional<calc::Input> input = Box(box);
    return ViewJson(input ? form.Read(*input, Buffer(units)) : form.Current(), withSheet);
}

// Enter in a box, and leaving it.
EMSCRIPTEN_KEEPALIVE const char* pd_enter(int box, int withSheet) {
    const std::optional<calc::Input> input = Box(box);
    return ViewJson(input ? form.Enter(*input) : form.Current(), withSheet);
}

EMSCRIPTEN_KEEPALIVE const char* pd_leave(int box, int withSheet) {
    const std::optional<calc::Input> input = Box(box);
    return ViewJson(input ? form.Leave(*input) : form.Current(), withSheet);
}

// An arrow step of `count` steps: the View, or nothing where the box cannot step that way.
EMSCRIPTEN_KEEPALIVE const char* pd_step(int box, int count, int withSheet) {
    const std::optional<calc::Input> input = Box(box);
    const calc::View* view = input ? form.Step(*input, count) : nullptr;
    return view ? ViewJson(*view, withSheet) : Reply({});
}

// At the end of a pause: the View, whose words are the figures where they were not heard yet.
EMSCRIPTEN_KEEPALIVE const char* pd_summary_due() {
    return ViewJson(form.SummaryDue(), false);
}

// The choke's cable by its number in the form's list, the last for one typed; a typed cable's
// jacket by its number.
EMSCRIPTEN_KEEPALIVE const char* pd_coax(int coax, int withSheet) {
    return ViewJson(form.ChooseCoax(static_cast<std::size_t>(std::max(coax, 0))), withSheet);
}

EMSCRIPTEN_KEEPALIVE const char* pd_jacket(int jacket, int withSheet) {
    const auto index = std::min(static_cast<std::size_t>(std::max(jacket, 0)), calc::kJackets.size() - 1);
    return ViewJson(form.ChooseJacket(calc::kJackets[index]), withSheet);
}

// A command of kCommands by its number.
EMSCRIPTEN_KEEPALIVE const char* pd_command(int command) {
    if (command < 0 || static_cast<std::size_t>(command) >= calc::kCommands.size()) return Reply({});
    return ViewJson(form.Do(calc::kCommands[static_cast<std::size_t>(command)].command), false);
}

// The View of the last event again, with the sheet: for a sheet that comes into sight.
EMSCRIPTEN_KEEPALIVE const char* pd_view(int withSheet) {
    return ViewJson(form.Current(), withSheet);
}

// The widest texts each result and its feet and inches can show in the number format now.
EMSCRIPTEN_KEEPALIVE const char* pd_widest() {
    const calc::WidestTexts widest = calc::Widest(form.Format().decimal);
    Json json;
    json.Array();
    const auto list = [&json](std::string_view name, const std::vector<std::string>& texts) {
        json.Array(name);
        for (const std::string& text : texts)
            json.Text({}, text);
        json.End();
    };
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        json.Open();
        list("results", widest.results[i]);
        list("hints", widest.hints[i]);
        json.Close();
    }
    json.End();
    return out.c_str();
}

// The cutting sheet's drawing as SVG: on the page in its text's colour and on no paper, or for a
// file in black on white.
EMSCRIPTEN_KEEPALIVE const char* pd_sheet(int forFile) {
    const calc::SheetColours colours =
        forFile ? calc::SheetColours{} : calc::SheetColours{.ink = "currentColor", .paper = "none"};
    return Reply(calc::SheetSvg(form.Sheet().drawing, colours));
}

} // extern "C"
