// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/window_frame.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidgetList>

#include <optional>

class QScreen;
class QScrollArea;
class QWidget;
class QWindow;

// Puts the window on its screen, frame included, and keeps it there. Where the window with its
// frame fits the screen's available area, it opens at its designed place, moved no further than
// needed to lie inside, and nothing scrolls. Where it cannot fit, it takes the largest size that
// does and its controls move into a scroll area that scrolls only in the direction that needs it;
// keyboard focus scrolls the focused control into view, clear of the edges. One control at the
// bottom (the Exit button) stays in sight below the scroll area. The user never resizes the window;
// a window manager or compositor that makes it full screen or maximises it is let have its way, and
// the controls then stand whole in the middle, until the window returns to its place. When the
// screen's available area changes, or the window goes to another screen, it is fitted again.
class TScreenFit : public QObject {
    Q_OBJECT

  public:
    // Takes the controls now placed directly on `window` as the ones to scroll, all but `pinned`,
    // the lowest of them, which stays in sight.
    TScreenFit(QWidget& window, QWidget& pinned);

    // The controls' size and the window's place, both as laid out; fits the window to its screen.
    void Place(QSize content, QPoint position);

    // A frame the window system reports that no window on `screen` can have (extents beyond the
    // screen, or negative read as unsigned) is no frame at all.
    static bool Believable(const QMargins& frame, const QRect& screen);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Arrangement { Whole, Scrolled, Centred };

    void Watch(QWindow& handle);
    void FollowScreen(QScreen* screen);
    // Back to the place it stood before it was given another size, and its size.
    void Restore();
    QPoint Position() const;
    QMargins Frame();
    void Apply(QPoint position);
    void Arrange(Arrangement arrangement, QSize size, bool across = false, bool down = false);
    void MoveControls(QWidget& to, bool withPinned);

    QWidget& window_;
    QWidget& pinned_;
    QWidgetList controls_;
    QPoint pinnedAt_; // its place in the laid-out content
    QSize content_;
    QPoint position_;
    window_frame::Request frameRequest_; // sent as the window is made, answered by its first show
    std::optional<QMargins> asked_; // the frame the window manager announced, before the first show or since
    QMargins used_;                 // the frame the window was last placed with
    bool reported_ = false;         // the window system has reported a frame
    bool shown_ = false;
    QSize size_;              // the one size the window takes
    bool given_ = false;      // made full screen or maximised by the window system
    bool restoring_ = false;  // given back by the window system, which has yet to restore its size
    QPoint placeBeforeGiven_; // where the window (inside its frame) stood before
    QTimer settled_;          // a place kept this long is the window's place
    QTimer restored_;         // by then the window manager has given the window back
    int corrections_ = 0;     // of a window manager that restored it elsewhere
    QScrollArea* scroller_ = nullptr;
    QScreen* screen_ = nullptr; // the screen whose changes it follows
};
