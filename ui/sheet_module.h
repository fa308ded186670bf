// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/dipole.h"
#include "calc/results.h"
#include "calc/sheet.h"
#include "calc/texts.h"

#include <QtPlugin>
#include <QWidget>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The cutting sheet's window is a module of its own, loaded when the sheet is first opened: Qt SVG
// and Qt Print Support come with it, and a start-up that never opens the sheet loads neither.
// The module holds no core: it asks the program's, so that the figures, texts and language are the
// ones the main window shows. These are what the program and the module know of each other.

// The program's core, as the sheet asks it.
class TSheetCore {
  public:
    virtual ~TSheetCore() = default;

    // What the sheet shows: the values the figures use and the texts the main window shows.
    struct Content {
        calc::Inputs values;
        calc::InputTexts inputs;
        calc::ResultTexts results;
    };
    // The main window's figures as they are now.
    virtual Content Now() const = 0;

    // The drawing, its words and the table of every figure (calc/sheet.h).
    virtual std::string Svg(const Content& content, const calc::SheetColours& colours) const = 0;
    virtual std::string Picture(const Content& content) const = 0;
    virtual std::vector<calc::SheetRow> Table(const Content& content) const = 0;
    // A text of the core's tables in the program's language, and a pattern of them filled in.
    virtual std::string_view Tr(std::string_view english) const = 0;
    virtual std::string Fill(std::string_view english, std::span<const std::string_view> parts) const = 0;
};

// The sheet's window as the main window knows it.
class TSheetWindow : public QWidget {
  public:
    using QWidget::QWidget;
    // Shows the main window's figures as they are now.
    virtual void Refresh() = 0;
};

// What the module offers: the window, which keeps `core` for as long as it lives.
class TSheetModule {
  public:
    virtual TSheetWindow* Open(std::unique_ptr<const TSheetCore> core, QWidget* parent) = 0;

  protected:
    ~TSheetModule() = default;
};

#define PENDRAKE_SHEET_MODULE_IID "io.github.pendrake.Pendrake.SheetModule/1"
Q_DECLARE_INTERFACE(TSheetModule, PENDRAKE_SHEET_MODULE_IID)
