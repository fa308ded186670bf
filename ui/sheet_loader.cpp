// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_loader.h"

#include "calc/language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

#include <cstdio>

namespace sheet_loader {
namespace {

// The sheet's questions answered by this program's core.
class TCore final : public TSheetCore {
  public:
    explicit TCore(std::function<Content()> now) : now_(std::move(now)) {}

    Content Now() const override { return now_(); }
    std::string Svg(const Content& content, const calc::SheetColours& colours) const override {
        return calc::SheetSvg(content.values, content.inputs, content.results, colours);
    }
    std::string Picture(const Content& content) const override {
        return calc::SheetPicture(content.inputs, content.results);
    }
    std::vector<calc::SheetRow> Table(const Content& content) const override {
        return calc::SheetTable(content.inputs, content.results);
    }
    std::string_view Tr(std::string_view english) const override { return calc::Tr(english); }
    std::string Fill(std::string_view english, std::span<const std::string_view> parts) const override {
        return calc::Fill(english, parts);
    }

  private:
    std::function<Content()> now_;
};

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

TSheetWindow* Open(std::function<TSheetCore::Content()> now, QWidget* parent) {
    TSheetModule* module = Module();
    return module ? module->Open(std::make_unique<const TCore>(std::move(now)), parent) : nullptr;
}

} // namespace sheet_loader
