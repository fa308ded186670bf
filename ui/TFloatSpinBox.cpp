// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFloatSpinBox.h"

#include "calc/format.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <string_view>

namespace {

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

TFloatSpinBox::TFloatSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        readText(text);
        emit textChanged(text);
    });
    // The text is first written by the first setting, or when the box is shown: laying out a text
    // that a setting replaces at once would cost a fifth of starting the window.
}

void TFloatSpinBox::showEvent(QShowEvent* event) {
    if (!written_) rewriteText();
    QAbstractSpinBox::showEvent(event);
}

void TFloatSpinBox::setDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, calc::kMaxDecimals);
    rewriteText();
}

void TFloatSpinBox::setMinimum(double minimum) {
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum);
    setValue(value_);
}

void TFloatSpinBox::setMaximum(double maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum);
    setValue(value_);
}

void TFloatSpinBox::setSingleStep(double step) {
    singleStep_ = step;
}

void TFloatSpinBox::setValue(double value) {
    value_ = std::clamp(value, minimum_, maximum_);
    rewriteText();
}

void TFloatSpinBox::setNumberFormat(const calc::NumberFormat& format) {
    format_ = format;
}

QString TFloatSpinBox::formattedValue() const {
    return QString::fromLatin1(calc::FormatFixed(value_, decimals_, format_.decimal));
}

void TFloatSpinBox::rewriteText() {
    // Reading the text back makes the value the number shown, clamped again.
    const QString text = formattedValue();
    if (text != lineEdit()->text()) lineEdit()->setText(text);
    written_ = true;
    readText(text);
}

void TFloatSpinBox::readText(const QString& text) {
    if (const auto number = calc::ReadNumber(View(text), format_))
        value_ = std::clamp(*number, minimum_, maximum_);
}

void TFloatSpinBox::stepBy(int steps) {
    value_ = std::clamp(value_ + static_cast<double>(steps) * singleStep_, minimum_, maximum_);
    rewriteText();
    selectAll();
}

// Reading decides the value, so the editor keeps whatever the key filter or a paste let in.
QValidator::State TFloatSpinBox::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void TFloatSpinBox::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled TFloatSpinBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    // A step at a bound still rewrites a text that does not show the value.
    const bool shown = lineEdit()->text() == formattedValue();
    StepEnabled enabled = StepNone;
    if (value_ < maximum_ || !shown) enabled |= StepUpEnabled;
    if (value_ > minimum_ || !shown) enabled |= StepDownEnabled;
    return enabled;
}

// Typed characters: digits of any script enter their ASCII digit; '.', ',' and the regional
// symbol itself (such as U+066B) enter the separator; signs pass; any other character is dropped.
// Keys without a single printable character and shortcuts go to the editor as they are.
void TFloatSpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) rewriteText();

    const QString text = event->text();
    const bool printable = text.size() == 1 && text.front().isPrint() &&
                           (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
    if (!printable) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    const char16_t c = text.front().unicode();
    const bool regionalSymbol = format_.decimalSymbol.size() == 1 && c == format_.decimalSymbol.front();
    if (c == u'.' || c == u',' || regionalSymbol) {
        lineEdit()->insert(QString(QChar::fromLatin1(format_.decimal)));
    } else if (const int digit = calc::DigitValue(c); digit >= 0) {
        lineEdit()->insert(QString(QChar(u'0' + digit)));
    } else if (c == u'+' || c == u'-') {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TFloatSpinBox::focusOutEvent(QFocusEvent* event) {
    rewriteText();
    QAbstractSpinBox::focusOutEvent(event); // emits editingFinished, after the rewrite
}
