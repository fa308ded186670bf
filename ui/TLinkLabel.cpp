// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLinkLabel.h"

#include "label_accessibility.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    label_accessibility::Install();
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
    menu.exec(event->globalPos());
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
