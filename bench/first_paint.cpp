// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into a program for measuring its start-up: the process ends as soon as its first window
// has been painted, or FIRST_PAINT_LINGER_MS after it, and prints its peak memory first. Nothing
// else of the program changes: this hooks in as the application object is made, through Qt's
// start-up routines.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

class TFirstPaint : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Once the paint that began is done and on its way to the screen, and what follows it.
            QTimer::singleShot(qEnvironmentVariableIntValue("FIRST_PAINT_LINGER_MS"), [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

void EndAtFirstPaint() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TFirstPaint(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(EndAtFirstPaint)
