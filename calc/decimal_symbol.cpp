// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_symbol.h"

#include "unicode.h"

#include <iterator>

namespace calc {
namespace {

// Characters outside ASCII become the ASCII character that looks or acts most like them.
char ToAscii(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (IsBlank(c)) return ' ';
    switch (c) {
    case U'\u00B7': return '.';  // middle dot
    case U'\u066B': return ',';  // Arabic decimal separator
    case U'\u02D9':              // dot above
    case U'\u066C':              // Arabic thousands separator
    case U'\u2396': return '\''; // decimal separator key symbol
    case U'\u2014': return '-';  // em dash
    default: return '.';
    }
}

} // namespace

char ReduceDecimalSymbol(std::u32string_view symbol) noexcept {
    if (symbol.empty() || symbol.size() > 3) return '.';
    if (symbol.size() == 1) return ToAscii(symbol.front());
    for (const char32_t c : symbol)
        if (!IsBlank(c)) return ToAscii(c);
    return ToAscii(symbol.back());
}

char ReduceDecimalSymbol(std::u16string_view symbol) noexcept {
    // At most four code points matter: more than three give a full stop.
    char32_t points[4];
    std::size_t count = 0;
    for (std::size_t at = 0; at < symbol.size() && count < std::size(points);)
        points[count++] = NextCodePoint(symbol, at);
    return ReduceDecimalSymbol(std::u32string_view(points, count));
}

} // namespace calc
