// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_reading.h"

#include "decimal_symbol.h"
#include "decimal_text.h"
#include "unicode.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace calc {
namespace {

// The zero of every run of ten decimal digits in the Basic Multilingual Plane (Unicode 15); text
// arrives as UTF-16 code units, so digits beyond it, written as surrogate pairs, are not read.
constexpr std::array<char16_t, 37> kDigitZeros{
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// The Arabic decimal separator is a separator wherever it is typed: a keyboard with Arabic-Indic
// digits gives it whatever the regional settings say.
constexpr char16_t kArabicDecimal = u'\u066B';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Reads [digits][.digits][e[sign]digits] with at least one mantissa digit; the whole text must match.
// `magnitude` is the decimal exponent of the first significant digit, so that a value that
// a double cannot represent is known to be too large or too small. The exponent saturates far
// beyond any text's length, so the sum stays exact in sign for text of any length.
std::optional<double> ReadUnsigned(std::string_view text) {
    // Small enough that ten times it plus a digit, and it plus any text length, cannot overflow.
    constexpr long long kExponentLimit = std::numeric_limits<long long>::max() / 16;
    std::size_t i = 0;
    long long magnitude = 0;
    bool significant = false;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        significant = significant || text[i] != '0';
        if (significant) ++magnitude;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
            significant = significant || text[i] != '0';
            if (!significant) --magnitude;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i == text.size()) return std::nullopt;
        long long exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentLimit);
        magnitude += negative ? -exponent : exponent;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const std::errc error = ReadDecimal(text, value);
    if (error == std::errc::result_out_of_range)
        return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (error != std::errc{}) return std::nullopt;
    return value;
}

} // namespace

NumberFormat MakeNumberFormat(std::u16string_view decimalSymbol, std::u16string_view group) {
    return {.decimal = ReduceDecimalSymbol(decimalSymbol),
            .decimalSymbol = std::u16string(decimalSymbol),
            .group = std::u16string(group)};
}

int DigitValue(char16_t c) noexcept {
    const auto after = std::upper_bound(kDigitZeros.begin(), kDigitZeros.end(), c);
    if (after == kDigitZeros.begin()) return -1;
    const int offset = c - *(after - 1);
    return offset < 10 ? offset : -1;
}

std::optional<double> ReadNumber(std::u16string_view text, const NumberFormat& format) {
    text = Trimmed(text);
    const char16_t decimal = static_cast<unsigned char>(format.decimal);
    const char16_t symbol = format.decimalSymbol.size() == 1 ? format.decimalSymbol.front() : decimal;
    const std::u16string_view group = format.group;
    const bool groupIsDecimal = group.size() == 1 && (group.front() == decimal || group.front() == symbol);
    if (text.empty() || (!group.empty() && !groupIsDecimal && text.find(group) != text.npos))
        return std::nullopt;

    // An ASCII copy with ASCII digits and a full stop as the separator; anything else outside
    // ASCII cannot be part of a number.
    std::string ascii;
    ascii.reserve(text.size());
    for (const char16_t c : text) {
        if (c == decimal || c == symbol || c == kArabicDecimal)
            ascii += '.';
        else if (const int digit = DigitValue(c); digit >= 0)
            ascii += static_cast<char>('0' + digit);
        else if (c == u'.' || c >= 0x80)
            return std::nullopt;
        else
            ascii += static_cast<char>(c);
    }

    std::string_view rest = ascii;
    const bool negative = rest.front() == '-';
    if (rest.front() == '-' || rest.front() == '+') rest.remove_prefix(1);
    std::optional<double> value;
    if (EqualsIgnoringCase(rest, "inf") || EqualsIgnoringCase(rest, "infinity"))
        value = std::numeric_limits<double>::infinity();
    else
        value = ReadUnsigned(rest);
    if (value && negative) *value = -*value;
    return value;
}

} // namespace calc
