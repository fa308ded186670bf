// SPDX-License-Identifier: GPL-3.0-or-later
#include "unicode.h"

namespace calc {

std::u16string Widened(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

char32_t NextCodePoint(std::u16string_view text, std::size_t& at) noexcept {
    char32_t c = text[at++];
    if (c >= 0xD800 && c < 0xDC00 && at < text.size() && text[at] >= 0xDC00 && text[at] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[at++] - 0xDC00);
    return c;
}

std::string Utf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    const auto byte = [&utf8](char32_t bits) { utf8 += static_cast<char>(bits); };
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::u16string_view Trimmed(std::u16string_view text) noexcept {
    const auto space = [](char16_t c) { return IsBlank(c) || c == u'\t' || c == u'\n' || c == u'\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace calc
