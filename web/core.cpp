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

// A number as the shortest text that reads back as the same double: the shortest with up to 15
// digits is the one with 15, its trailing zeros dropped.
std::string Figure(double value) {
    char text[32];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// A small JSON writer into `out`: objects and arrays opened and closed, their members and items
// separated as they come. An object may be opened for what changed, and is left out where nothing
// in it did.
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

    // An object of what changed: closed by Finish, which takes it out again where it stayed empty.
    struct Mark {
        std::size_t at;
        bool first;
    };
    Mark Begin(std::string_view name) {
        const Mark mark{out.size(), first_};
        Open(name);
        return mark;
    }
    void Finish(const Mark& mark) {
        if (out.back() != '{') {
            Close();
            return;
        }
        out.resize(mark.at);
        first_ = mark.first;
    }

    Json& Text(std::string_view name, std::string_view text) {
        Name(name);
        Quoted(text);
        return *this;
    }
    // The text where it is not the one the page has, which it then is.
    Json& Changed(std::string_view name, std::string_view text, std::string& sent) {
        if (text == sent) return *this;
        sent = text;
        return Text(name, text);
    }
    Json& Changed(std::string_view name, double value, std::string& sent) {
        const std::string figure = Figure(value);
        if (figure == sent) return *this;
        sent = figure;
        Name(name);
        out += figure;
        return *this;
    }
    Json& Flag(std::string_view name, bool flag) {
        Name(name);
        out += flag ? "true" : "false";
        return *this;
    }
    Json& Number(std::string_view name, double value) {
        Name(name);
        out += Figure(value);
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

// What the page shows, as the core last sent it: each View carries only what differs from it, so
// that a key's View is the box typed in, the figures and the sheet's words that changed.
struct SentBox {
    std::string text, value, note, spoken;
};
struct SentResult {
    std::string text, hint, spoken;
};
struct SentText {
    std::string x, y, size, weight, anchor, text;
};
struct SentRow {
    std::string item, value, hint, spokenItem, spokenValue, spokenHint;
};
struct SentNote {
    std::string heading;
    std::vector<std::string> lines;
};
struct SentSheet {
    // The drawing's elements as the page made them from the SVG, by their ids.
    std::vector<std::string> shapeIds;
    std::vector<std::vector<std::string>> shapes; // each one's attributes' values, in their order
    std::string fileName, height, drawingTitle, description;
    std::vector<SentText> texts;
    std::vector<SentRow> rows;
    std::vector<SentNote> notes;
};
struct Sent {
    std::array<SentBox, calc::kBoxCount> boxes;
    std::array<SentResult, calc::kResultCount> results;
    std::string coax, jacket;
    std::optional<SentSheet> sheet; // none until the page has drawn it
};
Sent sent;

// The drawing's changes: its height and words, each shape's attributes by the shape's id, and each
// text's by its place, with the number of texts where the notes took more lines or fewer. A shape
// comes and goes with the drawing as a whole: where they are other shapes, the page draws anew.
void Drawing(Json& json, const calc::SheetDrawing& drawing, SentSheet& page) {
    bool same = page.shapeIds.size() == drawing.shapes.size();
    for (std::size_t i = 0; same && i < drawing.shapes.size(); ++i)
        same = page.shapeIds[i] == drawing.shapes[i].id &&
               page.shapes[i].size() == drawing.shapes[i].attributes.size();
    if (!same) {
        json.Flag("anew", true);
        return;
    }
    json.Changed("height", calc::SheetCoordinate(drawing.height), page.height)
        .Changed("title", drawing.title, page.drawingTitle)
        .Changed("description", drawing.description, page.description);
    const Json::Mark shapes = json.Begin("shapes");
    for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
        const calc::SheetShape& shape = drawing.shapes[i];
        const Json::Mark attributes = json.Begin(shape.id);
        for (std::size_t k = 0; k < shape.attributes.size(); ++k)
            json.Changed(shape.attributes[k].first, shape.attributes[k].second, page.shapes[i][k]);
        json.Finish(attributes);
    }
    json.Finish(shapes);
    if (page.texts.size() != drawing.texts.size()) {
        json.Number("textCount", static_cast<double>(drawing.texts.size()));
        page.texts.resize(drawing.texts.size());
    }
    const Json::Mark texts = json.Begin("texts");
    for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
        const calc::SheetText& text = drawing.texts[i];
        SentText& shown = page.texts[i];
        const Json::Mark one = json.Begin(calc::SheetTextId(i));
        json.Changed("x", calc::SheetCoordinate(text.x), shown.x)
            .Changed("y", calc::SheetCoordinate(text.y), shown.y)
            .Changed("font-size", calc::SheetCoordinate(text.size), shown.size)
            // An attribute that is empty is none.
            .Changed("font-weight", text.bold ? "bold" : "", shown.weight)
            .Changed("text-anchor", text.anchor != "start" ? text.anchor : "", shown.anchor)
            .Changed("text", text.text, shown.text);
        json.Finish(one);
    }
    json.Finish(texts);
}

// The table's cells by row, with the number of rows where it changed.
void Rows(Json& json, const std::vector<calc::SheetRow>& rows, SentSheet& page) {
    if (page.rows.size() != rows.size()) {
        json.Number("rowCount", static_cast<double>(rows.size()));
        page.rows.resize(rows.size());
    }
    const Json::Mark table = json.Begin("table");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const calc::SheetRow& row = rows[i];
        SentRow& shown = page.rows[i];
        const Json::Mark one = json.Begin(std::to_string(i));
        json.Changed("item", row.item, shown.item)
            .Changed("value", row.value, shown.value)
            .Changed("hint", row.hint, shown.hint)
            .Changed("spokenItem", row.spokenItem, shown.spokenItem)
            .Changed("spokenValue", row.spokenValue, shown.spokenValue)
            .Changed("spokenHint", row.spokenHint, shown.spokenHint);
        json.Finish(one);
    }
    json.Finish(table);
}

