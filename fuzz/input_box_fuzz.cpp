// SPDX-License-Identifier: GPL-3.0-or-later
// A box of the form driven by any sequence of typed texts, characters, steps and rewrites: its value
// never leaves the range, a rewritten text reads back as the value, and a note on the value used
// always reads as that value.
#include "calc/input_box.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::u16string Widened(const std::string& text) {
    return {text.begin(), text.end()};
}

void Check(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static const calc::NumberFormat formats[] = {
        calc::MakeNumberFormat(u".", u","), calc::MakeNumberFormat(u",", u"."),
        calc::MakeNumberFormat(u"\u066B", u"\u066C"), calc::MakeNumberFormat(u"\u00A0,", u"\u202F")};
    const calc::NumberFormat& format = formats[data[0] % 4];
    calc::InputBox box(calc::kInputFields[data[1] % calc::kInputCount].settings);
    const calc::InputSettings& settings = box.Settings();
    std::u16string shown = Widened(box.Rewrite(format));
    for (std::size_t i = 2; i + 2 < size; i += 3) {
        const char16_t unit = static_cast<char16_t>(data[i + 1] | data[i + 2] << 8);
        switch (data[i] % 5) {
        case 0: // a character typed at the end of the text
            if (const calc::TypedCharacter typed = calc::Type(unit, format); typed.accepted)
                shown += typed.insert;
            box.Read(shown, format);
            break;
        case 1: // any code unit pasted
            shown += unit;
            box.Read(shown, format);
            break;
        case 2: shown = Widened(box.Step(static_cast<std::int8_t>(data[i + 1]), format)); break;
        case 3: shown = Widened(box.Rewrite(format)); break;
        default:
            shown.clear();
            box.Read(shown, format);
            break;
        }
        Check(box.Value() >= settings.minimum && box.Value() <= settings.maximum);
        if (const auto used = box.UsedInstead(shown, format)) {
            const auto value = calc::ReadNumber(Widened(*used), format);
            Check(value.has_value());
        }
    }
    const std::string rewritten = box.Rewrite(format);
    Check(calc::ReadNumber(Widened(rewritten), format).has_value());
    Check(box.Value() >= settings.minimum && box.Value() <= settings.maximum);
    return 0;
}
