// SPDX-License-Identifier: GPL-3.0-or-later
#include "u_frmMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    // The window is laid out in pixels at 96 dpi; Qt scales it to the screen, fractions included.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pendrake"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENDRAKE_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pendrake"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pendrake.Pendrake"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pendrake.svg")));

    TfrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
}
