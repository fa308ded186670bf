// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/window_frame.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidgetList>

#include <optional>

class QScrollArea;
class QWidget;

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
    // The place is where the window opens; once open, it is fitted where it stands.
    void Place(QSize content, QPoint position);

    // A frame the window system reports that no window on `screen` can have (extents beyond the
    // screen, or negative read as unsigned) is no frame at all.
    static bool Believable(const QMargins& frame, const QRect& screen);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Arrangement { Whole, Scrolled, Centred };

    // Gives the window the size that its content, its frame and its screen call for, unless the
    // window system has given it another, and leaves alone what is already so. Where the window
    // opens, or takes another size, or `placeAgain` (its frame or its screen has changed), it is
    // moved into the screen's available area, no further than needed.
    void Fit(bool placeAgain = false);
    QMargins Frame() const;
    // The window with `frame` around it where the window system has it now: Qt learns that from
    // events, which a window manager's moves can leave behind.
    QRect Outer(const QMargins& frame) const;
    // The window with its frame stands inside its screen's available area. One that does not is
    // where the window manager moves it on from, or where the user has put it.
    bool Whole() const;
    // Made full screen or maximised by the window system.
    bool Given() const;
    QScrollArea* Scroller() const;
    void Arrange(Arrangement arrangement, QSize size, bool across = false, bool down = false);
    void MoveControls(QWidget& to, bool withPinned);

    QWidget& window_;
    QWidget& pinned_;
    QWidgetList controls_;
    QPoint pinnedAt_; // its place in the laid-out content
    QSize content_;
    std::optional<QPoint> opening_{QPoint()}; // where it opens, frame included; none once it has opened
    QMargins told_; // the frame the window manager told when asked or since, or a guess of it
    window_frame::Request frameRequest_; // sent as the window is made, answered by its first show
};
