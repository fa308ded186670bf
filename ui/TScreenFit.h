// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QWidgetList>

#include <optional>

class QScrollArea;
class QWidget;
class QWindow;

// Puts the window on its screen, frame included. Where the window with its frame fits the screen's
// available area, it opens at its designed place, moved no further than needed to lie inside, and
// nothing scrolls. Where it cannot fit, it takes the largest size that does and its controls move
// into a scroll area that scrolls only in the direction that needs it; keyboard focus scrolls the
// focused control into view. One control at the bottom (the Exit button) stays in sight below the
// scroll area, at its distance from the window's bottom. The user never resizes the window. Compositors that
// place windows themselves (Wayland) are left to do so, and one that maximises the window is let have its
// way.
class TScreenFit : public QObject {
    Q_OBJECT

  public:
    // Takes the controls now placed directly on `window` as the ones to scroll, all but `pinned`,
    // the lowest of them, which stays in sight.
    TScreenFit(QWidget& window, QWidget& pinned);

    // The controls' size and the window's place, both as laid out; fits the window to its screen.
    void Place(QSize content, QPoint position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LetCompositorMaximise(QWindow& handle);
    QMargins Frame() const;
    void Apply(QPoint position);
    void Scroll(bool across, bool down, QSize size);
    void MoveControls(QWidget& to);

    QWidget& window_;
    QWidget& pinned_;
    QWidgetList controls_;
    QPoint pinnedAt_; // its place in the laid-out content
    QSize content_;
    QPoint position_;
    std::optional<QMargins> asked_; // the frame the window manager announced before the first show
    QMargins used_;                 // the frame the window was last placed with
    bool shown_ = false;
    QSize size_;             // the one size the window takes
    bool restoring_ = false; // maximised by the compositor and asked to restore
    QScrollArea* scroller_ = nullptr;
};
