#include "TResultLabel.h"

#include <QAccessibleWidget>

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
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TResultLabel::setResult(const QString& text, const QString& hint) {
    setText(text);
    setToolTip(hint);
    resize(sizeHint().width(), height());
    QAccessibleValueChangeEvent event(this, text);
    QAccessible::updateAccessibility(&event);
}
