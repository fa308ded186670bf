// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/sheet_module.h"

#include <QByteArray>
#include <QWidget>

#include <memory>
#include <string_view>

class QPainter;
class QPushButton;
class QTableWidget;
class TSheetDrawing;

// The cutting sheet beside the calculator: the antenna drawn to scale with its lengths, and every
// input and result in a table, as the main window has them now; printed, or saved as PDF or SVG
// where the user says. The drawing and the table's texts are the core's, which `core` answers for.
// It lives in the sheet's module (ui/sheet_module.h).
class TfrmSheet : public TSheetWindow {
    Q_OBJECT

  public:
    using Content = TSheetCore::Content;

    explicit TfrmSheet(std::unique_ptr<const TSheetCore> core, QWidget* parent = nullptr);
    ~TfrmSheet() override;

    void Refresh() override;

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
    QString Translated(std::string_view english) const;

    std::unique_ptr<const TSheetCore> core_;
    Content content_;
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
