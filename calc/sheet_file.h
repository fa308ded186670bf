// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cutting sheet as a file or a print: the name it is offered under, and what the user is told
// when it could not be written.
namespace calc {

inline constexpr std::string_view kNotSavedPattern = "Could not save {file}: {reason}";
inline constexpr std::string_view kNotPrintedPattern = "Could not print on {printer}.";

// The texts above, for the translators.
std::vector<std::string_view> SheetFileTexts();

// The name a sheet is offered under, without its suffix: the program and the frequency as its
// box shows it once left, "Pendrake 14.200 MHz". A separator that a file name cannot hold on a
// common system (a slash, a colon, a control character) is written as '_'.
std::string SheetFileName(double frequency, char separator);

} // namespace calc
