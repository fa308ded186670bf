// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

// The calculator's form description (calc/form.h) on the controls of a Qt form.
namespace form_texts {

inline QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// A Qt text as the core reads text: its UTF-16 code units, valid while `text` is unchanged.
std::u16string_view Units(const QString& text);
// A text of the core's tables in the program's language.
QString Translated(std::string_view english);

// The control of `form` that the description names; the program stops if there is none, since
// form and description must name the same controls.
template <typename T = QWidget> T* Control(const QWidget& form, std::string_view name) {
    T* control = form.findChild<T*>(Text(name));
    if (!control) qFatal("the form has no control %s", qPrintable(Text(name)));
    return control;
}

// Shows the fixed texts on the controls that show them: captions, units, group titles, the rules'
// formulas, the link with its caption, and the Exit button.
void Show(QWidget& form);

} // namespace form_texts
