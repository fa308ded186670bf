// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

class QWidget;

// The focus ring of the widgets that draw their own: a line around the widget in a colour of the
// palette that stands out from the window behind it by at least 3:1, as non-text contrast asks, in
// any colour scheme. The highlight colour marks focus as the style does for a focused line edit;
// where a scheme's highlight is too close to its window colour, the window's text colour, made to
// be read on it, takes its place.
namespace focus_ring {

// Draws the ring inside the edge of `widget`, or of `area` in it, `width` pixels wide; call it from
// its paint event.
void Paint(QWidget& widget);
void Paint(QWidget& widget, const QRectF& area, qreal width);

} // namespace focus_ring
