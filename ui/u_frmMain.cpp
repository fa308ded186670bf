// SPDX-License-Identifier: GPL-3.0-or-later
#include "u_frmMain.h"

#include "calc/decimal_symbol.h"
#include "calc/dipole.h"
#include "calc/format.h"
#include "ui/accessibility.h"
#include "ui/TAnnouncer.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TLayoutFit.h"
#include "ui/TLinkLabel.h"
#include "ui/TResultLabel.h"
#include "ui/TScreenFit.h"
#include "ui_u_frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace {

// The window's place on the screen as designed; a form's place is not part of what uic sets up.
constexpr QPoint kDesignedPlace(54, 194);
// How long typing pauses before a screen reader hears the new figures, and how long after the box
// is left: the reader first takes in the events of the last keystrokes, and drops what it meets
// while it has many waiting.
constexpr auto kTypingPause = std::chrono::milliseconds(1000);
constexpr auto kAfterLeaving = std::chrono::milliseconds(500);

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TfrmMain::TfrmMain(TRegionalSource regional, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TfrmMain>()), regional_(std::move(regional)) {
    accessibility::Install();
    setObjectName(QStringLiteral("frmMain"));
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    layout_ = std::make_unique<TLayoutFit>(*this);
    screenFit_ = new TScreenFit(*this);
    announcer_ = new TAnnouncer(this);

    ReadRegionalSettings();
    for (TFloatSpinBox* box : Boxes())
        box->rewriteText();
    FitLayout();

    connect(ui_->fseFrq, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrqChange);
    connect(ui_->fseFrq1, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq1Change);
    connect(ui_->fseFrq2, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq2Change);
    connect(ui_->fseFrq3, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq3Change);
    connect(ui_->fseFrq4, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq4Change);
    connect(ui_->Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    connect(ui_->Label42, &TLinkLabel::copyRequested, this, &TfrmMain::Label42DblClick);

    // The whole calculation for a logbook: a shortcut anywhere in the window, and the context menu
    // of the window, its captions, results, group boxes and the link.
    auto* copyAll = new QAction(tr("Copy all results"), this);
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyAll->setShortcutContext(Qt::WindowShortcut);
    connect(copyAll, &QAction::triggered, this, &TfrmMain::CopyAllResults);
    addAction(copyAll);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const calc::ResultRow& row : calc::kResultRows)
        ResultLabel(row.result)->addAction(copyAll);
    ui_->Label42->addAction(copyAll);

    // A screen reader hears the figures a builder cuts by once typing pauses or the box is left,
    // not at every keystroke.
    summaryPause_.setSingleShot(true);
    connect(&summaryPause_, &QTimer::timeout, this, &TfrmMain::AnnounceSummary);
    for (TFloatSpinBox* box : Boxes()) {
        connect(box, &TFloatSpinBox::textChanged, this, [this] { summaryPause_.start(kTypingPause); });
        connect(box, &TFloatSpinBox::editingFinished, this, [this] { summaryPause_.start(kAfterLeaving); });
    }
    ui_->Label42->setAccessibleDescription(ui_->Label42->text() + QLatin1Char(' ') +
                                           tr("Enter or a double click copies the address."));

    ui_->Button1->setFocus();
    // Show where the keyboard focus is at all times: Qt draws the focus only after a Tab, and
    // hides it again whenever the window is activated.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this || testAttribute(Qt::WA_KeyboardFocusChange)) return;
        setAttribute(Qt::WA_KeyboardFocusChange);
        now->update();
    });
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
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::LocaleChange:
        ReadRegionalSettings();
        FitLayout();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (screenFit_) FitLayout();
        break;
    default: break;
    }
}

void TfrmMain::FormShow() {
    Recalculate();
    spokenSummary_ = Summary();
}

void TfrmMain::Button1Click() {
    QCoreApplication::quit();
}

void TfrmMain::Label42DblClick() {
    QGuiApplication::clipboard()->setText(ui_->Label42->text());
    announcer_->Announce(tr("Address copied"));
}

// The caption the window shows for a box, a result or the link: the label it is the buddy of.
QString TfrmMain::Caption(const QWidget* control) const {
    for (const QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == control) return label->text();
    return {};
}

