// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/results.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class TStockMain;
}

// The floor the window is measured against: the same form built by uic with stock widgets only
// (QDoubleSpinBox, QLabel, QGroupBox), its geometry scaled by the window's layout factors, and a
// frequency box whose every change does the same recalculation onto stock labels.
class TStockWindow : public QWidget {
  public:
    // `resultLabels`: the names of the labels that show the results, in the order of the rows.
    TStockWindow(qreal across, qreal down, const QStringList& resultLabels);
    ~TStockWindow() override;

    QDoubleSpinBox* frequency() const;
    void Recalculate();

  private:
    std::unique_ptr<Ui::TStockMain> ui_;
    std::array<QDoubleSpinBox*, 5> boxes_{};
    std::array<QLabel*, calc::kResultCount> results_{};
};
