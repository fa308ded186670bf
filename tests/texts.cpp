// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the program shows, copies, prints and says, in one language, for a translator to read
// as a user meets them:
//     pendrake_texts LANGUAGE [SEPARATOR]
// prints the form's captions and names as shown and as heard, the figures of the worked example
// and of a frequency typed out of range, the copied block, the summaries, the cutting sheet's
// drawing, picture, table and notes with and without a measured resonance, and the choke where
// none can be wound.
#include "calc/form_state.h"
#include "calc/language.h"
#include "calc/unicode.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void Heading(std::string_view title) {
    std::printf("\n==== %.*s\n", static_cast<int>(title.size()), title.data());
}

void Line(std::string_view what, std::string_view text) {
    std::printf("%-28.*s %.*s\n", static_cast<int>(what.size()), what.data(), static_cast<int>(text.size()),
                text.data());
}

void Sheet(calc::FormState& form) {
    const calc::SheetView& sheet = form.Sheet();
    Line("title", sheet.title);
    Line("file name", sheet.fileName);
    Line("picture, heard", sheet.drawing.description);
    for (const calc::SheetText& text : sheet.drawing.texts)
        Line("drawn", text.text);
    for (const calc::SheetRow& row : sheet.table) {
        Line("table", calc::Joined(row.item, "|", row.value, "|", row.hint));
        Line("table, heard", calc::Joined(row.spokenItem, "|", row.spokenValue, "|", row.spokenHint));
    }
    Line("notes, heard", calc::NotesInWords(sheet.build.notes));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pendrake_texts LANGUAGE [SEPARATOR]\n");
        return 2;
    }
    calc::SetLanguage(argv[1]);
    const std::string symbol = argc > 2 ? argv[2] : ",";
    calc::FormState form(calc::MakeNumberFormat(calc::Widened(symbol), u" "));
    const calc::View& shown = form.Show();

    Heading("the form");
    for (const calc::InputField& field : calc::kInputFields) {
        Line("caption", calc::Tr(field.caption));
        Line("caption, heard", calc::SpokenCaption(calc::Tr(field.caption)));
        Line("unit, heard", calc::Tr(calc::UnitInWords(field.unit)));
        if (!field.hint.empty()) Line("hint", calc::Tr(field.hint));
    }
    for (const calc::GroupField& field : calc::kGroupFields) {
        Line("group", calc::Tr(field.title));
        Line("group, heard", calc::Tr(field.meaning));
        if (!field.formula.empty()) Line("formula, heard", calc::SpokenFormula(field.formula));
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const calc::ResultRow& row = calc::kResultRows[i];
        Line("caption", calc::Tr(row.caption));
        Line("name, heard", calc::SpokenCaption(calc::Tr(row.name)));
        Line("figure", shown.results[i].text);
        Line("figure, heard", shown.results[i].spoken);
        Line("hint", shown.results[i].hint);
        Line("description, heard", shown.results[i].description);
    }
    for (const std::string_view text : {calc::kLinkCaption, calc::kLinkHint, calc::kLinkHelp, calc::kExit})
        Line("text", calc::Tr(text));
    for (const calc::CommandField& command : calc::kCommands) {
        Line("command", calc::Tr(command.name));
        Line("shortcut", calc::Shortcut(command));
        if (!command.done.empty()) Line("said when done", calc::Tr(command.done));
    }
    for (const calc::InputField& field : calc::kSheetInputFields) {
        Line("sheet caption", calc::Tr(field.caption));
        if (!field.hint.empty()) Line("sheet hint", calc::Tr(field.hint));
    }
    for (const std::string_view text : {calc::kCoaxCaption, calc::kJacketCaption, calc::kOtherCoax})
        Line("sheet text", calc::Tr(text));
    for (const std::string_view text : calc::SheetTexts())
        Line("sheet text", calc::Tr(text));

    Heading("copied, the worked example");
    std::fputs(form.Do(calc::Command::CopyAllResults).copy.c_str(), stdout);
    Heading("the summary");
    Line("heard", form.Do(calc::Command::SayFigures).say);
    Heading("the cutting sheet");
    Sheet(form);

    Heading("900 typed into the frequency box");
    const calc::View& typed = form.Read(calc::Input::Frequency, u"900");
    Line("note", typed.Box(calc::Input::Frequency).note);
    Line("value, heard", typed.Box(calc::Input::Frequency).spoken);
    Line("summary, heard", form.SummaryDue().say);
    std::fputs(form.Do(calc::Command::CopyAllResults).copy.c_str(), stdout);

    Heading("7.1 MHz, measured at 6.95 and at 5.5");
    form.Read(calc::Input::Frequency, calc::Widened("7" + symbol + "1"));
    form.Read(calc::Input::Measured, calc::Widened("6" + symbol + "95"));
    Sheet(form);
    form.Read(calc::Input::Measured, calc::Widened("5" + symbol + "5"));
    Line("notes, heard", calc::NotesInWords(form.Sheet().build.notes));
    Heading("a typed cable, and a choke that cannot be wound (80 m on a 20 mm form)");
    form.ChooseCoax(calc::kCoaxes.size());
    form.Read(calc::Input::Frequency, calc::Widened("3" + symbol + "6"));
    form.Read(calc::Input::FormDiameter, u"20");
    Sheet(form);
    return 0;
}
