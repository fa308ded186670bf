// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFloatSpinBox.h"

#include "calc/format.h"
#include "ui/form_texts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <string_view>

TFloatSpinBox::TFloatSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    // The wheel does not take the focus (a spin box's own policy would let it): see wheelEvent.
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!writing_) {
            form().Read(input_, form_texts::Units(text));
            emit changed();
        }
        emit textChanged(text);
    });
    // The text is first written by the first setting, or when the box is shown: a text that a
    // setting replaces at once would be laid out for nothing.
}

calc::FormState& TFloatSpinBox::form() const {
    if (!form_) {
        own_ = std::make_unique<calc::FormState>();
        form_ = own_.get();
    }
    return *form_;
}

void TFloatSpinBox::bind(calc::FormState& form, calc::Input input) {
    form_ = &form;
    input_ = input;
    // The form's text for the box, as its View has it now.
    showText(form.Current().Box(input).text);
}

void TFloatSpinBox::unbind() {
    auto own = std::make_unique<calc::FormState>();
    own->Box(calc::Input::Frequency) = box();
    own_ = std::move(own);
    form_ = own_.get();
    input_ = calc::Input::Frequency;
}

void TFloatSpinBox::showEvent(QShowEvent* event) {
    if (!written_) rewriteText();
    QAbstractSpinBox::showEvent(event);
}

void TFloatSpinBox::setSettings(const calc::InputSettings& settings) {
    box() = calc::InputBox(settings);
    rewriteText();
    updateGeometry();
}

QSize TFloatSpinBox::sizeHint() const {
    const calc::InputSettings& settings = box().Settings();
    int width = 0;
    for (const double bound : {settings.minimum, settings.maximum})
        width = std::max(width, fontMetrics().horizontalAdvance(QString::fromStdString(
                                    calc::FormatFixed(bound, settings.decimals, form().Format().decimal))));
    // Two pixels for the cursor after the last figure, as Qt's own spin boxes keep.
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option,
                                     QSize(width + 2, lineEdit()->sizeHint().height()), this);
}

void TFloatSpinBox::setDecimals(int decimals) {
    box().SetDecimals(decimals);
    rewriteText();
    updateGeometry();
}

void TFloatSpinBox::setMinimum(double minimum) {
    box().SetMinimum(minimum);
    rewriteText();
    updateGeometry();
}

void TFloatSpinBox::setMaximum(double maximum) {
    box().SetMaximum(maximum);
    rewriteText();
    updateGeometry();
}

void TFloatSpinBox::setValue(double value) {
    box().SetValue(value);
    rewriteText();
}

void TFloatSpinBox::setNumberFormat(const calc::NumberFormat& format) {
    form().SetFormat(format);
    updateGeometry();
}

void TFloatSpinBox::showText(const std::string& text) {
    const QString shown = QString::fromLatin1(text);
    written_ = true;
    if (shown == lineEdit()->text()) return;
    writing_ = true;
    lineEdit()->setText(shown);
    writing_ = false;
}

void TFloatSpinBox::handed(const calc::View& view) {
    showText(view.Box(input_).text);
    emit changed();
}

void TFloatSpinBox::rewriteText() {
    handed(form().Rewrite(input_));
}

void TFloatSpinBox::stepBy(int steps) {
    if (const calc::View* view = form().Step(input_, steps)) handed(*view);
    selectAll();
}

// Reading decides the value, so the editor keeps whatever the key filter or a paste let in.
QValidator::State TFloatSpinBox::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void TFloatSpinBox::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled TFloatSpinBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const calc::BoxView& shown = form().Current().Box(input_);
    StepEnabled enabled = StepNone;
    if (shown.canStepUp) enabled |= StepUpEnabled;
    if (shown.canStepDown) enabled |= StepDownEnabled;
    return enabled;
}

// A printable character goes through the box's rules; keys that type none, and shortcuts, go to the
// editor as they are. Qt's spin box steps ten steps for Page Up and Page Down, as calc::StepsOf.
void TFloatSpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) handed(form().Enter(input_));

    const QString text = event->text();
    const bool printable = text.size() == 1 && text.front().isPrint() &&
                           (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
    if (!printable) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (const calc::TypedCharacter typed = form().Type(text.front().unicode()); typed.accepted)
        lineEdit()->insert(QString(QChar::fromLatin1(typed.insert)));
    event->accept();
}

// The wheel steps the box the user is working in; over any other it scrolls what holds it, so that
// scrolling the window past a box never changes it.
void TFloatSpinBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

void TFloatSpinBox::focusOutEvent(QFocusEvent* event) {
    handed(form().Leave(input_));
    QAbstractSpinBox::focusOutEvent(event); // emits editingFinished, after the rewrite
}
