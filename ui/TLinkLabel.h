// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label that holds an address for the user to copy, never to open: a double click, Enter, Space
// or the Copy shortcut while it has the focus, "Copy address" in its context menu, or a screen
// reader's Press ask for the copy. It takes the focus by Tab and shows it with a focus ring. Its
// context menu offers the label's own actions after its own.
class TLinkLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TLinkLabel(QWidget* parent = nullptr);

  signals:
    void copyRequested();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
