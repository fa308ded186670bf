// SPDX-License-Identifier: GPL-3.0-or-later
#include "TResultLabel.h"

#include "label_accessibility.h"

#include <QFocusEvent>

TResultLabel::TResultLabel(QWidget* parent) : QLabel(parent) {
    label_accessibility::Install();
    setTextFormat(Qt::PlainText);
}

// A selectable label lays its text out as a document on every change, which doubled the cost of
// a keystroke; so a label is selectable only while the mouse is on it or it has the focus.
void TResultLabel::setSelectable(bool selectable) {
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void TResultLabel::enterEvent(QEnterEvent* event) {
    setSelectable(true);
    QLabel::enterEvent(event);
}

void TResultLabel::leaveEvent(QEvent* event) {
    if (!hasFocus()) setSelectable(false);
    QLabel::leaveEvent(event);
}

void TResultLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && !underMouse()) setSelectable(false);
}

void TResultLabel::setResult(const QString& text, const QString& hint) {
    if (hint != toolTip()) setToolTip(hint);
    if (text == this->text()) return;
    const QString before = this->text();
    setText(text);
    label_accessibility::TextChanged(*this, before);
}
