// SPDX-License-Identifier: GPL-3.0-or-later
#include "TGroupBox.h"

#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // At a fractional ratio a copied area need not start on a whole pixel; there the style draws.
    // The first paint and every full one are the style's: no copy is made for them.
    if (ratio == std::floor(ratio) && contentsRect().contains(event->rect())) {
        if (copy_.isNull() || copy_.devicePixelRatio() != ratio || copiedTitle_ != title()) Copy(ratio);
        if (inside_.contains(event->rect())) {
            QPainter painter(this);
            for (const QRect& area : event->region())
                painter.drawPixmap(area, copy_,
                                   QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
            return;
        }
    }
    {
        QPainter painter(this);
        PaintBackground(painter, event->rect());
    }
    QGroupBox::paintEvent(event);
}

// Draws the group box as the style does, and finds where it paints evenly: inside the frame, clear
// of its lines, their shading and the title, where a copy matches the style's own drawing to the
// bit. The sides keep clear of the frame by a depth that holds for any style; above and below, the
// drawing itself shows how far the rows stay as even as its middle row.
void TGroupBox::Copy(qreal ratio) {
    constexpr int kClearOfFrame = 6; // deep enough for the frame's lines and the shading inside them
    copy_ = QPixmap(size() * ratio);
    copy_.setDevicePixelRatio(ratio);
    QPainter painter(&copy_);
    PaintBackground(painter, rect());
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    painter.end();
    copiedTitle_ = title();

    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    const QRect within =
        contentsRect() & frame.adjusted(kClearOfFrame, kClearOfFrame, -kClearOfFrame, -kClearOfFrame);
    inside_ = QRect();
    if (within.isEmpty()) return;
    const QImage drawn = copy_.toImage();
    const int left = qFloor(within.left() * ratio);
    const int right = qCeil((within.right() + 1) * ratio);
    const int middle = qFloor(within.center().y() * ratio);
    const auto even = [&](int y) {
        for (int row = qFloor(y * ratio); row < qCeil((y + 1) * ratio); ++row)
            for (int x = left; x < right; ++x)
                if (drawn.pixel(x, row) != drawn.pixel(x, middle)) return false;
        return true;
    };
    int top = within.center().y();
    int bottom = top;
    while (top > within.top() && even(top - 1))
        --top;
    while (bottom < within.bottom() && even(bottom + 1))
        ++bottom;
    inside_ = QRect(within.left(), top, within.width(), bottom - top + 1);
}

// What the window paints behind a group box that is not opaque: its background brush.
void TGroupBox::PaintBackground(QPainter& painter, const QRect& area) const {
    const QWidget* window = this->window();
    painter.setBrushOrigin(-mapTo(window, QPoint()));
    painter.fillRect(area, window->palette().brush(window->backgroundRole()));
}

void TGroupBox::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
    case QEvent::LayoutDirectionChange: copy_ = QPixmap(); break;
    default: break;
    }
    QGroupBox::changeEvent(event);
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
    copy_ = QPixmap();
    QGroupBox::resizeEvent(event);
}
