// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLabel>

namespace {

class TLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    TLabelAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Without an accessible name of its own, the label is named by what it shows.
    QString text(QAccessible::Text type) const override {
        const QString own = QAccessibleWidget::text(type);
        return type == QAccessible::Name && own.isEmpty() ? Shown() : own;
    }

    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    // Where each character is drawn: the text starts at the left of the contents, centred upright.
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetricsF metrics(Label().font());
        const QRect contents = Label().contentsRect();
        const qreal left = contents.left() + metrics.horizontalAdvance(shown.left(offset));
        const qreal width = metrics.horizontalAdvance(shown.mid(offset, 1));
        const qreal top = contents.top() + (contents.height() - metrics.height()) / 2;
        const QRectF local(left, top, width, metrics.height());
        return QRect(Label().mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }

    // Selection and cursor belong to the mouse; the interface reports none.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    const QLabel& Label() const { return *static_cast<const QLabel*>(widget()); }
    QString Shown() const { return Label().text(); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    if (className == QLatin1StringView("TResultLabel"))
        return new TLabelAccessible(static_cast<QWidget*>(object), QAccessible::StaticText);
    if (className == QLatin1StringView("TLinkLabel"))
        return new TLabelAccessible(static_cast<QWidget*>(object), QAccessible::Link);
    return nullptr;
}

} // namespace

namespace label_accessibility {

void Install() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void TextChanged(QLabel& label, const QString& before) {
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent event(&label, 0, before, label.text());
    QAccessible::updateAccessibility(&event);
}

} // namespace label_accessibility
