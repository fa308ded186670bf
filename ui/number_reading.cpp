#include "number_reading.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace ui {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u2002' ||
           c == u'\u2003' || c == u'\u2009' || c == u'\u202F';
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Reads [digits][.digits][e[sign]digits] with at least one mantissa digit; the whole text must match.
// `magnitude` receives the decimal exponent of the first significant digit, so that a value that
// from_chars cannot represent is known to be too large or too small.
std::optional<double> ReadUnsigned(std::string_view text) {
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
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000LL);
        magnitude += negative ? -exponent : exponent;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ReadNumber(std::u16string_view text, char decimal, std::u16string_view group) {
    text = Trimmed(text);
    const bool groupIsDecimal = group.size() == 1 && group.front() == static_cast<unsigned char>(decimal);
    if (text.empty() || (!group.empty() && !groupIsDecimal && text.find(group) != text.npos))
        return std::nullopt;

    // An ASCII copy in which the decimal separator is a full stop; anything else outside ASCII
    // cannot be part of a number.
    std::string ascii;
    ascii.reserve(text.size());
    for (const char16_t c : text) {
        if (c == static_cast<unsigned char>(decimal))
            ascii += '.';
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

} // namespace ui
