// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/sheet.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QPageLayout;
class QPainter;
class QPrinter;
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

  protected:
    void changeEvent(QEvent* event) override;

  private:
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
