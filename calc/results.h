// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dipole.h"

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

// How one result is written: its quantity with `decimals` decimals, for a band " - " and the
// upper end, then `unit`. A length in centimetres also gets a hint in feet and inches.
struct ResultRow {
    Result result;
    double Quantities::*quantity;
    double Quantities::*bandEnd; // nullptr unless the result is a band
    int decimals;
    std::string_view unit;
    bool lengthHint;
};

// Every result once, in the order in which the window writes them.
inline constexpr std::array<ResultRow, 15> kResultRows{{
    {Result::ChokeBand, &Quantities::ChokeLow, &Quantities::ChokeHigh, 3, " MHz", false},
    {Result::HalfWL, &Quantities::HalfWL, nullptr, 2, "cm", true},
    {Result::QuartWL, &Quantities::QuartWL, nullptr, 2, "cm", true},
    {Result::LDUpper, &Quantities::LDUpper, nullptr, 4, "", false},
    {Result::KUpper, &Quantities::KUpper, nullptr, 9, "", false},
    {Result::LenUpper, &Quantities::LenUpper, nullptr, 1, "cm", true},
    {Result::RatioUpper, &Quantities::RatioUpper, nullptr, 0, "", false},
    {Result::LDLower, &Quantities::LDLower, nullptr, 4, "", false},
    {Result::KLower, &Quantities::KLower, nullptr, 9, "", false},
    {Result::LenLower, &Quantities::LenLower, nullptr, 1, "cm", true},
    {Result::RatioLower, &Quantities::RatioLower, nullptr, 0, "", false},
    {Result::LA1ICUpper, &Quantities::LA1ICUpper, nullptr, 1, "cm", true},
    {Result::LA1ICLower, &Quantities::LA1ICLower, nullptr, 1, "cm", true},
    {Result::VK1NAMUpper, &Quantities::VK1NAMUpper, nullptr, 1, "cm", true},
    {Result::VK1NAMLower, &Quantities::VK1NAMLower, nullptr, 1, "cm", true},
}};
inline constexpr std::size_t kResultCount = kResultRows.size();

struct ResultText {
    std::string text;
    std::string hint; // empty where there is none
};
using ResultTexts = std::array<ResultText, kResultCount>;

// The display text of one result, and of all of them in the order of kResultRows.
ResultText FormatResult(const ResultRow& row, const Quantities& q, char separator);
ResultTexts FormatResults(const Quantities& q, char separator);

// A length in feet and inches to a tenth of an inch (1 in = 2.54 cm), such as "16 ft 7.8 in";
// empty for a value that is not finite or beyond any antenna.
std::string FeetAndInches(double cm, char separator);

} // namespace calc
