// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace calc {

// Reduces a regional decimal symbol of any length to the one ASCII character that numbers are
// written and read with. Domain: any sequence of code points, also invalid ones.
char ReduceDecimalSymbol(std::u32string_view symbol) noexcept;

} // namespace calc
