// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLinkLabel.h"

#include "accessibility.h"
#include "focus_ring.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    accessibility::Install();
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit copyRequested();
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
        emit copyRequested();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    connect(menu.addAction(tr("Copy address")), &QAction::triggered, this, &TLinkLabel::copyRequested);
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    menu.exec(event->globalPos());
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) focus_ring::Paint(*this);
}
