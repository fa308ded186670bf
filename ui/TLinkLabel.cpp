// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLinkLabel.h"

#include "focus_ring.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent), copy_(new QAction(this)) {
    setTextFormat(Qt::PlainText);
    setTakesFocus(false);
    addAction(copy_);
}

// A label with a focus policy of its own lays its text out as a document, which cost the start a
// million instructions; so, as a result does, the link takes the focus by a click only while the
// mouse is on it, and keeps its policy while it has the focus. Tab comes to it through the window
// (TfrmMain::focusNextPrevChild), and a screen reader knows it as focusable throughout.
void TLinkLabel::setTakesFocus(bool takes) {
    setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    setTakesFocus(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    if (!hasFocus()) setTakesFocus(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::focusInEvent(QFocusEvent* event) {
    setTakesFocus(true);
    QLabel::focusInEvent(event);
}

void TLinkLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && !underMouse()) setTakesFocus(false);
}

void TLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    const bool press =
        event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space);
    const bool keypadEnter = event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter;
    if (press || keypadEnter || event->matches(QKeySequence::Copy)) {
        copy_->trigger();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(copy_);
    if (actions().size() > 1) {
        menu.addSeparator();
        menu.addActions(actions().mid(1));
    }
    menu.exec(event->globalPos());
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) focus_ring::Paint(*this);
}
