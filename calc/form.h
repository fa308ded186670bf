// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// What the calculator's form holds, whatever face shows it: its five inputs with their settings,
// the groups its results stand in, its commands, and every fixed text, each by its meaning. The Qt
// window and the web page take their texts and settings from here; each maps them to its own
// controls.
namespace calc {

inline constexpr std::string_view kTitle = "Pendrake";
inline constexpr std::string_view kCoilCalculator = "https://hamwaves.com/inductance/en/index.html#input";

// How a box reads, writes and steps its number.
struct InputSettings {
    int decimals = 2;
    double minimum = 0;
    double maximum = 99.99;
    double step = 1;
    double initial = 0;
};

// The calculator's five inputs, then the cutting sheet's own: the trimming allowance, the measured
// resonance, and the choke's form and typed cable.
enum class Input {
    Frequency,
    DiameterUpper,
    DiameterLower,
    IsolationUpper,
    IsolationLower,
    Allowance,
    Measured,
    FormDiameter,
    BraidDiameter,
    JacketDiameter,
};

// An input by meaning: `key` names it where a face needs a name of its own (the page's element
// ids); the unit's symbol is shown, and said in words (UnitInWords).
struct InputField {
    Input input;
    std::string_view key;
    std::string_view caption;
    std::string_view unit; // empty where the box has no unit
    std::string_view hint; // shown on hover; empty for none
    InputSettings settings;
    bool optional = false; // may be left empty: then there is no value
};

inline constexpr std::array<InputField, 5> kInputFields{{
    {Input::Frequency, "frequency", "Frequency:", "MHz", "", {3, 0.01, 500, 1, 14.2}},
    {Input::DiameterUpper, "diameter-upper", "Diameter upper section:", "mm", "", {1, 0.1, 75, 1, 8}},
    {Input::DiameterLower, "diameter-lower", "Diameter lower section:", "mm", "", {1, 0.1, 75, 1, 1.5}},
    {Input::IsolationUpper,
     "isolation-upper",
     "Isolation factor, upper:",
     "",
     "Using bare wire, set value to 1.0",
     {2, 0.001, 1, 1, 1}},
    {Input::IsolationLower, "isolation-lower", "Isolation factor, lower:", "", "", {2, 0.01, 1, 1, 0.96}},
}};
inline constexpr std::size_t kInputCount = kInputFields.size();

inline constexpr std::array<InputField, 5> kSheetInputFields{{
    {Input::Allowance,
     "allowance",
     "Trimming allowance:",
     "%",
     "Cut this much longer, then trim for the lowest SWR.",
     {1, 0, 10, 0.5, 2}},
    {Input::Measured,
     "measured",
     "Measured resonance:",
     "MHz",
     "Where the cut antenna resonates; leave it empty until you have measured.",
     {3, 0.01, 500, 0.01, 14.2},
     true},
    {Input::FormDiameter, "form-diameter", "Coil form diameter:", "mm", "", {0, 20, 500, 1, 110}},
    {Input::BraidDiameter, "braid-diameter", "Braid diameter:", "mm", "", {2, 0.5, 30, 0.1, 3.6}},
    {Input::JacketDiameter, "jacket-diameter", "Jacket diameter:", "mm", "", {2, 1, 35, 0.1, 4.95}},
}};
// Every box of the calculator and of its cutting sheet.
inline constexpr std::size_t kBoxCount = kInputCount + kSheetInputFields.size();

// The choke's cable: one of a list, or its diameters and jacket typed.
inline constexpr std::string_view kCoaxCaption = "Coax:";
inline constexpr std::string_view kJacketCaption = "Jacket:";
inline constexpr std::string_view kOtherCoax = "Other";

// Which section of the dipole a result or a group belongs to.
enum class Section { None, Upper, Lower };

// The group boxes that gather results. The left column is the upper section and the right one the
// lower section, which the titles of the rules of thumb leave to the column; their meaning names
// the section in words, for those who do not see the columns.
enum class Group { None, K2ATYUpper, K2ATYLower, LA1ICUpper, LA1ICLower, VK1NAMUpper, VK1NAMLower };

struct GroupField {
    Group group;
    std::string_view key;
    std::string_view rule; // the formula or rule of thumb, whose name stays in every language
    std::string_view title;
    std::string_view meaning;
    Section section;
    std::string_view formula; // the rule's formula shown in the group; empty for none
};

inline constexpr std::array<GroupField, 6> kGroupFields{{
    {Group::K2ATYUpper, "k2aty-upper", "K2ATY", "Upper section K2ATY formula", "Upper section K2ATY formula",
     Section::Upper, ""},
    {Group::K2ATYLower, "k2aty-lower", "K2ATY", "Lower section K2ATY formula", "Lower section K2ATY formula",
     Section::Lower, ""},
    {Group::LA1ICUpper, "la1ic-upper", "LA1IC", "LA1IC formula", "Upper section LA1IC formula",
     Section::Upper, "6820/f"},
    {Group::LA1ICLower, "la1ic-lower", "LA1IC", "LA1IC formula", "Lower section LA1IC formula",
     Section::Lower, "6670/f"},
    {Group::VK1NAMUpper, "vk1nam-upper", "VK1NAM", "VK1NAM formula", "Upper section VK1NAM formula",
     Section::Upper, "6838/f"},
    {Group::VK1NAMLower, "vk1nam-lower", "VK1NAM", "VK1NAM formula", "Lower section VK1NAM formula",
     Section::Lower, "6526/f"},
}};

// A caption in words, as a screen reader says it: without the colons after it.
std::string_view Meaning(std::string_view caption) noexcept;

// The group's field; Group::None has none.
const GroupField* FieldOf(Group group) noexcept;
const InputField& FieldOf(Input input) noexcept;

// The form's other fixed texts: the link to the coil calculator and the Exit button.
inline constexpr std::string_view kLinkCaption = "Use this link to calculate the coil:";
inline constexpr std::string_view kLinkHint = "Double click to copy link to clipboard!";
inline constexpr std::string_view kLinkHelp = "Enter or a double click copies the address.";
inline constexpr std::string_view kExit = "Exit";

// What the user can ask for besides typing, and what is said when it is done.
inline constexpr std::string_view kCopyAddress = "Copy address";
inline constexpr std::string_view kCopyAllResults = "Copy all results";
inline constexpr std::string_view kSayFigures = "Say the figures";
inline constexpr std::string_view kAddressCopied = "Address copied";
inline constexpr std::string_view kResultsCopied = "Results copied";
inline constexpr std::string_view kCuttingSheet = "Cutting sheet";

// The commands, each with its shortcut where it has one: Ctrl+Shift and a letter, in every face
// and every keyboard layout's letter of that name; and what is said once it is done.
enum class Command { CopyAllResults, SayFigures, CuttingSheet, CopyAddress };
struct CommandField {
    Command command;
    std::string_view key; // the name of the command where a face needs one of its own
    std::string_view name;
    char letter; // with Ctrl+Shift; 0 for no shortcut
    std::string_view done;
};
inline constexpr std::array<CommandField, 4> kCommands{{
    {Command::CopyAllResults, "copy-all", kCopyAllResults, 'C', kResultsCopied},
    {Command::SayFigures, "say", kSayFigures, 'S', ""},
    {Command::CuttingSheet, "cutting-sheet", kCuttingSheet, 'K', ""},
    {Command::CopyAddress, "copy-address", kCopyAddress, 0, kAddressCopied},
}};
const CommandField& FieldOf(Command command) noexcept;

// The shortcut as it is written beside a command, with the keys' names of the language:
// "Ctrl+Shift+C"; empty for none.
inline constexpr std::string_view kShortcutPattern = "Ctrl+Shift+{key}";
std::string Shortcut(const CommandField& command);

// How many steps the keys that step a box take: an arrow one, Page Up and Page Down ten.
enum class StepKey { Up, Down, PageUp, PageDown };
constexpr int StepsOf(StepKey key) noexcept {
    switch (key) {
    case StepKey::Up: return 1;
    case StepKey::Down: return -1;
    case StepKey::PageUp: return 10;
    case StepKey::PageDown: return -10;
    }
    return 0;
}

} // namespace calc
