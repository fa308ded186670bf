// SPDX-License-Identifier: GPL-3.0-or-later
#include "format.h"

#include "decimal_text.h"

#include <algorithm>
#include <iterator>

namespace calc {

void AppendFixed(std::string& out, double value, int decimals, char separator) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // Sign, the 309 integer digits of the largest double, the point and the decimals.
    char buffer[1 + 309 + 1 + kMaxDecimals];
    char* written = WriteFixed(std::begin(buffer), std::end(buffer), value, decimals);
    // The buffer fits every double; an error would leave nothing to append.
    char* const end = written ? written : buffer;
    if (separator != '.') std::replace(buffer, end, '.', separator);
    out.append(buffer, end);
}

std::string FormatFixed(double value, int decimals, char separator) {
    std::string text;
    AppendFixed(text, value, decimals, separator);
    return text;
}

} // namespace calc
