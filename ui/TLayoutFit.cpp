// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLayoutFit.h"

#include <QAbstractSpinBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 4;              // design pixels between a text and the next control or an edge
constexpr int kGroupFrame = 2;       // a group box's frame beside its client area
constexpr int kGroupTitleBand = 18;  // the design height above a group box's client area
constexpr int kGroupTitleIndent = 8; // room a style may take on each side of a group box's title
constexpr int kEditMargin = 2;       // a line edit's inner margin on each side, plus one for the cursor
constexpr qreal kStep = 1.0 / 256;   // how finely the factor is searched
constexpr qreal kLargestFactor = 8;  // beyond this no screen shows the window anyway

// The widest of the texts, shaped as the widget draws them.
qreal Advance(const QWidget& widget, const QStringList& texts) {
    const QFontMetricsF metrics(widget.font());
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::ceil(widest);
}

qreal LineHeight(const QWidget& widget) {
    return QFontMetricsF(widget.font()).height();
}

// The right edge of the area the parent gives its children, in design pixels.
int ContentRight(const QWidget& parent, const QSize& designSize) {
    return qobject_cast<const QGroupBox*>(&parent) ? designSize.width() - kGroupFrame : designSize.width();
}

} // namespace

TLayoutFit::TLayoutFit(QWidget& window)
    : window_(window), designPosition_(window.pos()), designSize_(window.size()) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow() || !qobject_cast<QWidget*>(widget->parent())) continue;
        // Only the controls placed in the design; the inner parts of spin boxes follow their box.
        QWidget* parent = widget->parentWidget();
        if (parent != &window && !qobject_cast<QGroupBox*>(parent)) continue;
        placed_.push_back({widget, widget->geometry(), 0});
    }
    for (Placed& place : placed_) {
        const QWidget* parent = place.widget->parentWidget();
        const QSize parentSize = parent == &window ? designSize_ : parent->size();
        int right = ContentRight(*parent, parentSize);
        for (const Placed& other : placed_) {
            if (other.widget->parentWidget() != parent || other.widget == place.widget) continue;
            const bool sameRow =
                other.design.top() <= place.design.bottom() && other.design.bottom() >= place.design.top();
            if (sameRow && other.design.left() > place.design.left())
                right = std::min(right, other.design.left());
        }
        place.room = right - kGap - place.design.left();
    }
}

QRect TLayoutFit::Scaled(const QRect& design, qreal factor) const {
    // Edges are scaled, not sizes, so that neighbours stay apart by their scaled gap.
    const int left = qRound(design.left() * factor);
    const int top = qRound(design.top() * factor);
    const int right = qRound((design.left() + design.width()) * factor);
    const int bottom = qRound((design.top() + design.height()) * factor);
    return {left, top, right - left, bottom - top};
}

bool TLayoutFit::Fits(qreal factor, const Texts& texts) const {
    for (const Placed& place : placed_) {
        const QWidget& widget = *place.widget;
        const QRect rect = Scaled(place.design, factor);
        const int room = qRound((place.design.left() + place.room) * factor) - rect.left();
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            if (Advance(widget, texts.value(&widget, {label->text()})) > room ||
                std::ceil(LineHeight(widget)) > rect.height())
                return false;
        } else if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget)) {
            QStyleOptionSpinBox option;
            option.initFrom(box);
            option.rect = QRect(QPoint(), rect.size());
            option.frame = box->hasFrame();
            option.buttonSymbols = box->buttonSymbols();
            option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            const QRect edit =
                box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box);
            if (Advance(widget, texts.value(&widget)) + 2 * kEditMargin + 1 > edit.width() ||
                std::ceil(LineHeight(widget)) > edit.height())
                return false;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
            if (Advance(widget, {group->title()}) + 2 * kGroupTitleIndent > rect.width() ||
                std::ceil(LineHeight(widget)) > qRound(kGroupTitleBand * factor))
                return false;
        } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
            const QStyle* style = button->style();
            const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                     style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
            if (Advance(widget, {button->text()}) + margins > rect.width() ||
                std::ceil(LineHeight(widget)) + margins / 2 > rect.height())
                return false;
        }
    }
    return true;
}

qreal TLayoutFit::Factor(const Texts& texts) const {
    qreal factor = 1;
    while (factor < kLargestFactor && !Fits(factor, texts))
        factor += kStep;
    return factor;
}

void TLayoutFit::Apply(qreal factor) {
    for (const Placed& place : placed_) {
        QRect rect = Scaled(place.design, factor);
        // A caption wider than designed takes what it needs of its room.
        if (const auto* label = qobject_cast<const QLabel*>(place.widget)) {
            const int room = qRound((place.design.left() + place.room) * factor) - rect.left();
            const int needed = static_cast<int>(Advance(*label, {label->text()})) + 1;
            rect.setWidth(std::max(rect.width(), std::min(needed, room)));
        }
        place.widget->setGeometry(rect);
    }
    const QSize size = Scaled(QRect(QPoint(), designSize_), factor).size();
    window_.setFixedSize(size);

    window_.move(Scaled(QRect(designPosition_, QSize()), factor).topLeft());
    KeepOnScreen();
}

void TLayoutFit::KeepOnScreen() {
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // The frame is known once the window is shown; before that the window alone is kept inside.
    const QRect frame = window_.frameGeometry();
    const int x = std::clamp(frame.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft()) window_.move(x, y); // a window's position is its frame's
}
