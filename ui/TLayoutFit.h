// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// The window is designed in pixels at 96 dpi for a narrow 8-point font, but desktops use wider and
// larger fonts, and a cut figure is a wrong figure. Instead of shrinking the user's font, the design
// grows by two factors: every x-coordinate and width by the factor across, every y-coordinate and
// height by the factor down. There are two because text outgrows the design far more across than
// down: a long figure in a narrow column sets the factor across, while a line of a usual font still
// fits the design's rows. One factor for both would stretch every row by the widest figure and push
// the window off common screens. Each factor is the smallest, never below 1, at which every text
// fits in its direction: across, captions up to the next control on their row, each spin box's
// widest text beside its arrows, each result's widest reachable text inside its group box or the
// window; down, a line of text within each label, spin box field, button and group box title band.
class TLayoutFit {
  public:
    struct Factors {
        qreal across = 1;
        qreal down = 1;
    };

    // Records the design: the size of `content` and the geometry of every control on it or in one
    // of its group boxes, as built. Controls keep their places if they move to another parent of
    // the same size.
    explicit TLayoutFit(QWidget& content);

    // The texts a result label or spin box must show whole; any other label shows its own caption.
    // A result label takes the whole room to the next control or its parent's edge.
    using Texts = QHash<const QWidget*, QStringList>;

    // Finds both factors for the controls' current font and style and places every control there.
    Factors Fit(const Texts& texts);

    // Places every control at the design scaled by `factors`, captions taking what they need of
    // their room, results all of it, as measured by the last fit.
    void Place(Factors factors);

    // The factors of the last fit, the design's size and a point of it scaled by them.
    Factors Current() const { return factors_; }
    QSize Size() const;
    QPoint Scaled(QPoint design) const;

    // A rectangle of the design at the factors. Edges are scaled, not sizes, so that neighbours stay
    // apart by their scaled gap.
    static QRect Scaled(const QRect& design, Factors factors);

  private:
    struct Placed {
        QWidget* widget;
        QRect design;
        int room; // design width up to the next control on the row or the parent's edge
    };

    struct Need {
        int width;  // of the widest text with what the control keeps around it
        int height; // of a line of text with what the control keeps around it
    };

    std::vector<Need> Measure(const Texts& texts) const;
    QSize Room(std::size_t index, Factors factors) const;

    QSize designSize_;
    std::vector<Placed> placed_;
    std::vector<Need> needs_; // of each placed control, at the last fit
    QSet<const QWidget*> results_;
    Factors factors_;
};
