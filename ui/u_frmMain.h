// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
class TAnnouncer;
class TFloatSpinBox;
class TResultLabel;
class TScreenFit;

// The one window: five inputs, fifteen results that follow every change, the coil calculator's
// address and the Exit button.
class TfrmMain : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmMain(TRegionalSource regional = SystemRegionalFormat, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Reads the five inputs and writes every result.
    void Recalculate();
    // The label that shows a result.
    TResultLabel* ResultLabel(calc::Result result) const;
    // How far the design has grown across and down to show every text whole at the current font.
    TLayoutFit& Layout() { return *layout_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FormShow();
    // A change of any input recomputes every result, not only those that depend on it.
    void fseFrqChange() { Recalculate(); }
    void fseFrq1Change() { Recalculate(); }
    void fseFrq2Change() { Recalculate(); }
    void fseFrq3Change() { Recalculate(); }
    void fseFrq4Change() { Recalculate(); }
    void Button1Click();
    void Label42DblClick();

    void CopyAllResults();
    QString AllResults() const;
    QString Caption(const QWidget* control) const;
    QString Summary() const;
    void AnnounceSummary();

    std::array<TFloatSpinBox*, 5> Boxes() const;
    void FitLayout();
    void ReadRegionalSettings();

    std::unique_ptr<Ui::TfrmMain> ui_;
    std::unique_ptr<TLayoutFit> layout_;
    TScreenFit* screenFit_ = nullptr; // owned by the window
    TAnnouncer* announcer_ = nullptr; // owned by the window
    QTimer summaryPause_;
    QString spokenSummary_; // the figures a screen reader heard last, or would have at the start
    TRegionalSource regional_;
    char separator_ = '.';
};
