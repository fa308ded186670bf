// SPDX-License-Identifier: GPL-3.0-or-later
#include "u_frmMain.h"

#include "calc/form.h"
#include "calc/language.h"
#include "calc/sheet.h"
#include "ui/form_texts.h"
#include "ui/sheet_loader.h"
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
#include <QPushButton>

#include <algorithm>
#include <string_view>

using form_texts::Control;
using form_texts::Text;
using form_texts::Translated;
using form_texts::Units;

namespace {

// The window's place on the screen as designed; a form's place is not part of what uic sets up.
constexpr QPoint kDesignedPlace(54, 194);

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << Text(text);
    return list;
}

} // namespace

TfrmMain::TfrmMain(TRegionalSource regional, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TfrmMain>()), regional_(std::move(regional)) {
    setObjectName(QStringLiteral("frmMain"));
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        boxes_[i] = Control<TFloatSpinBox>(*this, calc::kInputFields[i].box);
        boxes_[i]->bind(form_, calc::kInputFields[i].input);
        notes_[i] = Control<QLabel>(*this, calc::kInputFields[i].noteLabel);
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        results_[i] = Control<TResultLabel>(*this, calc::kResultRows[i].label);
    ReadRegionalSettings();
    ShowTheForm();
    layout_ = std::make_unique<TLayoutFit>(*this);
    screenFit_ = new TScreenFit(*this, *ui_->Button1);
    announcer_ = new TAnnouncer(this);
    FitLayout();

    connect(ui_->fseFrq, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrqChange);
    connect(ui_->fseFrq1, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq1Change);
    connect(ui_->fseFrq2, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq2Change);
    connect(ui_->fseFrq3, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq3Change);
    connect(ui_->fseFrq4, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq4Change);
    connect(ui_->Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    connect(ui_->Label42, &TLinkLabel::doubleClicked, this, &TfrmMain::Label42DblClick);
    connect(ui_->Label42->copyAction(), &QAction::triggered, this, &TfrmMain::CopyAddress);

    // The whole calculation for a logbook: a shortcut anywhere in the window, and the context menu
    // of the window, its captions, results, group boxes and the link.
    auto* copyAll = new QAction(Translated(calc::kCopyAllResults), this);
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyAll->setShortcutContext(Qt::WindowShortcut);
    connect(copyAll, &QAction::triggered, this, &TfrmMain::CopyAllResults);
    addAction(copyAll);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (TResultLabel* result : results_)
        result->addAction(copyAll);
    ui_->Label42->addAction(copyAll);

    // The figures heard again on demand, for a summary cut off by the next key: a shortcut, the
    // window's context menu and its actions for a screen reader.
    auto* say = new QAction(Translated(calc::kSayFigures), this);
    say->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    say->setShortcutContext(Qt::WindowShortcut);
    connect(say, &QAction::triggered, this, &TfrmMain::SayFigures);
    addAction(say);

    // The cutting sheet in a window of its own, which follows the figures as they change.
    auto* sheet = new QAction(Translated(calc::kCuttingSheet), this);
    sheet->setObjectName(QStringLiteral("actionCuttingSheet"));
    sheet->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    sheet->setShortcutContext(Qt::WindowShortcut);
    connect(sheet, &QAction::triggered, this, &TfrmMain::ShowSheet);
    addAction(sheet);
    for (TResultLabel* result : results_)
        result->addAction(sheet);
    ui_->Label42->addAction(sheet);

    // The results are one stop of the keyboard's path, after the link: arrows move among them.
    stop_ = results_.front();
    for (TResultLabel* result : results_)
        connect(result, &TResultLabel::moveRequested, this, [this, result](calc::Move move) {
            const auto from =
                static_cast<calc::Result>(std::ranges::find(results_, result) - results_.begin());
            ResultLabel(calc::MoveFrom(from, move))->setFocus(Qt::OtherFocusReason);
        });

    // A screen reader hears the figures a builder cuts by once typing pauses or the box is left,
    // not at every keystroke.
    summaryPause_.setSingleShot(true);
    connect(&summaryPause_, &QTimer::timeout, this, &TfrmMain::AnnounceSummary);
    for (TFloatSpinBox* box : boxes_) {
        connect(box, &TFloatSpinBox::textChanged, this, [this] {
            summaryPause_.start(calc::FormState::PauseOf(calc::FormState::Pause::AfterTyping));
        });
        connect(box, &TFloatSpinBox::editingFinished, this, [this] {
            summaryPause_.start(calc::FormState::PauseOf(calc::FormState::Pause::AfterLeaving));
        });
    }

    ui_->Button1->setFocus();
    // Show where the keyboard focus is at all times: Qt draws the focus only after a Tab, and
    // hides it again whenever the window is activated.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        // A result clicked or moved to is where Tab comes back to.
        if (const auto result = std::ranges::find(results_, now); result != results_.end()) stop_ = *result;
        if (testAttribute(Qt::WA_KeyboardFocusChange)) return;
        setAttribute(Qt::WA_KeyboardFocusChange);
        now->update();
    });
}

// The box with the focus rewrites its text when the window takes the focus away on destruction;
// by then this class and its form are gone, so nothing may reach its handlers or its form.
TfrmMain::~TfrmMain() {
    for (TFloatSpinBox* box : boxes_) {
        disconnect(box, nullptr, this, nullptr);
        box->unbind();
    }
}

