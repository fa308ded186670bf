// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dipole.h"
#include "form.h"
#include "language.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The fifteen results the window shows.
enum class Result {
    ChokeBand,
    HalfWL,
    QuartWL,
    LDUpper,
    KUpper,
    LenUpper,
    RatioUpper,
    LDLower,
    KLower,
    LenLower,
    RatioLower,
    LA1ICUpper,
    LA1ICLower,
    VK1NAMUpper,
    VK1NAMLower,
};

// One result: how it is written (its quantity with `decimals` decimals, for a band both ends in
// the language's range ("13.348 - 13.490"), then `unit`; a length in centimetres also gets a hint in feet and
// inches) and what it means (the caption beside it, the group and section it belongs to, and its name).
struct ResultRow {
    Result result;
    std::string_view key; // its name where a face needs one of its own
    double Quantities::*quantity;
    double Quantities::*bandEnd; // nullptr unless the result is a band
    int decimals;
    std::string_view unit;
    bool lengthHint;
    std::string_view caption; // as shown beside it
    Group group;
    Section section;
    std::string_view name; // what it is, on its own, as a screen reader lists it
    std::string_view item; // what it is in a table, beside its value with the unit
};

// Every result once, in the order in which the window writes them.
inline constexpr std::array<ResultRow, 15> kResultRows{{
    {Result::ChokeBand, "choke-band", &Quantities::ChokeLow, &Quantities::ChokeHigh, 3, " MHz", false,
     "Choke self resonance at:", Group::None, Section::None, "Choke self resonance band",
     "Choke self resonance band"},
    {Result::HalfWL, "half-wavelength", &Quantities::HalfWL, nullptr, 2, "cm", true,
     "Free space, half wavelength:", Group::None, Section::None, "Free space half wavelength, centimetres",
     "Free space half wavelength"},
    {Result::QuartWL, "quarter-wavelength", &Quantities::QuartWL, nullptr, 2, "cm", true,
     "Free space, quarter wavelength:", Group::None, Section::None,
     "Free space quarter wavelength, centimetres",
     "Free space quarter wavelength"},
    {Result::LDUpper, "ld-upper", &Quantities::LDUpper, nullptr, 4, "", false,
     "L/D ratio:", Group::K2ATYUpper, Section::Upper, "Upper section L/D ratio, K2ATY formula",
     "Upper section L/D ratio, K2ATY formula"},
    {Result::KUpper, "k-upper", &Quantities::KUpper, nullptr, 9, "", false, "K factor::", Group::K2ATYUpper,
     Section::Upper, "Upper section K factor, K2ATY formula",
     "Upper section K factor, K2ATY formula"},
    {Result::LenUpper, "length-upper", &Quantities::LenUpper, nullptr, 1, "cm", true, "Section length:",
     Group::K2ATYUpper, Section::Upper, "Upper section length, K2ATY formula, centimetres",
     "Upper section length, K2ATY formula"},
    {Result::RatioUpper, "ratio-upper", &Quantities::RatioUpper, nullptr, 0, "", false,
     "Resulting ratio:", Group::K2ATYUpper, Section::Upper,
     "Upper section resulting ratio, K2ATY formula, megahertz centimetres",
     "Upper section resulting ratio, K2ATY formula"},
    {Result::LDLower, "ld-lower", &Quantities::LDLower, nullptr, 4, "", false,
     "L/D ratio:", Group::K2ATYLower, Section::Lower, "Lower section L/D ratio, K2ATY formula",
     "Lower section L/D ratio, K2ATY formula"},
    {Result::KLower, "k-lower", &Quantities::KLower, nullptr, 9, "", false, "K factor::", Group::K2ATYLower,
     Section::Lower, "Lower section K factor, K2ATY formula",
     "Lower section K factor, K2ATY formula"},
    {Result::LenLower, "length-lower", &Quantities::LenLower, nullptr, 1, "cm", true, "Section length:",
     Group::K2ATYLower, Section::Lower, "Lower section length, K2ATY formula, centimetres",
     "Lower section length, K2ATY formula"},
    {Result::RatioLower, "ratio-lower", &Quantities::RatioLower, nullptr, 0, "", false,
     "Resulting ratio:", Group::K2ATYLower, Section::Lower,
     "Lower section resulting ratio, K2ATY formula, megahertz centimetres",
     "Lower section resulting ratio, K2ATY formula"},
    {Result::LA1ICUpper, "la1ic-length-upper", &Quantities::LA1ICUpper, nullptr, 1, "cm", true,
     "Section length:", Group::LA1ICUpper, Section::Upper,
     "Upper section length, LA1IC formula, centimetres",
     "Upper section length, LA1IC formula"},
    {Result::LA1ICLower, "la1ic-length-lower", &Quantities::LA1ICLower, nullptr, 1, "cm", true,
     "Section length:", Group::LA1ICLower, Section::Lower,
     "Lower section length, LA1IC formula, centimetres",
     "Lower section length, LA1IC formula"},
    {Result::VK1NAMUpper, "vk1nam-length-upper", &Quantities::VK1NAMUpper, nullptr, 1, "cm", true,
     "Section length:", Group::VK1NAMUpper, Section::Upper,
     "Upper section length, VK1NAM formula, centimetres",
     "Upper section length, VK1NAM formula"},
    {Result::VK1NAMLower, "vk1nam-length-lower", &Quantities::VK1NAMLower, nullptr, 1, "cm", true,
     "Section length:", Group::VK1NAMLower, Section::Lower,
     "Lower section length, VK1NAM formula, centimetres",
     "Lower section length, VK1NAM formula"},
}};
inline constexpr std::size_t kResultCount = kResultRows.size();

