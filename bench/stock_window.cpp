// SPDX-License-Identifier: GPL-3.0-or-later
#include "stock_window.h"

#include "calc/form.h"
#include "ui/form_texts.h"
#include "ui/TLayoutFit.h"
#include "ui_stock_frmMain.h"

TStockWindow::TStockWindow(qreal across, qreal down, const QStringList& resultLabels)
    : ui_(std::make_unique<Ui::TStockMain>()) {
    ui_->setupUi(this);
    form_texts::Show(*this);
    const TLayoutFit::Factors factors{across, down};
    for (QWidget* widget : findChildren<QWidget*>())
        if (widget->parentWidget() == this || qobject_cast<QGroupBox*>(widget->parentWidget()))
            widget->setGeometry(TLayoutFit::Scaled(widget->geometry(), factors));
    setFixedSize(TLayoutFit::Scaled(rect(), factors).size());
    boxes_ = {ui_->fseFrq, ui_->fseFrq1, ui_->fseFrq2, ui_->fseFrq3, ui_->fseFrq4};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const calc::InputSettings& settings = calc::kInputFields[i].settings;
        boxes_[i]->setDecimals(settings.decimals);
        boxes_[i]->setRange(settings.minimum, settings.maximum);
        boxes_[i]->setValue(settings.initial);
    }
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
