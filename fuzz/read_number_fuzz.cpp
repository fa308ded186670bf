// Any text with any pair of separators: reading never fails unsafely and never yields NaN.
#include "ui/number_reading.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const char16_t* const groups[] = {u",", u".", u"\u00A0", u"\u202F", u"", u"'", u" "};
    const char decimal = static_cast<char>(data[0]);
    const std::u16string group = groups[data[1] % 7];
    std::u16string text((size - 2) / 2, u'\0');
    std::memcpy(text.data(), data + 2, text.size() * 2);
    if (const auto value = ui::ReadNumber(text, decimal, group); value && std::isnan(*value)) std::abort();
    return 0;
}