// Every text, setting and name of the form's description.
void TfrmMain::ShowTheForm() {
    form_texts::Show(*this);
    // A screen reader says a caption in words, without the colons the window shows.
    const auto spoken = [this](std::string_view label, std::string_view caption) {
        Control<QLabel>(*this, label)->setAccessibleName(Text(calc::Meaning(calc::Tr(caption))));
    };
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        const calc::InputField& field = calc::kInputFields[i];
        TFloatSpinBox* box = boxes_[i];
        box->setSettings(field.settings);
        spoken(field.captionLabel, field.caption);
        box->setAccessibleName(Text(calc::Meaning(calc::Tr(field.caption))));
        if (!field.spokenUnit.empty()) box->setAccessibleDescription(Translated(field.spokenUnit));
        if (!field.hint.empty()) box->setToolTip(Translated(field.hint)); // a screen reader's description too
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const calc::ResultRow& row = calc::kResultRows[i];
        spoken(row.captionLabel, row.caption);
        results_[i]->setAccessibleName(Translated(row.name));
    }
    for (const calc::GroupField& field : calc::kGroupFields)
        Control<QWidget>(*this, field.box)->setAccessibleName(Translated(field.meaning));
    spoken(calc::kLinkCaptionLabel, calc::kLinkCaption);
    // The link is known by its address, on the focus as where its caption labels it.
    TLinkLabel* link = ui_->Label42;
    link->setAccessibleName(Text(calc::kCoilCalculator));
    link->setToolTip(Translated(calc::kLinkHint));
    link->setAccessibleDescription(Translated(calc::kLinkHelp));
    link->copyAction()->setText(Translated(calc::kCopyAddress));
}

TResultLabel* TfrmMain::ResultLabel(calc::Result result) const {
    return results_[static_cast<std::size_t>(result)];
}

void TfrmMain::Recalculate() {
    const calc::ResultTexts& texts = form_.Recalculate();
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        results_[i]->setResult(Text(texts[i].text), Text(texts[i].hint),
                               Text(calc::ResultDescription(calc::kResultRows[i], texts[i])),
                               Text(texts[i].spoken));
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        const QString note = Text(form_.Note(calc::kInputFields[i].input));
        if (note != notes_[i]->text()) notes_[i]->setText(note);
    }
    if (sheet_ && sheet_->isVisible()) sheet_->Refresh();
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
    form_.SummaryHeard();
}

void TfrmMain::Button1Click() {
    QCoreApplication::quit();
}

void TfrmMain::Label42DblClick() {
    ui_->Label42->copyAction()->trigger();
}

void TfrmMain::CopyAddress() {
    QGuiApplication::clipboard()->setText(ui_->Label42->text());
    announcer_->Announce(Translated(calc::kAddressCopied));
}

void TfrmMain::CopyAllResults() {
    QGuiApplication::clipboard()->setText(Text(form_.AllResults()));
    announcer_->Announce(Translated(calc::kResultsCopied));
}

// Tab runs Exit, the five boxes, the link, the results as one stop, and round to Exit; the link and
// the results take the focus from the window, not by a focus policy of their own, which would cost
// a document's layout at start and at every keystroke.
bool TfrmMain::focusNextPrevChild(bool next) {
    QWidget* focus = focusWidget();
    const bool onResult = std::ranges::find(results_, focus) != results_.end();
    QWidget* to = nullptr;
    if (next && focus == boxes_.back())
        to = ui_->Label42;
    else if (next && focus == ui_->Label42)
        to = stop_;
    else if (next && onResult)
        to = ui_->Button1;
    else if (!next && onResult)
        to = ui_->Label42;
    else if (!next && focus == ui_->Button1)
        to = stop_;
    if (!to) return QWidget::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TfrmMain::SayFigures() {
    summaryPause_.stop();
    announcer_->Announce(Text(form_.SayFigures()));
}

void TfrmMain::ShowSheet() {
    if (!sheet_)
        sheet_ = sheet_loader::Open(
            [this] {
                return TSheetCore::Content{form_.Values(), form_.Texts(), form_.Results()};
            },
            this);
    if (!sheet_) return;
    sheet_->Refresh();
    sheet_->show();
    sheet_->raise();
    sheet_->activateWindow();
}

void TfrmMain::AnnounceSummary() {
    if (const std::optional<std::string> summary = form_.SummaryDue()) announcer_->Announce(Text(*summary));
}

// The widest texts each box and result can show decide how far the design must grow.
void TfrmMain::FitLayout() {
    const calc::WidestTexts widest = calc::Widest(form_.Format().decimal);
    TLayoutFit::Texts texts;
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        texts[boxes_[i]] = Texts(widest.inputs[i]);
        texts[notes_[i]] = Texts(widest.notes[i]);
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        texts[results_[i]] = Texts(widest.results[i]);
    layout_->Fit(texts);
    screenFit_->Place(layout_->Size(), layout_->Scaled(kDesignedPlace));
}

// Texts already shown keep their separator until they are next written.
void TfrmMain::ReadRegionalSettings() {
    const TRegionalFormat format = regional_();
    form_.SetFormat(calc::MakeNumberFormat(Units(format.decimalSymbol), Units(format.groupSeparator)));
}
