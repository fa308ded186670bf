// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_ring.h"

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace focus_ring {
namespace {

constexpr double kLeastContrast = 3.0;

// Relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrast(const QColor& one, const QColor& other) {
    const double first = Luminance(one);
    const double second = Luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Colour(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    const QColor highlight = palette.color(QPalette::Highlight);
    return Contrast(highlight, background) >= kLeastContrast ? highlight
                                                             : palette.color(QPalette::WindowText);
}

} // namespace

void Paint(QWidget& widget) {
    Paint(widget, QRectF(widget.rect()), 1);
}

void Paint(QWidget& widget, const QRectF& area, qreal width) {
    QPainter painter(&widget);
    painter.setPen(QPen(Colour(widget.palette()), width));
    painter.setBrush(Qt::NoBrush);
    const qreal inside = width / 2;
    painter.drawRect(area.adjusted(inside, inside, -inside, -inside));
}

} // namespace focus_ring
