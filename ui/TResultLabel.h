// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label that shows one computed result: selectable with the mouse so that a figure can be copied, and read
// by screen readers as its name (what it is) and text (the figure).
class TResultLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TResultLabel(QWidget* parent = nullptr);

    // The result and its hover hint; an empty hint removes it.
    void setResult(const QString& text, const QString& hint = {});

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void setSelectable(bool selectable);
};
