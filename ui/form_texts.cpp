// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_texts.h"

#include "calc/form.h"
#include "calc/language.h"
#include "calc/results.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace form_texts {

std::u16string_view Units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString Translated(std::string_view english) {
    return Text(calc::Tr(english));
}

void Show(QWidget& form) {
    form.setWindowTitle(Text(calc::kTitle));
    for (const calc::InputField& field : calc::kInputFields) {
        Control<QLabel>(form, field.captionLabel)->setText(Translated(field.caption));
        if (!field.unitLabel.empty()) Control<QLabel>(form, field.unitLabel)->setText(Text(field.unit));
    }
    for (const calc::GroupField& field : calc::kGroupFields) {
        Control<QGroupBox>(form, field.box)->setTitle(Translated(field.title));
        if (!field.formulaLabel.empty())
            Control<QLabel>(form, field.formulaLabel)->setText(Text(field.formula));
    }
    for (const calc::ResultRow& row : calc::kResultRows)
        Control<QLabel>(form, row.captionLabel)->setText(Translated(row.caption));
    Control<QLabel>(form, calc::kLinkCaptionLabel)->setText(Translated(calc::kLinkCaption));
    Control<QLabel>(form, calc::kLink)->setText(Text(calc::kCoilCalculator));
    Control<QPushButton>(form, calc::kExitButton)->setText(Translated(calc::kExit));
}

} // namespace form_texts
