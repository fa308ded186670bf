#pragma once

#include "dipole.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::size_t kResultCount = 15;

// The window's result labels, in the order in which their texts are assigned.
inline constexpr std::array<std::string_view, kResultCount> kResultLabels{
    "Label40", "lblHalfWL", "lblQuartWL", "Label14", "Label15", "Label16", "Label37", "Label21",
    "Label22", "Label23",   "Label38",    "Label17", "Label25", "Label27", "Label29",
};

using ResultTexts = std::array<std::string, kResultCount>;

// The display text of every quantity, indexed like kResultLabels.
ResultTexts FormatResults(const Quantities& q, char separator);

} // namespace calc

namespace calc {

// A length in feet and inches to a tenth of an inch (1 in = 2.54 cm), such as "16 ft 7.8 in";
// empty for a value that is not finite or beyond any antenna.
std::string FeetAndInches(double cm, char separator);

// For each result shown in centimetres its length in feet and inches, empty for the others;
// indexed like kResultLabels.
ResultTexts FormatImperialHints(const Quantities& q, char separator);

} // namespace calc
