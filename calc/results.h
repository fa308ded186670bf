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
