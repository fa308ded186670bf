// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace calc {

// Largest count of decimals written; a larger request is written with this many.
inline constexpr int kMaxDecimals = 20;

// Fixed-point text of the exact binary value, correctly rounded to `decimals` places; an exact tie
// goes to the even digit (0.125 -> "0.12"). Every integer digit is written, never a group separator,
// plus sign or blank; the full stop is replaced by `separator`, and 0 decimals write none.
// Domain: any double (NaN and infinities give "nan", "inf", "-inf"); decimals below 0 count as 0.
std::string FormatFixed(double value, int decimals, char separator);

// The same text appended to `out`, which spares a string when texts are composed.
void AppendFixed(std::string& out, double value, int decimals, char separator);

} // namespace calc
