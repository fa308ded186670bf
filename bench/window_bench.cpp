// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke in the window against the stock floor, side by side in one run, offscreen or on the
// display the caller gives: the Up or
// Down key sent into the frequency box as a real key event, the recalculation it causes and the
// repaint, until the window has painted. The stock window is the same form with stock widgets,
// scaled alike, recalculating onto stock labels.
//
// With --count=window or --count=stock N it instead sends N keystrokes inside CountedKeystrokes(),
// for callgrind's --toggle-collect to count their instructions. With --describe it prints what the
// stock form needs to look as the window does on this desktop, for stock_probe: the layout's
// factors across and down, and the names of the labels that show the results.
#include "stock_window.h"
#include "ui/application.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TResultLabel.h"
#include "ui/u_frmMain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Paints whatever is pending, as the event loop does after a keystroke. On a display the paint
// comes from a timer started by the keystroke (with QT_QPA_UPDATE_IDLE_TIME=0 it is due at once), so
// the loop goes round twice.
void Flush() {
    QCoreApplication::processEvents();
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
    // Both on the screen before a keystroke is measured: a window not yet exposed paints nothing.
    Windows() {
        ours->show();
        if (!QTest::qWaitForWindowExposed(ours.get())) qFatal("the window was not exposed");
        stock = std::make_unique<TStockWindow>(ours->Layout().Current().across, ours->Layout().Current().down,
                                               ResultLabelNames(*ours));
        stock->show();
        if (!QTest::qWaitForWindowExposed(stock.get())) qFatal("the stock window was not exposed");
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
// Where a screen reader listens, Qt first hands the key to it and delivers it when the reader
// answers: the loop waits for the box's new text, then for the paint.
void Keystroke(QWidget* box, std::size_t i) {
    const auto* spin = static_cast<const QAbstractSpinBox*>(box);
    const QString before = spin->text();
    QTest::keyClick(box, i % 2 ? Qt::Key_Down : Qt::Key_Up);
    while (spin->text() == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
    // Offscreen unless the caller puts it on a display, where an accessibility bus may run.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application::PrepareHighDpi();
    QApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--describe") == 0) {
        application::UseLanguage(); // the program's texts decide its size
        TfrmMain window;
        std::printf("%.6f %.6f %s\n", window.Layout().Current().across, window.Layout().Current().down,
                    qPrintable(ResultLabelNames(window).join(QLatin1Char(','))));
    } else if (argc == 3 && std::strncmp(argv[1], "--count=", 8) == 0) {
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
