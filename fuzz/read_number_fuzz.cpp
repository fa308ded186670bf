// SPDX-License-Identifier: GPL-3.0-or-later
// Any text with any separators and regional symbol: reading never fails unsafely and never yields NaN.
#include "calc/number_reading.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static const char16_t* const groups[] = {u",", u".", u"\u00A0", u"\u202F", u"", u"'", u" ", u"\u066C"};
    static const char16_t* const symbols[] = {u".", u",", u"\u066B", u"", u"\u00A0,", u"\u00B7"};
    const calc::NumberFormat format{.decimal = static_cast<char>(data[0]),
                                    .decimalSymbol = symbols[data[1] % 6],
                                    .group = groups[data[2] % 8]};
    std::u16string text((size - 3) / 2, u'\0');
    std::memcpy(text.data(), data + 3, text.size() * 2);
    if (const auto value = calc::ReadNumber(text, format); value && std::isnan(*value)) std::abort();
    return 0;
}
