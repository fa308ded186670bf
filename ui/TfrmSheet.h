// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/form_state.h"
#include "calc/sheet.h"
#include "ui/sheet_module.h"

#include <QByteArray>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QPageLayout;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTableWidget;
class TFloatSpinBox;
class TSheetDrawing;

// The cutting sheet beside the calculator: the antenna drawn to scale with the lengths to cut, the
// choke to wind and the builder's notes, its own settings (the trimming allowance, a measured
// resonance, the choke's form and cable), and every input and result in a table, as the main
// window has them now; printed, or saved as PDF or SVG where the user says. The drawing and every
// text are the core's.
class TfrmSheet : public TSheetWindow {
    Q_OBJECT

  public:
    // The sheet of `form`, whose sheet settings its boxes and lists hand in.
    explicit TfrmSheet(calc::FormState& form, QWidget* parent = nullptr);
    ~TfrmSheet() override;

    void Refresh() override;
    void Reopen() override;

    // The drawing as large as its place allows, or as many times the drawing's own units as the
    // user zoomed it to.
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    std::optional<qreal> Zoom() const { return zoom_; }

    // The drawing as the window shows it, and as it goes on paper and into a file.
    QByteArray ShownSvg() const;
    QByteArray PaperSvg() const;
    // Writes the sheet to the file the user chose. An existing file is replaced only once every
    // byte of the new one is written; false where it could not be, with the system's reason in
    // `reason`, and then the old file is as it was and nothing new is left behind.
    bool SavePdf(const QString& fileName, QString* reason = nullptr) const;
    bool SaveSvg(const QString& fileName, QString* reason = nullptr) const;
    // The file a save dialog offers first: the sheet's name in the Documents folder, or at home
    // where there is none.
    QString SuggestedFile(const QString& suffix) const;
    // One page: the drawing above the table, on the painter's device.
    void Paint(QPainter& painter, const QRectF& page) const;

    TSheetDrawing* Drawing() const { return drawing_; }
    QTableWidget* Table() const { return table_; }
    QScrollArea* Scroller() const { return scroll_; }
    TFloatSpinBox* Box(calc::Input input) const {
        return boxes_[static_cast<std::size_t>(input) - calc::kInputCount];
    }
    QComboBox* Coax() const { return coax_; }

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ApplyZoom();
    // The drawing's place no wider than the drawing fitted to its height, so that room it cannot
    // use goes to the table; a zoomed drawing takes what the layout gives.
    void FitPlace();
    void ShowChoice();
    using Save = bool (TfrmSheet::*)(const QString&, QString*) const;

    void Print();
    bool PrintOn(QPrinter& printer) const;
    bool WritePdf(const QString& fileName, const QPageLayout& layout, QString* reason) const;
    void AskSavePdf();
    void AskSaveSvg();
    void AskSave(std::string_view filter, const QString& suffix, Save save);
    QString AskFileName(std::string_view filter, const QString& suffix, const QString& start);
    void NotSaved(const QString& fileName, const QString& reason);
    void NotPrinted(const QString& printer);
    void FitScreen();

    calc::FormState& form_;
    calc::SheetView content_;
    TSheetDrawing* drawing_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::array<TFloatSpinBox*, calc::kSheetInputFields.size()> boxes_{};
    std::array<QLabel*, calc::kSheetInputFields.size()> units_{}; // beside the boxes, named in words
    QComboBox* coax_ = nullptr;
    QComboBox* jacket_ = nullptr;
    QWidget* typed_ = nullptr;  // the typed cable's diameters and jacket, shown for "Other"
    std::optional<qreal> zoom_; // none: the drawing fits its place
};

// The drawing, scaled to the size it is given in its own proportions.
class TSheetDrawing : public QWidget {
    Q_OBJECT

  public:
    explicit TSheetDrawing(QWidget* parent = nullptr);
    // The drawing and its size in its own units.
    void SetSvg(const QByteArray& svg, QSizeF size);
    const QByteArray& Svg() const { return svg_; }
    QSizeF DrawingSize() const { return size_; }
    // Where the drawing is painted in the widget: as large as it fits.
    QRectF Painted() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {1, 1}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QByteArray svg_;
    QSizeF size_{calc::kSheetWidth, calc::kSheetWidth};
};
