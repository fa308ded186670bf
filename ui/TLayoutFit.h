// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// The window is designed in pixels at 96 dpi for a narrow 8-point font, but desktops use wider and
// larger fonts, and a cut figure is a wrong figure. Instead of shrinking the user's font, the whole
// design is scaled by one factor: the smallest, never below 1, at which every text fits its place.
// Captions fit up to the next control on their row, each spin box's widest text fits beside its
// arrows, and each result's widest reachable text fits inside its group box or the window.
class TLayoutFit {
  public:
    // Records the design: the geometry of the window and of every widget in it, as built.
    explicit TLayoutFit(QWidget& window);

    // The texts a result label or spin box must show whole; any other label shows its own caption.
    // A result label takes the whole room to the next control or its parent's edge.
    using Texts = QHash<const QWidget*, QStringList>;

    // Finds the factor for the window's current font and style, places the window and every widget
    // at the design scaled by it, with captions taking what they need of their room, and keeps the
    // window on its screen. Returns the factor.
    qreal Fit(const Texts& texts);

    // Moves the window, frame included, inside the available area of its screen where it fits.
    void KeepOnScreen();

  private:
    struct Placed {
        QWidget* widget;
        QRect design;
        int room; // design width up to the next control on the row or the parent's edge
    };

    struct Need {
        const QWidget* widget;
        int width;       // of the text with what the control keeps around it
        int height;      // of a line of text
        QString caption; // while the width is only estimated: the caption to shape
        int around;      // what the control keeps around its caption
    };

    class TAdvances;
    std::vector<Need> Measure(const Texts& texts, TAdvances& advances) const;
    QSize Room(std::size_t index, qreal factor) const;
    bool Fits(qreal factor, const std::vector<Need>& needs) const;
    qreal Search(const std::vector<Need>& needs) const;
    QRect Scaled(const QRect& design, qreal factor) const;

    QWidget& window_;
    QPoint designPosition_;
    QSize designSize_;
    std::vector<Placed> placed_;
};
