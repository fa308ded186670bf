#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Reads text that a user typed or pasted as a number in the regional format: blanks around it are
// trimmed; a sign, an exponent and an infinity ("inf", "infinity", any case) are accepted, and a
// number too large for a double reads as an infinity. Not a number: empty text, NaN, text holding
// `group` (unless it is the decimal separator itself), a full stop where `decimal` is another
// character, and anything else. Toolkit-free so that it can be fuzzed; any input is safe.
std::optional<double> ReadNumber(std::u16string_view text, char decimal, std::u16string_view group);

} // namespace ui
