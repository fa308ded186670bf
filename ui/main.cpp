// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "application.h"
#include "u_frmMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    application::PrepareHighDpi();
    application::PrepareAccessibility();
    QApplication application(argc, argv);
    application::Identify();
    accessibility::Install();

    TfrmMain frmMain;
    application::SetIconAfterFirstPaint(frmMain);
    frmMain.show();
    return application::Finish(QApplication::exec());
}
