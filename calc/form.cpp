// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

namespace calc {

// The tables are in the order of their enumerations, so that a field is found by its index.
static_assert([] {
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (kInputFields[i].input != static_cast<Input>(i)) return false;
    for (std::size_t i = 0; i < kGroupFields.size(); ++i)
        if (kGroupFields[i].group != static_cast<Group>(i + 1)) return false;
    return true;
}());

std::string_view Meaning(std::string_view caption) noexcept {
    constexpr std::string_view kFullWidthColon = "\uFF1A"; // after Japanese
    while (caption.ends_with(':') || caption.ends_with(' ') || caption.ends_with(kFullWidthColon))
        caption.remove_suffix(caption.ends_with(kFullWidthColon) ? kFullWidthColon.size() : 1);
    return caption;
}

const GroupField* FieldOf(Group group) noexcept {
    return group == Group::None ? nullptr : &kGroupFields[static_cast<std::size_t>(group) - 1];
}

const InputField& FieldOf(Input input) noexcept {
    return kInputFields[static_cast<std::size_t>(input)];
}

} // namespace calc
