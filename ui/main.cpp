// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "application.h"
#include "bus_probe.h"
#include "u_frmMain.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Longer than any bus that answers takes, even on a loaded machine; short enough that a silent one
// leaves the window on the screen within a second.
constexpr std::chrono::milliseconds kBusPatience(200);

} // namespace

int main(int argc, char* argv[]) {
    // A bus that never answers would keep the window from appearing: see that they answer first.
    if (const std::string silent = bus_probe::LeaveOutSilentBuses(kBusPatience); !silent.empty())
        std::fprintf(stderr, "pendrake: %s does not answer; screen readers cannot reach this window\n",
                     silent.c_str());
    application::PrepareHighDpi();
    application::PrepareAccessibility();
    QApplication application(argc, argv);
    application::Identify();
    application::UseLanguage();
    accessibility::Install();

    TfrmMain frmMain;
    application::SetIconAfterFirstPaint(frmMain);
    frmMain.show();
    return application::Finish(QApplication::exec());
}
