// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// What the calculator's form holds, whatever face shows it: its five inputs with their settings,
// the groups its results stand in, and every fixed text, each by the name of the control that shows
// it. The Qt window and the web page take their texts and settings from here.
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

enum class Input { Frequency, DiameterUpper, DiameterLower, IsolationUpper, IsolationLower };

struct InputField {
    Input input;
    std::string_view box;          // the control's name
    std::string_view captionLabel; // the label that names it
    std::string_view caption;
    std::string_view unitLabel; // empty where the box has no unit
    std::string_view unit;
    std::string_view spokenUnit; // the unit as a screen reader says it
    std::string_view hint;       // shown on hover; empty for none
    std::string_view noteLabel;  // says the value used where the text does not
    InputSettings settings;
};

inline constexpr std::array<InputField, 5> kInputFields{{
    {Input::Frequency,
     "fseFrq",
     "Label1",
     "Frequency:",
     "Label2",
     "MHz",
     "megahertz",
     "",
     "lblUsed",
     {3, 0.01, 500, 1, 14.2}},
    {Input::DiameterUpper,
     "fseFrq1",
     "Label5",
     "Diameter upper section:",
     "Label6",
     "mm",
     "millimetres",
     "",
     "lblUsed1",
     {1, 0.1, 75, 1, 8}},
    {Input::DiameterLower,
     "fseFrq2",
     "Label7",
     "Diameter lower section:",
     "Label8",
     "mm",
     "millimetres",
     "",
     "lblUsed2",
     {1, 0.1, 75, 1, 1.5}},
    {Input::IsolationUpper,
     "fseFrq3",
     "Label9",
     "Isolation factor, upper:",
     "",
     "",
     "",
     "Using bare wire, set value to 1.0",
     "lblUsed3",
     {2, 0.001, 1, 1, 1}},
    {Input::IsolationLower,
     "fseFrq4",
     "Label11",
     "Isolation factor, lower:",
     "",
     "",
     "",
     "",
     "lblUsed4",
     {2, 0.01, 1, 1, 0.96}},
}};
inline constexpr std::size_t kInputCount = kInputFields.size();

// Which section of the dipole a result or a group belongs to.
enum class Section { None, Upper, Lower };

// The group boxes that gather results. The left column is the upper section and the right one the
// lower section, which the titles of the rules of thumb leave to the column; their meaning names
// the section in words, for those who do not see the columns.
enum class Group { None, K2ATYUpper, K2ATYLower, LA1ICUpper, LA1ICLower, VK1NAMUpper, VK1NAMLower };

struct GroupField {
    Group group;
    std::string_view rule; // the formula or rule of thumb, whose name stays in every language
    std::string_view box;
    std::string_view title;
    std::string_view meaning;
    Section section;
    std::string_view formulaLabel; // the rule's formula shown in the group; empty for none
    std::string_view formula;
};

inline constexpr std::array<GroupField, 6> kGroupFields{{
    {Group::K2ATYUpper, "K2ATY", "GroupBox1", "Upper section K2ATY formula", "Upper section K2ATY formula",
     Section::Upper, "", ""},
    {Group::K2ATYLower, "K2ATY", "GroupBox2", "Lower section K2ATY formula", "Lower section K2ATY formula",
     Section::Lower, "", ""},
    {Group::LA1ICUpper, "LA1IC", "GroupBox3", "LA1IC formula", "Upper section LA1IC formula", Section::Upper,
     "Label31", "6820/f"},
    {Group::LA1ICLower, "LA1IC", "GroupBox4", "LA1IC formula", "Lower section LA1IC formula", Section::Lower,
     "Label35", "6670/f"},
    {Group::VK1NAMUpper, "VK1NAM", "GroupBox5", "VK1NAM formula", "Upper section VK1NAM formula",
     Section::Upper, "Label33", "6838/f"},
    {Group::VK1NAMLower, "VK1NAM", "GroupBox6", "VK1NAM formula", "Lower section VK1NAM formula",
     Section::Lower, "Label34", "6526/f"},
}};

// A caption in words, as a screen reader says it: without the colons after it.
std::string_view Meaning(std::string_view caption) noexcept;

// The group's field; Group::None has none.
const GroupField* FieldOf(Group group) noexcept;
const InputField& FieldOf(Input input) noexcept;

// The form's other fixed texts: the link to the coil calculator and the Exit button.
inline constexpr std::string_view kLinkCaptionLabel = "Label41";
inline constexpr std::string_view kLinkCaption = "Use this link to calculate the coil:";
inline constexpr std::string_view kLink = "Label42";
inline constexpr std::string_view kLinkHint = "Double click to copy link to clipboard!";
inline constexpr std::string_view kLinkHelp = "Enter or a double click copies the address.";
inline constexpr std::string_view kExitButton = "Button1";
inline constexpr std::string_view kExit = "Exit";

// What the user can ask for besides typing, and what is said when it is done.
inline constexpr std::string_view kCopyAddress = "Copy address";
inline constexpr std::string_view kCopyAllResults = "Copy all results";
inline constexpr std::string_view kSayFigures = "Say the figures";
inline constexpr std::string_view kAddressCopied = "Address copied";
inline constexpr std::string_view kResultsCopied = "Results copied";

} // namespace calc
