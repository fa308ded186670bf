// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_texts.h"

#include "calc/language.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace form_texts {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string_view Units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString Translated(std::string_view english) {
    return Text(calc::Tr(english));
}

void Show(QWidget& form) {
    form.setWindowTitle(Text(calc::kTitle));
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        const calc::InputField& field = calc::kInputFields[i];
        const InputControls& controls = kInputControls[i];
        Control<QLabel>(form, controls.caption)->setText(Translated(field.caption));
        if (controls.unit) Control<QLabel>(form, controls.unit)->setText(Text(field.unit));
    }
    for (std::size_t i = 0; i < calc::kGroupFields.size(); ++i) {
        const calc::GroupField& field = calc::kGroupFields[i];
        const GroupControls& controls = kGroupControls[i];
        Control<QGroupBox>(form, controls.box)->setTitle(Translated(field.title));
        if (controls.formula) Control<QLabel>(form, controls.formula)->setText(Text(field.formula));
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        Control<QLabel>(form, kResultControls[i].caption)->setText(Translated(calc::kResultRows[i].caption));
    Control<QLabel>(form, kLinkCaption)->setText(Translated(calc::kLinkCaption));
    Control<QLabel>(form, kLink)->setText(Text(calc::kCoilCalculator));
    Control<QPushButton>(form, kExit)->setText(Translated(calc::kExit));
}

} // namespace form_texts
