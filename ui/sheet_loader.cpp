// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

#include <cstdio>

namespace sheet_loader {
namespace {

// The module, loaded once and kept: where it is installed, seen from the program's folder, or else
// where the build tree put it (the same place but in a multi-configuration build tree).
TSheetModule* Module() {
    static TSheetModule* const module = []() -> TSheetModule* {
        const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        QString file = folder + QStringLiteral(PENDRAKE_SHEET_MODULE);
        if (const QString built = folder + QStringLiteral(PENDRAKE_SHEET_MODULE_BUILT);
            !QFileInfo::exists(file) && QFileInfo::exists(built))
            file = built;
        QPluginLoader loader(file);
        auto* found = qobject_cast<TSheetModule*>(loader.instance());
        if (!found)
            std::fprintf(stderr, "pendrake: the cutting sheet cannot be opened: %s\n",
                         qPrintable(loader.errorString()));
        return found;
    }();
    return module;
}

} // namespace

TSheetWindow* Open(calc::FormState& form, QWidget* parent) {
    TSheetModule* module = Module();
    return module ? module->Open(form, parent) : nullptr;
}

} // namespace sheet_loader
