// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "calc/language.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string_view>

// Resources in a static library are registered by hand, from outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(pendrake);
}

namespace application {

void PrepareHighDpi() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void PrepareAccessibility() {
    // Qt 6.4 joins the accessibility bus when a screen reader is enabled as it starts, or whenever
    // this variable is set, whatever its value: set it, unless the user turned it off.
    constexpr const char* kAlwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    const QByteArray always = qgetenv(kAlwaysOn);
    if (always == "0" || qgetenv("QT_ACCESSIBILITY") == "0")
        qunsetenv(kAlwaysOn);
    else if (always.isEmpty())
        qputenv(kAlwaysOn, "1");
}

void Identify() {
    InitResources();
    QCoreApplication::setApplicationName(QStringLiteral("pendrake"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENDRAKE_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pendrake"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pendrake.Pendrake"));
}

void UseLanguage() {
    const auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    const std::string_view language = calc::MessageLanguage(setting("LANGUAGE"), setting("LC_ALL"),
                                                            setting("LC_MESSAGES"), setting("LANG"));
    calc::SetLanguage(language);
    if (language == "en") return;
    auto* qt = new QTranslator(qApp);
    if (qt->load(QStringLiteral("qtbase_") +
                     QString::fromLatin1(language.data(), static_cast<qsizetype>(language.size())),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

int Finish(int status) {
    if (QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

namespace {

class TIconAfterFirstPaint : public QObject {
  public:
    explicit TIconAfterFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                // PNGs at the sizes window systems ask for; the SVG engine would cost more than the
                // whole window.
                QIcon icon;
                for (const int size : {16, 32, 64, 128})
                    icon.addFile(QStringLiteral(":/icons/pendrake-%1.png").arg(size), QSize(size, size));
                QApplication::setWindowIcon(icon);
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void SetIconAfterFirstPaint(QWidget& window) {
    new TIconAfterFirstPaint(window); // owned by the window
}

} // namespace application
