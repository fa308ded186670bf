// SPDX-License-Identifier: GPL-3.0-or-later
#include "TResultLabel.h"

#include "focus_ring.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

TResultLabel::TResultLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

// A label that can be selected or take the focus by itself lays its text out as a document on
// every change, at every keystroke; so a label is selectable, and takes the focus
// when clicked, only while the mouse is on it or it has the focus. The keyboard's path gives it the
// focus as the window's Tab and the arrows lead to it.
void TResultLabel::setSelectable(bool selectable) {
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void TResultLabel::keyPressEvent(QKeyEvent* event) {
    static constexpr std::pair<Qt::Key, calc::Move> kMoves[] = {
        {Qt::Key_Down, calc::Move::Down},  {Qt::Key_Up, calc::Move::Up},
        {Qt::Key_Left, calc::Move::Left},  {Qt::Key_Right, calc::Move::Right},
        {Qt::Key_Home, calc::Move::First}, {Qt::Key_End, calc::Move::Last}};
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)
        for (const auto& [key, move] : kMoves)
            if (event->key() == key) {
                emit moveRequested(move);
                event->accept();
                return;
            }
    // The figure a keyboard user has come to, whole, unless part of it is selected.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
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
    // Qt's own words, as its text editors' menus say them, in their translations.
    QAction* copy = menu.addAction(QCoreApplication::translate("QLineEdit", "&Copy"), QKeySequence::Copy,
                                   this, [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setEnabled(hasSelectedText());
    menu.addAction(QCoreApplication::translate("QLineEdit", "Select All"), QKeySequence::SelectAll, this,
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

void TResultLabel::setResult(const QString& text, const QString& hint, const QString& description,
                             const QString& spoken) {
    if (hint != toolTip()) setHint(hint);
    description_ = description;
    if (text == this->text() && spoken == spoken_) return;
    const QString before = this->spoken();
    spoken_ = spoken;
    setText(text);
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, this->spoken());
        QAccessible::updateAccessibility(&event);
    }
}
