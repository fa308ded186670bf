// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The languages of the program's words. Every text is written in English in the core's tables and
// translated through the catalogues in calc/po, which are compiled in; what has no translation
// stays English. Numbers follow the regional format, not the language.
namespace calc {

// English and the languages with a catalogue, as ISO 639-1 codes.
std::span<const std::string_view> Languages() noexcept;

// The language for a desktop's message settings, as gettext reads them: the locale for messages
// is the first set of LC_ALL, LC_MESSAGES and LANG; unless it is C or POSIX, the list in LANGUAGE
// comes first. "en" where none names a language the program speaks.
std::string_view MessageLanguage(std::string_view language, std::string_view lcAll,
                                 std::string_view lcMessages, std::string_view lang);

// The first of a browser's language tags ("de-DE", "ja") that the program speaks; "en" for none.
std::string_view PreferredLanguage(std::span<const std::string_view> tags);

// Sets the language of the texts from now on; a code without a catalogue means English.
void SetLanguage(std::string_view code);
std::string_view Language() noexcept;

// A text of the core's tables in the language set.
std::string_view Tr(std::string_view english);

// A text whose words follow a number, such as "{count} inch" and "{count} inches": the English
// singular and plural. The language's catalogue chooses among its forms by its plural rule for the
// number as written: "1", "17" or "7.8" (a figure with decimals may take another form than its
// integer part would, as the catalogue says).
struct Plural {
    std::string_view one;
    std::string_view other;
};
std::string_view Tr(const Plural& text, std::string_view figure);

// A place of a pattern and what goes in it: {name} stands for `text`.
struct Part {
    std::string_view name;
    std::string_view text;
};
// A translated pattern with its places filled in; a place with no part stays as it is.
std::string Fill(std::string_view english, std::initializer_list<Part> parts);
// The same for a pattern already in the language.
std::string FillIn(std::string_view pattern, std::span<const Part> parts);
std::string Fill(const Plural& english, std::string_view figure, std::initializer_list<Part> parts);

} // namespace calc
