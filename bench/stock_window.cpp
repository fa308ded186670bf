// SPDX-License-Identifier: GPL-3.0-or-later
#include "stock_window.h"

#include "ui_stock_frmMain.h"

#include <cmath>

TStockWindow::TStockWindow(qreal across, qreal down, const QStringList& resultLabels)
    : ui_(std::make_unique<Ui::TStockMain>()) {
    ui_->setupUi(this);
    const auto scaled = [across, down](const QRect& design) {
        const int left = qRound(design.left() * across);
        const int top = qRound(design.top() * down);
        return QRect(left, top, qRound((design.left() + design.width()) * across) - left,
                     qRound((design.top() + design.height()) * down) - top);
    };
    for (QWidget* widget : findChildren<QWidget*>())
        if (widget->parentWidget() == this || qobject_cast<QGroupBox*>(widget->parentWidget()))
            widget->setGeometry(scaled(widget->geometry()));
    setFixedSize(scaled(rect()).size());
    boxes_ = {ui_->fseFrq, ui_->fseFrq1, ui_->fseFrq2, ui_->fseFrq3, ui_->fseFrq4};
    for (std::size_t i = 0; i < results_.size(); ++i)
        results_[i] = findChild<QLabel*>(resultLabels.value(static_cast<qsizetype>(i)));
    connect(ui_->fseFrq, &QDoubleSpinBox::valueChanged, this, &TStockWindow::Recalculate);
    Recalculate();
}

TStockWindow::~TStockWindow() = default;

QDoubleSpinBox* TStockWindow::frequency() const {
    return ui_->fseFrq;
}

void TStockWindow::Recalculate() {
    const calc::ResultTexts texts = calc::FormatResults(calc::Calculate({.f = boxes_[0]->value(),
                                                                         .Du = boxes_[1]->value(),
                                                                         .Dl = boxes_[2]->value(),
                                                                         .Iu = boxes_[3]->value(),
                                                                         .Il = boxes_[4]->value()}),
                                                        '.');
    for (std::size_t i = 0; i < results_.size(); ++i)
        if (results_[i]) results_[i]->setText(QString::fromLatin1(texts[i].text));
}
