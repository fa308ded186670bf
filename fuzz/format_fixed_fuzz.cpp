// SPDX-License-Identifier: GPL-3.0-or-later
// Any double with any count of decimals: reading back the text gives the value rounded to those
// decimals, and writing that again gives the same text.
#include "calc/format.h"
#include "calc/number_reading.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const int decimals = data[8] % (calc::kMaxDecimals + 1);
    const char separator = data[9] % 2 ? ',' : '.';
    const std::string text = calc::FormatFixed(value, decimals, separator);
    if (!std::isfinite(value)) return 0;

    const std::u16string wide(text.begin(), text.end());
    const calc::NumberFormat format{
        .decimal = separator, .decimalSymbol = {}, .group = separator == ',' ? u"." : u","};
    const auto back = calc::ReadNumber(wide, format);
    if (!back) std::abort();
    // Half a unit in the last decimal, plus the rounding of reading the text into a double.
    const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::abs(value) * 0x1p-52;
    if (std::abs(*back - value) > tolerance * (1 + 1e-12)) std::abort();
    if (calc::FormatFixed(*back, decimals, separator) != text &&
        std::abs(value) * std::pow(10.0, decimals) < 0x1p52)
        std::abort();
    return 0;
}
