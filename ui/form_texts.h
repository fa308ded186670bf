// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/form.h"
#include "calc/results.h"

#include <QString>
#include <QWidget>

#include <array>
#include <string_view>

// The calculator's form description (calc/form.h) on the controls of the window's design.
namespace form_texts {

// The designed controls that show each part of the form, in the order of the core's tables: the
// one place where the design's names meet the core's meanings.
struct InputControls {
    const char* box;
    const char* caption;
    const char* unit; // nullptr where the box has no unit
    const char* note;
};
inline constexpr std::array<InputControls, calc::kInputCount> kInputControls{{
    {"fseFrq", "Label1", "Label2", "lblUsed"},
    {"fseFrq1", "Label5", "Label6", "lblUsed1"},
    {"fseFrq2", "Label7", "Label8", "lblUsed2"},
    {"fseFrq3", "Label9", nullptr, "lblUsed3"},
    {"fseFrq4", "Label11", nullptr, "lblUsed4"},
}};
struct GroupControls {
    const char* box;
    const char* formula; // nullptr where the group shows none
};
inline constexpr std::array<GroupControls, calc::kGroupFields.size()> kGroupControls{{
    {"GroupBox1", nullptr},
    {"GroupBox2", nullptr},
    {"GroupBox3", "Label31"},
    {"GroupBox4", "Label35"},
    {"GroupBox5", "Label33"},
    {"GroupBox6", "Label34"},
}};
struct ResultControls {
    const char* label;
    const char* caption;
};
inline constexpr std::array<ResultControls, calc::kResultCount> kResultControls{{
    {"Label40", "Label39"},
    {"lblHalfWL", "Label3"},
    {"lblQuartWL", "Label4"},
    {"Label14", "Label10"},
    {"Label15", "Label12"},
    {"Label16", "Label13"},
    {"Label37", "Label32"},
    {"Label21", "Label18"},
    {"Label22", "Label19"},
    {"Label23", "Label20"},
    {"Label38", "Label36"},
    {"Label17", "Label24"},
    {"Label25", "Label26"},
    {"Label27", "Label28"},
    {"Label29", "Label30"},
}};
inline constexpr const char* kLinkCaption = "Label41";
inline constexpr const char* kLink = "Label42";
inline constexpr const char* kExit = "Button1";

inline const InputControls& ControlsOf(calc::Input input) {
    return kInputControls[static_cast<std::size_t>(input)];
}
inline const GroupControls& ControlsOf(calc::Group group) {
    return kGroupControls[static_cast<std::size_t>(group) - 1];
}

QString Text(std::string_view text);
// A Qt text as the core reads text: its UTF-16 code units, valid while `text` is unchanged.
std::u16string_view Units(const QString& text);
// A text of the core's tables in the program's language.
QString Translated(std::string_view english);

// The control of `form` that the design names; the program stops if there is none, since form and
// design must name the same controls.
template <typename T = QWidget> T* Control(const QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QLatin1StringView(name));
    if (!control) qFatal("the form has no control %s", name);
    return control;
}

// Shows the fixed texts on the controls that show them: captions, units, group titles, the rules'
// formulas, the link with its caption, and the Exit button.
void Show(QWidget& form);

} // namespace form_texts
