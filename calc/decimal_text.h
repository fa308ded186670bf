// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <system_error>

// Decimal text of a double, both ways, correctly rounded whichever C++ library builds the core:
// std::to_chars and std::from_chars where the library has them for double, and where it has not
// (emscripten's libc++), the C library's snprintf and strtod, which are correctly rounded there
// too. The only place where the targets' libraries differ for the core.
namespace calc {

// Fixed-point text with `decimals` decimals and a full stop; the end of what was written, or
// nullptr where it does not fit.
char* WriteFixed(char* first, char* last, double value, int decimals) noexcept;

// The value of [digits][.digits][e[sign]digits] filling all of `text`, with the error codes of
// std::from_chars: result_out_of_range where it is too large or too small for a double.
std::errc ReadDecimal(std::string_view text, double& value);

} // namespace calc
