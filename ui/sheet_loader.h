// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/sheet_module.h"

class QWidget;

namespace sheet_loader {

// The cutting sheet's window of `form` for `parent`, from the sheet's module, which the first call
// loads; none where the module cannot be loaded, which the program tells on its error output.
TSheetWindow* Open(calc::FormState& form, QWidget* parent);

} // namespace sheet_loader
