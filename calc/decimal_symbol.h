// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace calc {

// Reduces a regional decimal symbol of any length to the one ASCII character that numbers are
// written and read with. Domain: any sequence of code points, also invalid ones.
char ReduceDecimalSymbol(std::u32string_view symbol) noexcept;
// The same for a symbol as UTF-16 code units; a lone surrogate counts as a code point of its own.
char ReduceDecimalSymbol(std::u16string_view symbol) noexcept;

} // namespace calc
