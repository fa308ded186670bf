// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/form_state.h"
#include "calc/results.h"
#include "ui/regional.h"
#include "ui/TLayoutFit.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class TfrmMain;
}
class QLabel;
class TAnnouncer;
class TFloatSpinBox;
class TResultLabel;
class TScreenFit;
class TSheetWindow;

// The one window: five inputs, fifteen results that follow every change, the coil calculator's
// address and the Exit button. Its texts, settings and rules are the calculator's (calc/); the
// window hands them the user's events and shows what they give.
class TfrmMain : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmMain(TRegionalSource regional = SystemRegionalFormat, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Shows the figures the form computed for the five boxes' values: every result, and beside each
    // box the value it uses where its text does not say it.
    void Recalculate();
    // The label that shows a result.
    TResultLabel* ResultLabel(calc::Result result) const;
    // The cutting sheet's window, shown and brought to the front.
    void ShowSheet();
    TSheetWindow* Sheet() const { return sheet_; }
    // The form's state, which the window and its sheet show.
    calc::FormState& Form() { return form_; }
    // How the design has grown across and down to show every text whole at the current font.
    TLayoutFit& Layout() { return *layout_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void FormShow();
    // A change of any input shows every result anew, not only those that depend on it.
    void fseFrqChange() { Recalculate(); }
    void fseFrq1Change() { Recalculate(); }
    void fseFrq2Change() { Recalculate(); }
    void fseFrq3Change() { Recalculate(); }
    void fseFrq4Change() { Recalculate(); }
    void Button1Click();
    void Label42DblClick();

    void ShowTheForm();
    // Copies the form's View to the controls, and does what it asks for now.
    void ShowView(const calc::View& view);

    void FitLayout();
    void ReadRegionalSettings();

    std::unique_ptr<Ui::TfrmMain> ui_;
    std::array<TFloatSpinBox*, calc::kInputCount> boxes_{};
    std::array<QLabel*, calc::kInputCount> notes_{};
    std::array<QLabel*, calc::kInputCount> units_{}; // nullptr where a box has no unit
    std::array<TResultLabel*, calc::kResultCount> results_{};
    std::unique_ptr<TLayoutFit> layout_;
    TScreenFit* screenFit_ = nullptr; // owned by the window
    TAnnouncer* announcer_ = nullptr; // owned by the window
    TSheetWindow* sheet_ = nullptr;   // owned by the window, made when first asked for
    TResultLabel* stop_ = nullptr;    // the result Tab comes to: the one last visited
    QTimer summaryPause_;
    TRegionalSource regional_;
    calc::FormState form_; // the boxes, the figures shown and what a screen reader heard
};
