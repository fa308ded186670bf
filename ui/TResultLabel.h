#pragma once

#include <QLabel>

// A label that shows one computed result and is as wide as its text.
class TResultLabel : public QLabel {
    Q_OBJECT

public:
    explicit TResultLabel(QWidget* parent = nullptr);

    void setResult(const QString& text);
};
