// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_text.h"

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#else
#include <charconv>
#endif

namespace calc {

#ifdef __EMSCRIPTEN__

char* WriteFixed(char* first, char* last, double value, int decimals) noexcept {
    const auto room = static_cast<std::size_t>(last - first);
    // snprintf ends with a NUL that the text does not count.
    const int length = std::snprintf(first, room, "%.*f", decimals, value);
    return length >= 0 && static_cast<std::size_t>(length) < room ? first + length : nullptr;
}

std::errc ReadDecimal(std::string_view text, double& value) {
    const std::string copy(text); // strtod needs the end of the text marked
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::errc::invalid_argument;
    // Like from_chars: too small for any subnormal or too large is out of range; a subnormal that
    // strtod flags for its lost bits is a value.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return std::errc::result_out_of_range;
    value = read;
    return {};
}

#else

char* WriteFixed(char* first, char* last, double value, int decimals) noexcept {
    const auto result = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc{} ? result.ptr : nullptr;
}

std::errc ReadDecimal(std::string_view text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc{} && result.ptr != text.data() + text.size())
        return std::errc::invalid_argument;
    return result.ec;
}

#endif

} // namespace calc
