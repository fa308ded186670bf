// SPDX-License-Identifier: GPL-3.0-or-later
#include "TGroupBox.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>

#include <cmath>

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // At a fractional ratio a copied area need not start on a whole pixel; there the style draws.
    if (ratio == std::floor(ratio) && contentsRect().contains(event->rect())) {
        // A result inside changed: copy what lies behind it, drawn once on the first such repaint.
        if (inside_.isNull() || inside_.devicePixelRatio() != ratio || insideTitle_ != title()) {
            inside_ = QPixmap(size() * ratio);
            inside_.setDevicePixelRatio(ratio);
            QPainter painter(&inside_);
            PaintBackground(painter, rect());
            QStyleOptionGroupBox option;
            initStyleOption(&option);
            style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
            insideTitle_ = title();
        }
        QPainter painter(this);
        for (const QRect& area : event->region())
            painter.drawPixmap(area, inside_,
                               QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        return;
    }
    {
        QPainter painter(this);
        PaintBackground(painter, event->rect());
    }
    QGroupBox::paintEvent(event);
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
    case QEvent::LayoutDirectionChange: inside_ = QPixmap(); break;
    default: break;
    }
    QGroupBox::changeEvent(event);
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
    inside_ = QPixmap();
    QGroupBox::resizeEvent(event);
}
