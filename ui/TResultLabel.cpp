#include "TResultLabel.h"

TResultLabel::TResultLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void TResultLabel::setResult(const QString& text) {
    setText(text);
    resize(sizeHint().width(), height());
}