// A result as written: the figure, its unit apart (" MHz" for the band, with its blank), both
// together as shown, and the hint in feet and inches. A screen reader is given the same in words
// of the language: a band from one end to the other, the units and the hint spelt out, since a
// voice reads a symbol such as "cm" or "in" letter by letter or as a word of its own language.
struct ResultText {
    std::string figure;
    std::string low, high; // a band's ends; empty for any other result
    std::string_view unit;
    std::string text;
    std::string hint;       // empty where there is none
    std::string spoken;     // the text in words
    std::string spokenHint; // the hint in words; empty where there is none
};
using ResultTexts = std::array<ResultText, kResultCount>;

// The display text of one result, and of all of them in the order of kResultRows.
ResultText FormatResult(const ResultRow& row, const Quantities& q, char separator);
ResultTexts FormatResults(const Quantities& q, char separator);

const ResultRow& RowOf(Result result) noexcept;

// Moving among the results by keys, as one stop of the keyboard's path: down and up in the order
// of writing, which reads each group from the top, left and right to the same result of the other
// section, and to the first and the last. A move with nowhere to go stays where it is.
enum class Move { Down, Up, Left, Right, First, Last };
Result MoveFrom(Result from, Move move) noexcept;

// The texts of the results that the catalogues translate: the hint as shown, with its symbols, and
// what is spoken, each number with its word in the form the number takes. A length under a foot is
// spoken in inches alone.
inline constexpr std::string_view kFeetAndInchesPattern = "{feet} ft {inches} in";
inline constexpr Plural kSpokenFeet{"{count} foot", "{count} feet"};
inline constexpr Plural kSpokenInches{"{count} inch", "{count} inches"};
inline constexpr std::string_view kSpokenFeetAndInchesPattern = "{feet} {inches}";
inline constexpr std::string_view kRangePattern = "{low} - {high}";
// A figure with its unit as shown, in each language's typography: English writes a length's
// centimetres close up and the other units after a blank.
inline constexpr std::string_view kCentimetresPattern = "{value}cm";
inline constexpr std::string_view kMegahertzPattern = "{value} MHz";
inline constexpr std::string_view kMillimetresPattern = "{value} mm";
inline constexpr std::string_view kMicrohenriesPattern = "{value} µH";
inline constexpr std::string_view kPercentPattern = "{value} %";
// The text of `figure` with a unit's symbol ("cm", " MHz", "mm", "µH", "%" or none), as the
// language writes it.
std::string WithResultUnit(std::string_view figure, std::string_view unit);
// A band spoken: {high} is said with the band's unit after it.
inline constexpr std::string_view kSpokenRangePattern = "{low} to {high}";

// A length in feet and inches to a tenth of an inch (1 in = 2.54 cm), such as "16 ft 7.8 in";
// empty for a value that is not finite or beyond any antenna.
std::string FeetAndInches(double cm, char separator);
// The same in words, such as "16 feet 7.8 inches".
std::string SpokenFeetAndInches(double cm, char separator);

// Something said beside what it belongs to, in brackets: "(34 ft 7.6 in)", "(uses 500.000)".
inline constexpr std::string_view kAsidePattern = "({text})";
std::string Aside(std::string_view text);

// A caption and what follows it on a line, without the blank after a full-width colon.
std::string Labelled(std::string_view caption, std::string_view value);

// A caption, or a result's name, as a screen reader says it: without its colons, and with L/D in
// words; a formula such as "6820/f" in words.
inline constexpr std::string_view kLengthToDiameter = "length to diameter";
inline constexpr std::string_view kFormulaPattern = "{number} divided by f";
std::string SpokenCaption(std::string_view caption);
std::string SpokenFormula(std::string_view formula);

// A unit's symbol ("cm", " MHz") in words, as a unit is named on its own, in English for the
// catalogues; empty for none. Every unit the program writes.
inline constexpr std::array<std::string_view, 5> kUnitSymbols{"MHz", "mm", "cm", "µH", "%"};
std::string_view UnitInWords(std::string_view unit) noexcept;

// A figure and its unit in words of the language, as a screen reader is to say them: the unit in
// the form the figure asks for ("1 millimetre", "1.5 millimetres").
inline constexpr Plural kSpokenMegahertz{"{value} megahertz", "{value} megahertz"};
inline constexpr Plural kSpokenMillimetres{"{value} millimetre", "{value} millimetres"};
inline constexpr Plural kSpokenCentimetres{"{value} centimetre", "{value} centimetres"};
inline constexpr Plural kSpokenMicrohenries{"{value} microhenry", "{value} microhenries"};
inline constexpr std::string_view kSpokenPercentPattern = "{value} percent";
std::string SpokenFigure(std::string_view figure, std::string_view unit);
// The unit's words alone, in the form `figure` asks for ("millimetre" after "1"); for no figure,
// the unit's name.
std::string SpokenUnit(std::string_view figure, std::string_view unit);

} // namespace calc
