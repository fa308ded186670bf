// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Speaks a short message through the screen reader without moving the focus. Qt 6.4 has no call for
// that, but Orca presents a notification the moment it appears; so the message becomes the name of a
// notification that appears anew for each message. It has no size, so nobody sees it, and reading
// the window line by line passes it by.
class TAnnouncer : public QWidget {
    Q_OBJECT

  public:
    explicit TAnnouncer(QWidget* parent);

    // Nothing is announced while the program is off the accessibility bus; on it, a message costs
    // little unless a screen reader listens for it.
    void Announce(const QString& message);
};
