// SPDX-License-Identifier: GPL-3.0-or-later
#include "TResultLabel.h"

#include "focus_ring.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QMenu>
#include <QToolTip>

TResultLabel::TResultLabel(QWidget* parent) : QLabel(parent) {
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

void TResultLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) focus_ring::Paint(*this);
}

void TResultLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), QKeySequence::Copy, this,
                                   [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setEnabled(hasSelectedText());
    menu.addAction(tr("Select All"), QKeySequence::SelectAll, this,
                   [this] { setSelection(0, static_cast<int>(text().size())); });
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    menu.exec(event->globalPos());
}

// A hint shown under the mouse follows the figure it belongs to, or goes with it.
void TResultLabel::setHint(const QString& hint) {
    const bool shown = QToolTip::isVisible() && underMouse() && QToolTip::text() == toolTip();
    setToolTip(hint);
    if (!shown) return;
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), hint, this);
}

void TResultLabel::setResult(const QString& text, const QString& hint, const QString& description) {
    if (hint != toolTip()) setHint(hint);
    description_ = description;
    if (text == this->text()) return;
    const QString before = this->text();
    setText(text);
    // A screen reader follows the control with the focus and reads the others when it comes to
    // them; telling it of every figure at every keystroke only delays what it says.
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, text);
        QAccessible::updateAccessibility(&event);
    }
}