// The whole calculation as plain text, one item a line: the inputs as their boxes show them, then
// every result as its label shows it, under the title of its group box, then the address. Taken
// from the window itself, so that it always says what the window says.
QString TfrmMain::AllResults() const {
    QString block;
    const auto line = [&block](const QStringList& parts) {
        block += parts.join(QLatin1Char(' ')).trimmed() + u'\n';
    };
    const std::pair<const TFloatSpinBox*, const QLabel*> inputs[] = {{ui_->fseFrq, ui_->Label2},
                                                                     {ui_->fseFrq1, ui_->Label6},
                                                                     {ui_->fseFrq2, ui_->Label8},
                                                                     {ui_->fseFrq3, nullptr},
                                                                     {ui_->fseFrq4, nullptr}};
    for (const auto& [box, unit] : inputs)
        line({Caption(box), box->text(), unit ? unit->text() : QString()});
    const QWidget* group = nullptr;
    for (const calc::ResultRow& row : calc::kResultRows) {
        const TResultLabel* label = ResultLabel(row.result);
        if (label->parentWidget() != group && qobject_cast<const QGroupBox*>(label->parentWidget())) {
            group = label->parentWidget();
            line({static_cast<const QGroupBox*>(group)->title()});
        }
        const QString hint = label->toolTip();
        line({Caption(label), label->text(), hint.isEmpty() ? QString() : u'(' + hint + u')'});
    }
    line({Caption(ui_->Label42), ui_->Label42->text()});
    return block;
}

void TfrmMain::CopyAllResults() {
    QGuiApplication::clipboard()->setText(AllResults());
    announcer_->Announce(tr("Results copied"));
}

// The figures a builder cuts by, as a sentence to be heard: the half wavelength and the two
// section lengths by the K2ATY formula, each as its label shows it, the unit spoken apart.
QString TfrmMain::Summary() const {
    const auto figure = [this](calc::Result result) {
        const QString text = ResultLabel(result)->text();
        const auto row = std::ranges::find(calc::kResultRows, result, &calc::ResultRow::result);
        const QLatin1StringView unit(row->unit.data(), static_cast<qsizetype>(row->unit.size()));
        return text.endsWith(unit) ? text.chopped(unit.size()) + u' ' + unit : text;
    };
    return tr("Half wavelength %1; upper section %2; lower section %3")
        .arg(figure(calc::Result::HalfWL), figure(calc::Result::LenUpper), figure(calc::Result::LenLower));
}

void TfrmMain::AnnounceSummary() {
    const QString summary = Summary();
    if (summary == spokenSummary_) return;
    spokenSummary_ = summary;
    announcer_->Announce(summary);
}

// The widest texts each box and result can show decide how far the design must grow.
void TfrmMain::FitLayout() {
    TLayoutFit::Texts texts;
    for (const TFloatSpinBox* box : Boxes())
        texts[box] = {Latin1(calc::FormatFixed(box->minimum(), box->decimals(), separator_)),
                      Latin1(calc::FormatFixed(box->maximum(), box->decimals(), separator_))};
    // The results are widest at one corner of the inputs or the other.
    const auto corner = [this](auto bound) {
        return calc::Calculate({.f = bound(ui_->fseFrq),
                                .Du = bound(ui_->fseFrq1),
                                .Dl = bound(ui_->fseFrq2),
                                .Iu = ui_->fseFrq3->maximum(),
                                .Il = ui_->fseFrq4->maximum()});
    };
    const calc::Quantities low = corner([](const TFloatSpinBox* box) { return box->minimum(); });
    const calc::Quantities high = corner([](const TFloatSpinBox* box) { return box->maximum(); });
    for (const calc::ResultRow& row : calc::kResultRows)
        texts[ResultLabel(row.result)] = {Latin1(calc::FormatResult(row, low, separator_).text),
                                          Latin1(calc::FormatResult(row, high, separator_).text)};
    layout_->Fit(texts);
    screenFit_->Place(layout_->Size(), layout_->Scaled(kDesignedPlace));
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
