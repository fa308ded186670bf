// SPDX-License-Identifier: GPL-3.0-or-later
#include "u_frmMain.h"

#include "calc/decimal_symbol.h"
#include "calc/dipole.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TResultLabel.h"
#include "ui_u_frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Width a caption may take: up to the next control on its row, or to its parent's right edge.
int Room(const QLabel* caption) {
    constexpr int gap = 4;
    const QRect place = caption->geometry();
    int right = caption->parentWidget()->width() - gap;
    for (const QObject* object : caption->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (sibling && sibling != caption && sibling->x() > place.x() && sibling->y() < place.bottom() &&
            sibling->geometry().bottom() > place.y())
            right = std::min(right, sibling->x());
    }
    return right - gap - place.x();
}

// Caption widths from their characters' advances, each looked up once: shaping every caption would
// cost more than the rest of building the window. Kerning only narrows Latin text, and the pixel
// added covers rounding.
class TCaptionMeter {
  public:
    explicit TCaptionMeter(const QFont& font) : metrics_(font) { advances_.fill(-1); }

    qreal width(const QString& text) {
        qreal width = 1;
        for (const QChar c : text) {
            if (c.unicode() >= advances_.size()) {
                width += metrics_.horizontalAdvance(c);
                continue;
            }
            qreal& advance = advances_[c.unicode()];
            if (advance < 0) advance = metrics_.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

  private:
    QFontMetricsF metrics_;
    std::array<qreal, 128> advances_;
};

} // namespace

TfrmMain::TfrmMain(TRegionalSource regional, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TfrmMain>()), regional_(std::move(regional)) {
    setObjectName(QStringLiteral("frmMain"));
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    move(54, 194);
    FitFontToCaptions();

    ReadRegionalSettings();
    for (TFloatSpinBox* box : Boxes())
        box->rewriteText();

    connect(ui_->fseFrq, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrqChange);
    connect(ui_->fseFrq1, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq1Change);
    connect(ui_->fseFrq2, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq2Change);
    connect(ui_->fseFrq3, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq3Change);
    connect(ui_->fseFrq4, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq4Change);
    connect(ui_->Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    ui_->Label42->installEventFilter(this);

    ui_->Button1->setFocus();
}

// The box with the focus rewrites its text when the window takes the focus away on destruction;
// by then this class is gone, so nothing may reach its handlers.
TfrmMain::~TfrmMain() {
    for (TFloatSpinBox* box : Boxes())
        disconnect(box, nullptr, this, nullptr);
}

std::array<TFloatSpinBox*, 5> TfrmMain::Boxes() const {
    return {ui_->fseFrq, ui_->fseFrq1, ui_->fseFrq2, ui_->fseFrq3, ui_->fseFrq4};
}

// The one place where results meet their labels; the switch covers every result, which the
// compiler checks.
TResultLabel* TfrmMain::ResultLabel(calc::Result result) const {
    switch (result) {
    case calc::Result::ChokeBand: return ui_->Label40;
    case calc::Result::HalfWL: return ui_->lblHalfWL;
    case calc::Result::QuartWL: return ui_->lblQuartWL;
    case calc::Result::LDUpper: return ui_->Label14;
    case calc::Result::KUpper: return ui_->Label15;
    case calc::Result::LenUpper: return ui_->Label16;
    case calc::Result::RatioUpper: return ui_->Label37;
    case calc::Result::LDLower: return ui_->Label21;
    case calc::Result::KLower: return ui_->Label22;
    case calc::Result::LenLower: return ui_->Label23;
    case calc::Result::RatioLower: return ui_->Label38;
    case calc::Result::LA1ICUpper: return ui_->Label17;
    case calc::Result::LA1ICLower: return ui_->Label25;
    case calc::Result::VK1NAMUpper: return ui_->Label27;
    case calc::Result::VK1NAMLower: return ui_->Label29;
    }
    Q_UNREACHABLE();
    return nullptr;
}

void TfrmMain::Recalculate() {
    const calc::Quantities quantities = calc::Calculate({
        .f = ui_->fseFrq->value(),
        .Du = ui_->fseFrq1->value(),
        .Dl = ui_->fseFrq2->value(),
        .Iu = ui_->fseFrq3->value(),
        .Il = ui_->fseFrq4->value(),
    });
    for (const calc::ResultRow& row : calc::kResultRows) {
        const calc::ResultText text = calc::FormatResult(row, quantities, separator_);
        ResultLabel(row.result)->setResult(Latin1(text.text), Latin1(text.hint));
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) ReadRegionalSettings();
    QWidget::changeEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Label42 && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label42DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::FormShow() {
    Recalculate();
}
void TfrmMain::fseFrqChange() {
    Recalculate();
}
void TfrmMain::fseFrq1Change() {
    Recalculate();
}
void TfrmMain::fseFrq2Change() {
    Recalculate();
}
void TfrmMain::fseFrq3Change() {
    Recalculate();
}
void TfrmMain::fseFrq4Change() {
    Recalculate();
}

void TfrmMain::Button1Click() {
    QCoreApplication::quit();
}

void TfrmMain::Label42DblClick() {
    QGuiApplication::clipboard()->setText(ui_->Label42->text());
}

// The layout is in fixed pixels at 96 dpi, made for a narrow font; a wider one would cut captions, so
// the window's font shrinks until every caption fits its room, which each caption then takes whole.
// Measuring is the costly part of starting, so each font size is measured once.
void TfrmMain::FitFontToCaptions() {
    QList<std::pair<QLabel*, int>> captions;
    for (QLabel* label : findChildren<QLabel*>())
        if (!qobject_cast<TResultLabel*>(label)) captions.append({label, Room(label)});

    QFont fitted = font();
    for (int attempt = 0; attempt < 8 && fitted.pointSizeF() > 6; ++attempt) {
        TCaptionMeter meter(fitted);
        qreal overflow = 1;
        for (const auto& [label, room] : captions)
            overflow = std::max(overflow, meter.width(label->text()) / room);
        if (overflow <= 1) break;
        fitted.setPointSizeF(std::floor(fitted.pointSizeF() / overflow * 4) / 4);
    }
    if (fitted != font()) setFont(fitted);
    for (const auto& [label, room] : captions)
        label->resize(room, label->height());
}

// Texts already shown keep their separator until they are next written.
void TfrmMain::ReadRegionalSettings() {
    const TRegionalFormat format = regional_();
    separator_ = calc::ReduceDecimalSymbol(format.decimalSymbol.toStdU32String());
    const calc::NumberFormat numbers{.decimal = separator_,
                                     .decimalSymbol = format.decimalSymbol.toStdU16String(),
                                     .group = format.groupSeparator.toStdU16String()};
    for (TFloatSpinBox* box : Boxes())
        box->setNumberFormat(numbers);
}
