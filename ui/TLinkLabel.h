// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QAction;

// A label that holds an address for the user to copy, never to open. It owns the one action that
// copies it: Enter, Space or the Copy shortcut while it has the focus, the first entry of its
// context menu and a screen reader's Press all trigger it; a double click is reported apart. It
// takes the focus by Tab and by a click and shows it with a focus ring. Its context menu offers the
// label's other actions after its own.
class TLinkLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    QAction* copyAction() const { return copy_; }

  signals:
    void doubleClicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void setTakesFocus(bool takes);

    QAction* copy_; // owned by the label
};
