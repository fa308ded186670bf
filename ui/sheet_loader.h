// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/sheet_module.h"

#include <functional>

class QWidget;

namespace sheet_loader {

// The cutting sheet's window for `parent`, showing what `now` gives, from the sheet's module,
// which the first call loads; none where the module cannot be loaded, which the program tells on
// its error output.
TSheetWindow* Open(std::function<TSheetCore::Content()> now, QWidget* parent);

} // namespace sheet_loader
