// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/form_state.h"

#include <QAbstractSpinBox>
#include <QString>

#include <memory>

// A spin box for a double that follows the rules of calc::InputBox: it hands every edit, key, step
// and the loss of the focus to one box of a form's state, shows the text the form's View gives it
// and tells its window, which shows the rest of the View.
class TFloatSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    // Read by Qt's accessibility for the value a screen reader reports and sets.
    Q_PROPERTY(double minimum READ minimum)
    Q_PROPERTY(double maximum READ maximum)
    Q_PROPERTY(double singleStep READ singleStep)
    Q_PROPERTY(double value READ value WRITE setValue USER true)

  public:
    explicit TFloatSpinBox(QWidget* parent = nullptr);

    // From now on the box is `input` of `form`, whose state it shows and changes; until then it
    // keeps a form of its own, of which it is the first box.
    void bind(calc::FormState& form, calc::Input input);
    // Back to a form of its own, before the bound form goes.
    void unbind();

    int decimals() const { return box().Settings().decimals; }
    double minimum() const { return box().Settings().minimum; }
    double maximum() const { return box().Settings().maximum; }
    double singleStep() const { return box().Settings().step; }
    double value() const { return box().Value(); }

    // Decimals, range, step and value at once, and the text written from them.
    void setSettings(const calc::InputSettings& settings);
    void setDecimals(int decimals);
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    // Clamps to the range and shows the value.
    void setValue(double value);

    // The regional format for reading, writing and the separator keys from now on; the text shown
    // stays until it is next rewritten.
    void setNumberFormat(const calc::NumberFormat& format);
    // Writes the value with the box's decimals and reads it back.
    void rewriteText();
    // The text the form's View says the box shows, written without reading it again.
    void showText(const std::string& text);

    // Room for the widest value the box can take, in its decimals and format, beside its arrows:
    // a box in a layout is never narrower, as a cut figure is a wrong one.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

  signals:
    // Every change of the text: typing, pasting, stepping and rewriting.
    void textChanged(const QString& text);
    // After every event the box handed to the form, whether or not its text changed: the form's
    // View is new.
    void changed();

  protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // Shows the box's text of the View an event gave, and tells the window.
    void handed(const calc::View& view);
    calc::InputBox& box() { return form().Box(input_); }
    const calc::InputBox& box() const { return form().Box(input_); }
    // The bound form, or the box's own, made when first needed: a window's boxes are bound as
    // they are made, and a form of their own would be computed for nothing.
    calc::FormState& form() const;

    mutable std::unique_ptr<calc::FormState> own_;
    mutable calc::FormState* form_ = nullptr;
    calc::Input input_ = calc::Input::Frequency;
    bool written_ = false; // whether the text has been written from the value yet
    bool writing_ = false; // the text is the form's, already read
};
