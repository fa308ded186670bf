// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/number_reading.h"

#include <QAbstractSpinBox>
#include <QString>

// A spin box for a double that is never rounded to the decimals it shows: a minimum of 0.001 stays
// 0.001 with two decimals. Text is read in the regional format on every edit, so the value follows
// each keystroke; a text that is not a number leaves the value, and one out of range gives the
// nearer bound. The text is rewritten as the rounded value after an arrow step, on Enter and when
// the box loses the focus.
class TFloatSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(double value READ value WRITE setValue USER true)

  public:
    explicit TFloatSpinBox(QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double singleStep() const { return singleStep_; }
    double value() const { return value_; }

    void setDecimals(int decimals);
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setSingleStep(double step);
    // Clamps to the range and shows the value.
    void setValue(double value);

    // The regional format for reading, writing and the separator keys from now on; the text shown
    // stays until it is next rewritten.
    void setNumberFormat(const calc::NumberFormat& format);
    // Writes the value with the box's decimals and reads it back.
    void rewriteText();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

  signals:
    // Every change of the text: typing, pasting, stepping and rewriting.
    void textChanged(const QString& text);

  protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void readText(const QString& text);
    QString formattedValue() const;

    int decimals_ = 2;
    double minimum_ = 0;
    double maximum_ = 99.99;
    double singleStep_ = 1;
    double value_ = 0;
    calc::NumberFormat format_;
    bool written_ = false; // whether the text has been written from the value yet
};
