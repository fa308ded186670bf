// SPDX-License-Identifier: GPL-3.0-or-later
#include "TGroupBox.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const bool valid = !inside_.isNull() && inside_.devicePixelRatio() == ratio && insideTitle_ == title();
    if (valid && contentsRect().contains(event->rect())) {
        // A result inside changed: copy what lies behind it.
        QPainter painter(this);
        for (const QRect& area : event->region())
            painter.drawPixmap(area, inside_,
                               QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        return;
    }
    {
        // What the window paints behind a group box that is not opaque: its background brush.
        QPainter painter(this);
        const QWidget* window = this->window();
        painter.setBrushOrigin(-mapTo(window, QPoint()));
        painter.fillRect(event->rect(), window->palette().brush(window->backgroundRole()));
    }
    QGroupBox::paintEvent(event);
    if (!valid && contentsRect().isValid()) {
        // Inside the frame the style paints evenly, so a drawing of its own serves as the copy.
        inside_ = QPixmap(size() * ratio);
        inside_.setDevicePixelRatio(ratio);
        QPainter painter(&inside_);
        const QWidget* window = this->window();
        painter.setBrushOrigin(-mapTo(window, QPoint()));
        painter.fillRect(rect(), window->palette().brush(window->backgroundRole()));
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        insideTitle_ = title();
    }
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
