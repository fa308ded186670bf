#include "format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace calc {
namespace {

__extension__ using uint128 = unsigned __int128;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Exact integer route for the common case: value = m * 2^e with e <= 0, so value * 10^decimals is
// m * 10^decimals / 2^-e, rounded half to even by its remainder, the same as the general route.
// Returns false, writing nothing, where the scaled value does not fit 64 bits.
bool AppendFixedInteger(std::string& out, double value, int decimals, char separator) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = 0;
    if (biasedExponent == 0x7FF || (biasedExponent == 0 && mantissa != 0))
        return false; // NaN, inf, subnormal
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biasedExponent - 1075;
    }
    if (exponent > 0 || exponent < -127) return false;

    const uint128 scaled = uint128{mantissa} * kPowersOfTen[static_cast<std::size_t>(decimals)];
    const int shift = -exponent;
    uint128 quotient = scaled >> shift;
    if (shift > 0) {
        const uint128 remainder = scaled - (quotient << shift);
        const uint128 half = uint128{1} << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    }
    if ((quotient >> 64) != 0) return false;

    // Digits from the right: the decimals, the separator, then at least one integer digit.
    char buffer[1 + 20 + 1 + 19];
    char* first = std::end(buffer);
    auto digits = static_cast<std::uint64_t>(quotient);
    for (int i = 0; i < decimals; ++i, digits /= 10)
        *--first = static_cast<char>('0' + digits % 10);
    if (decimals > 0) *--first = separator;
    do {
        *--first = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    if (negative) *--first = '-';
    out.append(first, std::end(buffer));
    return true;
}

} // namespace

void AppendFixed(std::string& out, double value, int decimals, char separator) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (decimals < static_cast<int>(kPowersOfTen.size()) &&
        AppendFixedInteger(out, value, decimals, separator))
        return;
    // Sign, the 309 integer digits of the largest double, the point and the decimals.
    char buffer[1 + 309 + 1 + kMaxDecimals];
    const auto result =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, decimals);
    // The buffer fits every double; an error would leave nothing to append.
    char* const end = result.ec == std::errc{} ? result.ptr : buffer;
    if (separator != '.') std::replace(buffer, end, '.', separator);
    out.append(buffer, end);
}

std::string FormatFixed(double value, int decimals, char separator) {
    std::string text;
    AppendFixed(text, value, decimals, separator);
    return text;
}

} // namespace calc
