// SPDX-License-Identifier: GPL-3.0-or-later
#include "TResultLabel.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QtMath>

namespace {

// Qt's label interface reads the text as the name only while the label has no accessible name;
// a result needs both.
class TResultLabelAccessible : public QAccessibleWidget {
  public:
    explicit TResultLabelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ResultLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1StringView("TResultLabel") && object->isWidgetType())
        return new TResultLabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TResultLabel::TResultLabel(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ResultLabelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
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
    setText(text);
    setToolTip(hint);
    // The text's advance is what sizeHint() arrives at for a plain one-line label, at a fraction
    // of the cost; a keystroke sets fifteen of them.
    const QMargins margins = contentsMargins();
    const int width = qCeil(QFontMetricsF(font()).horizontalAdvance(text)) + margins.left() +
                      margins.right() + 2 * margin();
    if (width != this->width()) resize(width, height());
    QAccessibleValueChangeEvent event(this, text);
    QAccessible::updateAccessibility(&event);
}
