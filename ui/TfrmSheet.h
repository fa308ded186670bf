// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/sheet.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QPainter;
class QPushButton;
class QTableWidget;
class TSheetDrawing;

// The cutting sheet beside the calculator: the antenna drawn to scale with its lengths, and every
// input and result in a table, as the main window has them now; printed, or saved as PDF or SVG
// where the user says. The drawing and the table's texts are the core's.
class TfrmSheet : public QWidget {
    Q_OBJECT

  public:
    // What the sheet shows: the cutting sheet of the main window's figures now.
    using Source = std::function<const calc::SheetView&()>;

    explicit TfrmSheet(Source source, QWidget* parent = nullptr);
    ~TfrmSheet() override;

    // Shows the main window's figures as they are now.
    void Refresh();

    // The drawing as the window shows it, and as it goes on paper and into a file.
    QByteArray ShownSvg() const;
    QByteArray PaperSvg() const;
    // Writes the sheet to the file the user chose; false where it could not be written.
    bool SavePdf(const QString& fileName) const;
    bool SaveSvg(const QString& fileName) const;
    // One page: the drawing above the table, on the painter's device.
    void Paint(QPainter& painter, const QRectF& page) const;

    TSheetDrawing* Drawing() const { return drawing_; }
    QTableWidget* Table() const { return table_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Print();
    void AskSavePdf();
    void AskSaveSvg();
    QString AskFileName(std::string_view filter, const QString& suffix);
    void NotSaved(const QString& fileName);
    void FitScreen();

    Source source_;
    calc::SheetView content_;
    TSheetDrawing* drawing_ = nullptr;
    QTableWidget* table_ = nullptr;
};

// The drawing, kept legible: never drawn smaller than the font of the window's own texts.
class TSheetDrawing : public QWidget {
    Q_OBJECT

  public:
    explicit TSheetDrawing(QWidget* parent = nullptr);
    void SetSvg(const QByteArray& svg);
    const QByteArray& Svg() const { return svg_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QByteArray svg_;
};
