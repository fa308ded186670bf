// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLinkLabel.h"

#include "focus_ring.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent), copy_(new QAction(this)) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    addAction(copy_);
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
