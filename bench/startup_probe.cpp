// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a whole process, from its start to the window's first paint, after which it ends at
// once: `startup_probe window` starts as the program does; `startup_probe stock ACROSS DOWN LABELS`
// shows the stock form instead, scaled by the two factors, with the results on the comma-separated
// LABELS. `startup_probe describe` prints those three arguments for this desktop. Time it, or count its
// instructions with callgrind, one process per run.
#include "stock_window.h"
#include "ui/application.h"
#include "ui/TResultLabel.h"
#include "ui/u_frmMain.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Ends the process as soon as the first paint of the window is done.
class TFirstPaint : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    application::PrepareHighDpi();
    if (std::strcmp(what, "window") == 0) application::PrepareAccessibility();
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (std::strcmp(what, "window") == 0) {
        application::Identify();
        window = std::make_unique<TfrmMain>();
        application::SetIconAfterFirstPaint(*window);
    } else if (std::strcmp(what, "stock") == 0 && argc == 5) {
        window = std::make_unique<TStockWindow>(std::atof(argv[2]), std::atof(argv[3]),
                                                QString::fromLatin1(argv[4]).split(QLatin1Char(',')));
    } else if (std::strcmp(what, "describe") == 0) {
        TfrmMain ours;
        QStringList names;
        for (const calc::ResultRow& row : calc::kResultRows)
            names << ours.ResultLabel(row.result)->objectName();
        std::printf("%.6f %.6f %s\n", ours.Layout().Current().across, ours.Layout().Current().down,
                    qPrintable(names.join(QLatin1Char(','))));
        return 0;
    } else {
        std::fprintf(stderr, "usage: startup_probe window | stock ACROSS DOWN LABELS | describe\n");
        return 2;
    }
    TFirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
