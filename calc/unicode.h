// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text between the faces' UTF-16 and the core's UTF-8 and ASCII.
namespace calc {

// ASCII text, such as a number the core wrote, as UTF-16.
std::u16string Widened(std::string_view ascii);

// The code point that starts at `at`, which moves past it: a surrogate pair is one, a surrogate
// without its other half stands for itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& at) noexcept;

// UTF-16 text as UTF-8.
std::string Utf8(std::u16string_view text);

// The blanks a regional symbol or a typed number may carry: the space, the no-break space, the en
// and em space, the thin space and the narrow no-break space.
constexpr bool IsBlank(char32_t c) noexcept {
    return c == U' ' || c == U'\u00A0' || c == U'\u2002' || c == U'\u2003' || c == U'\u2009' ||
           c == U'\u202F';
}

// Text without the blanks, tabs and line ends around it, which a pasted number may bring.
std::u16string_view Trimmed(std::u16string_view text) noexcept;

} // namespace calc
