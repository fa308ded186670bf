// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "language.h"

#include <array>

namespace calc {

// The tables are in the order of their enumerations, so that a field is found by its index.
static_assert([] {
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (kInputFields[i].input != static_cast<Input>(i)) return false;
    for (std::size_t i = 0; i < kSheetInputFields.size(); ++i)
        if (kSheetInputFields[i].input != static_cast<Input>(kInputCount + i)) return false;
    for (std::size_t i = 0; i < kGroupFields.size(); ++i)
        if (kGroupFields[i].group != static_cast<Group>(i + 1)) return false;
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].command != static_cast<Command>(i)) return false;
    return true;
}());

std::string_view Meaning(std::string_view caption) noexcept {
    // The colon and the spaces before it: a full-width colon after Japanese, a no-break space or a
    // narrow one before the colon in French.
    constexpr std::array<std::string_view, 5> kEnds{":", " ", "\uFF1A", "\u00A0", "\u202F"};
    for (bool more = true; more;) {
        more = false;
        for (const std::string_view end : kEnds)
            if (caption.ends_with(end)) {
                caption.remove_suffix(end.size());
                more = true;
            }
    }
    return caption;
}

const GroupField* FieldOf(Group group) noexcept {
    return group == Group::None ? nullptr : &kGroupFields[static_cast<std::size_t>(group) - 1];
}

const InputField& FieldOf(Input input) noexcept {
    const auto index = static_cast<std::size_t>(input);
    return index < kInputCount ? kInputFields[index] : kSheetInputFields[index - kInputCount];
}

const CommandField& FieldOf(Command command) noexcept {
    return kCommands[static_cast<std::size_t>(command)];
}

std::string Shortcut(const CommandField& command) {
    if (!command.letter) return {};
    const std::string letter(1, command.letter);
    return Fill(kShortcutPattern, {{"key", letter}});
}

} // namespace calc
