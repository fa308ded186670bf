// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of start-up: `stock_probe ACROSS DOWN LABELS` shows the stock form, scaled by the two
// factors, with the results on the comma-separated LABELS (`window_bench --describe` prints the
// three for this desktop), and ends at its first paint. It links the stock form and Qt Widgets
// alone, so that it loads what any Qt program with these widgets loads.
#include "stock_window.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: stock_probe ACROSS DOWN LABELS\n");
        return 2;
    }
    // As the program does: laid out at 96 dpi and scaled by Qt, fractions included.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    TStockWindow window(std::atof(argv[1]), std::atof(argv[2]),
                        QString::fromLatin1(argv[3]).split(QLatin1Char(',')));
    window.show();
    return QApplication::exec();
}
