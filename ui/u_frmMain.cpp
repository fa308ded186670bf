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
        boxes_[i] = Control<TFloatSpinBox>(*this, form_texts::kInputControls[i].box);
        boxes_[i]->bind(form_, calc::kInputFields[i].input);
        notes_[i] = Control<QLabel>(*this, form_texts::kInputControls[i].note);
        if (const char* unit = form_texts::kInputControls[i].unit) units_[i] = Control<QLabel>(*this, unit);
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        results_[i] = Control<TResultLabel>(*this, form_texts::kResultControls[i].label);
    ReadRegionalSettings();
    ShowTheForm();
    layout_ = std::make_unique<TLayoutFit>(*this);
    screenFit_ = new TScreenFit(*this, *ui_->Button1);
    announcer_ = new TAnnouncer(this);
    FitLayout();

    // Every event a box hands the form, typing, an arrow, Enter or leaving it, shows the View.
    connect(ui_->fseFrq, &TFloatSpinBox::changed, this, &TfrmMain::fseFrqChange);
    connect(ui_->fseFrq1, &TFloatSpinBox::changed, this, &TfrmMain::fseFrq1Change);
    connect(ui_->fseFrq2, &TFloatSpinBox::changed, this, &TfrmMain::fseFrq2Change);
    connect(ui_->fseFrq3, &TFloatSpinBox::changed, this, &TfrmMain::fseFrq3Change);
    connect(ui_->fseFrq4, &TFloatSpinBox::changed, this, &TfrmMain::fseFrq4Change);
    connect(ui_->Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    connect(ui_->Label42, &TLinkLabel::doubleClicked, this, &TfrmMain::Label42DblClick);
    connect(ui_->Label42->copyAction(), &QAction::triggered, this,
            [this] { ShowView(form_.Do(calc::Command::CopyAddress)); });

    // The commands with their shortcuts anywhere in the window. Copying all results and the
    // cutting sheet are in the context menu of the window, its captions, results, group boxes and
    // the link; saying the figures again, for a summary cut off by the next key, is among the
    // window's actions for a screen reader.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const calc::CommandField& command : calc::kCommands) {
        if (!command.letter) continue;
        auto* action = new QAction(Translated(command.name), this);
        action->setObjectName(QStringLiteral("action-") + Text(command.key));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | static_cast<Qt::Key>(command.letter)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, &command] { ShowView(form_.Do(command.command)); });
        addAction(action);
        if (command.command == calc::Command::SayFigures) continue;
        for (TResultLabel* result : results_)
            result->addAction(action);
        ui_->Label42->addAction(action);
    }

    // The results are one stop of the keyboard's path, after the link: arrows move among them.
    stop_ = results_.front();
    for (TResultLabel* result : results_)
        connect(result, &TResultLabel::moveRequested, this, [this, result](calc::Move move) {
            const auto from =
                static_cast<calc::Result>(std::ranges::find(results_, result) - results_.begin());
            ResultLabel(calc::MoveFrom(from, move))->setFocus(Qt::OtherFocusReason);
        });

    // A screen reader hears the figures a builder cuts by once the user pauses, as the View says.
    summaryPause_.setSingleShot(true);
    connect(&summaryPause_, &QTimer::timeout, this, [this] { ShowView(form_.SummaryDue()); });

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
    // The sheet's boxes are the form's too: the sheet goes first.
    delete sheet_;
    sheet_ = nullptr;
    for (TFloatSpinBox* box : boxes_) {
        disconnect(box, nullptr, this, nullptr);
        box->unbind();
    }
}

// Every text, setting and name of the form's description.
void TfrmMain::ShowTheForm() {
    form_texts::Show(*this);
    // A screen reader says a caption in words, without the colons the window shows.
    const auto spoken = [this](const char* label, std::string_view caption) {
        Control<QLabel>(*this, label)->setAccessibleName(Text(calc::SpokenCaption(calc::Tr(caption))));
    };
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        const calc::InputField& field = calc::kInputFields[i];
        TFloatSpinBox* box = boxes_[i];
        spoken(form_texts::kInputControls[i].caption, field.caption);
        box->setAccessibleName(Text(calc::Meaning(calc::Tr(field.caption))));
        if (const std::string_view unit = calc::UnitInWords(field.unit); !unit.empty()) {
            box->setAccessibleDescription(Translated(unit));
        }
        if (!field.hint.empty()) box->setToolTip(Translated(field.hint)); // a screen reader's description too
    }
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const calc::ResultRow& row = calc::kResultRows[i];
        spoken(form_texts::kResultControls[i].caption, row.caption);
        results_[i]->setAccessibleName(Text(calc::SpokenCaption(calc::Tr(row.name))));
    }
    for (std::size_t i = 0; i < calc::kGroupFields.size(); ++i) {
        const form_texts::GroupControls& controls = form_texts::kGroupControls[i];
        Control<QWidget>(*this, controls.box)->setAccessibleName(Translated(calc::kGroupFields[i].meaning));
        if (controls.formula)
            Control<QLabel>(*this, controls.formula)
                ->setAccessibleName(Text(calc::SpokenFormula(calc::kGroupFields[i].formula)));
    }
    spoken(form_texts::kLinkCaption, calc::kLinkCaption);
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
    ShowView(form_.Current());
}

void TfrmMain::ShowView(const calc::View& view) {
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const calc::ResultView& result = view.results[i];
        results_[i]->setResult(Text(result.text), Text(result.hint), Text(result.description),
                               Text(result.spoken));
    }
    for (std::size_t i = 0; i < calc::kInputCount; ++i) {
        boxes_[i]->showText(view.boxes[i].text);
        const QString note = Text(view.boxes[i].note);
        if (note != notes_[i]->text()) notes_[i]->setText(note);
        // The unit beside the box, read in words where a reader meets it on its own, in the form
        // the box's figure takes.
        if (QLabel* unit = units_[i]; unit && unit->accessibleName() != Text(view.boxes[i].unit))
            unit->setAccessibleName(Text(view.boxes[i].unit));
    }
    if (sheet_ && sheet_->isVisible()) sheet_->Refresh();
    switch (view.summary) {
    case calc::SummaryTimer::Start: summaryPause_.start(view.summaryPause); break;
    case calc::SummaryTimer::Stop: summaryPause_.stop(); break;
    case calc::SummaryTimer::Keep: break;
    }
    if (!view.copy.empty()) QGuiApplication::clipboard()->setText(Text(view.copy));
    if (!view.say.empty()) announcer_->Announce(Text(view.say));
    if (view.showSheet) ShowSheet();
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
    ShowView(form_.Show());
}

void TfrmMain::Button1Click() {
    QCoreApplication::quit();
}

void TfrmMain::Label42DblClick() {
    ui_->Label42->copyAction()->trigger();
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

void TfrmMain::ShowSheet() {
    if (!sheet_) sheet_ = sheet_loader::Open(form_, this);
    if (!sheet_) return;
    sheet_->Refresh();
    if (!sheet_->isVisible()) sheet_->Reopen();
    sheet_->show();
    sheet_->raise();
    sheet_->activateWindow();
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
