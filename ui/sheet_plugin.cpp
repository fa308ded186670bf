// SPDX-License-Identifier: GPL-3.0-or-later
// The cutting sheet module's entry, which the program's loader looks for (ui/sheet_loader.cpp).
#include "sheet_module.h"
#include "TfrmSheet.h"

#include <QObject>

namespace {

class TSheetPlugin : public QObject, public TSheetModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PENDRAKE_SHEET_MODULE_IID)
    Q_INTERFACES(TSheetModule)

  public:
    TSheetWindow* Open(calc::FormState& form, QWidget* parent) override {
        return new TfrmSheet(form, parent);
    }
};

} // namespace

#include "sheet_plugin.moc"
