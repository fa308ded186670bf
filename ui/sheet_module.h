// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/form_state.h"

#include <QtPlugin>
#include <QWidget>

// The cutting sheet's window is a module of its own, loaded when the sheet is first opened: Qt SVG
// and Qt Print Support come with it, and a start-up that never opens the sheet loads neither. The
// module links no core and no widget of the window's: it uses the program's, which the program
// exports to it (ui/CMakeLists.txt), so that the figures, texts and language are the ones the main
// window shows. These are what the program and the module know of each other.

// The sheet's window as the main window knows it.
class TSheetWindow : public QWidget {
  public:
    using QWidget::QWidget;
    // Shows the form's sheet as it is now.
    virtual void Refresh() = 0;
    // Opened anew: the whole drawing in view from its top.
    virtual void Reopen() = 0;
};

// What the module offers: the sheet of `form`, whose sheet settings the window hands in.
class TSheetModule {
  public:
    virtual TSheetWindow* Open(calc::FormState& form, QWidget* parent) = 0;

  protected:
    ~TSheetModule() = default;
};

#define PENDRAKE_SHEET_MODULE_IID "io.github.pendrake.Pendrake.SheetModule/2"
Q_DECLARE_INTERFACE(TSheetModule, PENDRAKE_SHEET_MODULE_IID)
