// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_file.h"

#include "form.h"
#include "format.h"

namespace calc {
namespace {

// What Windows, macOS or a Unix refuses in a name, or a shell and a file manager make hard to type.
bool FitsFileName(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) return false;
    return std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos;
}

} // namespace

std::vector<std::string_view> SheetFileTexts() {
    return {kNotSavedPattern, kNotPrintedPattern};
}

std::string SheetFileName(double frequency, char separator) {
    const InputField& field = FieldOf(Input::Frequency);
    std::string name(kTitle);
    name += ' ';
    AppendFixed(name, frequency, field.settings.decimals, FitsFileName(separator) ? separator : '_');
    name += ' ';
    name += field.unit;
    return name;
}

} // namespace calc
