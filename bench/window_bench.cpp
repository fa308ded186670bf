// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke in the window against the stock floor, side by side in one run, offscreen: the Up or
// Down key sent into the frequency box as a real key event, the recalculation it causes and the
// repaint, until the window has painted. The stock window is the same form with stock widgets,
// scaled alike, recalculating onto stock labels.
//
// With --count=window or --count=stock N it instead sends N keystrokes inside CountedKeystrokes(),
// for callgrind's --toggle-collect to count their instructions.
#include "stock_window.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TResultLabel.h"
#include "ui/u_frmMain.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Paints whatever is pending, as the event loop does after a keystroke.
void Flush() {
    QCoreApplication::processEvents();
}

QStringList ResultLabelNames(const TfrmMain& window) {
    QStringList names;
    for (const calc::ResultRow& row : calc::kResultRows)
        names << window.ResultLabel(row.result)->objectName();
    return names;
}

struct Windows {
    std::unique_ptr<TfrmMain> ours = std::make_unique<TfrmMain>();
    std::unique_ptr<TStockWindow> stock;
    Windows() {
        ours->show();
        Flush();
        stock = std::make_unique<TStockWindow>(ours->Layout().Current().across, ours->Layout().Current().down,
                                               ResultLabelNames(*ours));
        stock->show();
        Flush();
    }
    QWidget* OursBox() const { return ours->findChild<TFloatSpinBox*>(QStringLiteral("fseFrq")); }
    QWidget* StockBox() const { return stock->frequency(); }
};

// Made at first use, ended before the application object.
std::unique_ptr<Windows> shown;

Windows& Shown() {
    if (!shown) shown = std::make_unique<Windows>();
    return *shown;
}

// Up, then Down, so that the value stays near its start; each one a keystroke that recalculates.
void Keystroke(QWidget* box, std::size_t i) {
    QTest::keyClick(box, i % 2 ? Qt::Key_Down : Qt::Key_Up);
    Flush();
}

template <QWidget* (Windows::*frequency)() const> void BM_Keystroke(benchmark::State& state) {
    QWidget* box = (Shown().*frequency)();
    std::size_t i = 0;
    for (auto _ : state)
        Keystroke(box, i++);
}
BENCHMARK(BM_Keystroke<&Windows::OursBox>)->Name("BM_Keystroke_Window")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke<&Windows::StockBox>)->Name("BM_Keystroke_StockFloor")->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void CountedKeystrokes(QWidget* box, int count) {
    for (int i = 0; i < count; ++i)
        Keystroke(box, static_cast<std::size_t>(i));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && std::strncmp(argv[1], "--count=", 8) == 0) {
        const bool ours = std::strcmp(argv[1], "--count=window") == 0;
        QWidget* box = ours ? Shown().OursBox() : Shown().StockBox();
        for (std::size_t i = 0; i < 4; ++i) // the first keystrokes warm caches; count the steady state
            Keystroke(box, i);
        CountedKeystrokes(box, std::stoi(argv[2]));
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    shown.reset();
    return 0;
}