// The builder's notes in words, for a screen reader: each part's heading and lines, with the
// number of parts, and of a part's lines, where they changed.
void Notes(Json& json, const std::vector<calc::BuildNotes>& notes, SentSheet& page) {
    if (page.notes.size() != notes.size()) {
        json.Number("noteCount", static_cast<double>(notes.size()));
        page.notes.resize(notes.size());
    }
    const Json::Mark parts = json.Begin("notes");
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const calc::BuildNotes& note = notes[i];
        SentNote& shown = page.notes[i];
        const Json::Mark part = json.Begin(std::to_string(i));
        json.Changed("heading", note.heading.spoken, shown.heading);
        if (shown.lines.size() != note.lines.size()) {
            json.Number("lineCount", static_cast<double>(note.lines.size()));
            shown.lines.resize(note.lines.size());
        }
        const Json::Mark lines = json.Begin("lines");
        for (std::size_t k = 0; k < note.lines.size(); ++k)
            json.Changed(std::to_string(k), note.lines[k].spoken, shown.lines[k]);
        json.Finish(lines);
        json.Finish(part);
    }
    json.Finish(parts);
}

// What the last event changed, and what it asks to be done now (`actions`: to say, copy, time or
// bring the sheet), with the cutting sheet where the page shows it now.
const char* ViewJson(const calc::View& view, bool withSheet, bool actions = true) {
    Json json;
    json.Open();
    const Json::Mark boxes = json.Begin("boxes");
    for (std::size_t i = 0; i < calc::kBoxCount; ++i) {
        const calc::BoxView& box = view.boxes[i];
        SentBox& shown = sent.boxes[i];
        const Json::Mark one = json.Begin(calc::FieldOf(static_cast<calc::Input>(i)).key);
        json.Changed("text", box.text, shown.text)
            .Changed("value", box.value, shown.value)
            .Changed("note", box.note, shown.note)
            .Changed("spoken", box.spoken, shown.spoken);
        json.Finish(one);
    }
    json.Finish(boxes);
    const Json::Mark results = json.Begin("results");
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const calc::ResultView& result = view.results[i];
        SentResult& shown = sent.results[i];
        const Json::Mark one = json.Begin(calc::kResultRows[i].key);
        json.Changed("text", result.text, shown.text)
            .Changed("hint", result.hint, shown.hint)
            .Changed("spoken", result.spoken, shown.spoken);
        json.Finish(one);
    }
    json.Finish(results);
    if (actions) {
        if (view.summary != calc::SummaryTimer::Keep)
            json.Open("summary")
                .Text("timer", TimerName(view.summary))
                .Number("pause", static_cast<double>(view.summaryPause.count()))
                .Close();
        if (!view.say.empty()) json.Text("say", view.say);
        if (!view.copy.empty()) json.Text("copy", view.copy);
        if (view.showSheet) json.Flag("showSheet", true);
    }
    const auto jacket = static_cast<std::size_t>(
        std::find(calc::kJackets.begin(), calc::kJackets.end(), view.jacket) - calc::kJackets.begin());
    json.Changed("coax", static_cast<double>(view.coax), sent.coax)
        .Changed("jacket", static_cast<double>(jacket), sent.jacket);
    if (withSheet && sent.sheet) {
        const calc::SheetView& sheet = form.Sheet();
        SentSheet& page = *sent.sheet;
        const Json::Mark changes = json.Begin("sheet");
        json.Changed("fileName", sheet.fileName, page.fileName);
        const Json::Mark drawing = json.Begin("drawing");
        Drawing(json, sheet.drawing, page);
        json.Finish(drawing);
        Rows(json, sheet.table, page);
        Notes(json, sheet.build.notes, page);
        json.Finish(changes);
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
    sent = {};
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

// What changed since the page last took a View, with the sheet, and nothing to be done: for a
// sheet that comes into sight.
EMSCRIPTEN_KEEPALIVE const char* pd_view(int withSheet) {
    return ViewJson(form.Current(), withSheet, false);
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
// file in black on white. What the page draws, the Views that follow change.
EMSCRIPTEN_KEEPALIVE const char* pd_sheet(int forFile) {
    const calc::SheetDrawing& drawing = form.Sheet().drawing;
    if (forFile) return Reply(calc::SheetSvg(drawing, calc::SheetColours{}));
    SentSheet& page = sent.sheet ? *sent.sheet : sent.sheet.emplace();
    page.shapeIds.clear();
    page.shapes.clear();
    for (const calc::SheetShape& shape : drawing.shapes) {
        page.shapeIds.push_back(shape.id);
        std::vector<std::string>& values = page.shapes.emplace_back();
        for (const auto& [name, value] : shape.attributes)
            values.push_back(value);
    }
    page.height = calc::SheetCoordinate(drawing.height);
    page.drawingTitle = drawing.title;
    page.description = drawing.description;
    page.texts.clear();
    for (const calc::SheetText& text : drawing.texts)
        page.texts.push_back({calc::SheetCoordinate(text.x), calc::SheetCoordinate(text.y),
                              calc::SheetCoordinate(text.size), text.bold ? "bold" : "",
                              std::string(text.anchor != "start" ? text.anchor : ""), text.text});
    return Reply(calc::SheetSvg(drawing, calc::SheetColours{.ink = "currentColor", .paper = "none"}));
}

} // extern "C"
