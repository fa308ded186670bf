// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmSheet.h"

#include "ui/form_texts.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>

using form_texts::Text;

namespace {

// A screen reader meets the drawing as an image named by what it shows.
class TDrawingAccessible : public QAccessibleWidget {
  public:
    explicit TDrawingAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
};

QAccessibleInterface* DrawingFactory(const QString&, QObject* object) {
    if (auto* drawing = qobject_cast<TSheetDrawing*>(object)) return new TDrawingAccessible(drawing);
    return nullptr;
}

// Tab leaves the drawing without scrolling it: a scroll area would bring its focus widget, the
// drawing larger than the view, to the view's middle, away from the title.
class TSheetScroll : public QScrollArea {
  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Paper in the size of the user's region: Letter where inches are the measure, A4 elsewhere.
QPageSize RegionalPaper() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

// The drawing on paper: its lines by Qt's SVG renderer, its words by the painter itself, so that
// they stay text in a PDF (the renderer would give outlines, which no one can search or copy).
void DrawOnPaper(QPainter& painter, const QByteArray& svg, const QRectF& target) {
    QString lines = QString::fromUtf8(svg);
    lines.remove(QRegularExpression(QStringLiteral("<text [^>]*>[^<]*</text>\\n?")));
    QSvgRenderer renderer(lines.toUtf8());
    renderer.render(&painter, target);

    const qreal scale = target.width() / calc::kSheetWidth;
    const qreal dpi = painter.device()->logicalDpiY();
    painter.save();
    painter.setPen(Qt::black);
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("text"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const auto number = [&attributes](const char* name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        const QString anchor = attributes.value(QLatin1String("text-anchor")).toString();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(number("font-size") * scale * 72 / dpi);
        font.setBold(attributes.value(QLatin1String("font-weight")) == QLatin1String("bold"));
        const QString text = reader.readElementText();
        const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
        qreal x = target.left() + number("x") * scale;
        if (anchor == QLatin1String("end")) x -= width;
        if (anchor == QLatin1String("middle")) x -= width / 2;
        painter.setFont(font);
        painter.drawText(QPointF(x, target.top() + number("y") * scale), text);
    }
    painter.restore();
}

} // namespace

TSheetDrawing::TSheetDrawing(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(DrawingFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("sheetDrawing"));
    // The drawing is a stop of the keyboard's path, so that a screen reader says what it shows.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSheetDrawing::SetSvg(const QByteArray& svg) {
    if (svg == svg_) return;
    svg_ = svg;
    update();
}

QSize TSheetDrawing::sizeHint() const {
    // The drawing's smallest text as large as the window's texts.
    const qreal scale = std::max(0.75, QFontInfo(font()).pixelSize() / calc::kSheetSmallestText);
    return QSizeF(calc::kSheetWidth * scale, calc::kSheetHeight * scale).toSize();
}

void TSheetDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QSvgRenderer renderer(svg_);
    QSizeF size(calc::kSheetWidth, calc::kSheetHeight);
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    }
}

void TSheetDrawing::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

TfrmSheet::TfrmSheet(std::unique_ptr<const TSheetCore> core, QWidget* parent)
    : TSheetWindow(parent, Qt::Window), core_(std::move(core)) {
    setObjectName(QStringLiteral("frmSheet"));
    setWindowTitle(Translated(calc::kCuttingSheet) + QStringLiteral(" - ") + Text(calc::kTitle));

    drawing_ = new TSheetDrawing;
    auto* scroll = new TSheetScroll;
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    scroll->setWidget(drawing_);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);

    table_ = new QTableWidget(0, 3);
    table_->setObjectName(QStringLiteral("sheetTable"));
    table_->setHorizontalHeaderLabels({Translated(calc::kSheetQuantity), Translated(calc::kSheetValue),
                                       Translated(calc::kSheetFeetAndInches)});
    table_->setAccessibleName(Translated(calc::kCuttingSheet));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    const auto button = [this](std::string_view text, const char* name, void (TfrmSheet::*slot)()) {
        auto* b = new QPushButton(Translated(text));
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton* print = button(calc::kPrint, "sheetPrint", &TfrmSheet::Print);
    QPushButton* pdf = button(calc::kSaveAsPdf, "sheetSavePdf", &TfrmSheet::AskSavePdf);
    QPushButton* svg = button(calc::kSaveAsSvg, "sheetSaveSvg", &TfrmSheet::AskSaveSvg);
    auto* close = new QPushButton(Translated(calc::kClose));
    close->setObjectName(QStringLiteral("sheetClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* printKey = new QAction(this);
    printKey->setShortcut(QKeySequence::Print);
    connect(printKey, &QAction::triggered, this, &TfrmSheet::Print);
    addAction(printKey);
    print->setToolTip(printKey->shortcut().toString(QKeySequence::NativeText));
    auto* closeKey = new QAction(this);
    closeKey->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {print, pdf, svg})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 3);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);

    setTabOrder(drawing_, table_);
    setTabOrder(table_, print);
    setTabOrder(print, pdf);
    setTabOrder(pdf, svg);
    setTabOrder(svg, close);
    drawing_->setFocus();
    Refresh();
    FitScreen();
}

void TfrmSheet::FitScreen() {
    // Room for the whole drawing and a part of the table, as far as the screen allows.
    const QSize drawing = drawing_->sizeHint();
    QSize wanted(drawing.width() + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 40,
                 drawing.height() + 12 * fontMetrics().height());
    if (const QScreen* on = screen()) wanted = wanted.boundedTo(on->availableGeometry().size() * 0.9);
    resize(wanted);
}

TfrmSheet::~TfrmSheet() = default;

QString TfrmSheet::Translated(std::string_view english) const {
    return Text(core_->Tr(english));
}

void TfrmSheet::Refresh() {
    content_ = core_->Now();
    drawing_->SetSvg(ShownSvg());
    drawing_->setAccessibleName(Text(core_->Picture(content_)));
    const std::vector<calc::SheetRow> rows = core_->Table(content_);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each cell as shown, and as a screen reader says it: units and the band's dash in words.
        const std::array<std::array<const std::string*, 2>, 3> cells{{{&rows[i].item, &rows[i].item},
                                                                      {&rows[i].value, &rows[i].spokenValue},
                                                                      {&rows[i].hint, &rows[i].spokenHint}}};
        for (int column = 0; column < 3; ++column) {
            const auto& [shown, spoken] = cells[static_cast<std::size_t>(column)];
            const QString text = Text(*shown);
            QTableWidgetItem* item = table_->item(static_cast<int>(i), column);
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(static_cast<int>(i), column, item);
            }
            if (item->text() != text) item->setText(text);
            item->setData(Qt::AccessibleTextRole, *spoken == *shown ? QVariant() : QVariant(Text(*spoken)));
        }
    }
}

QByteArray TfrmSheet::ShownSvg() const {
    const std::string ink = palette().color(QPalette::WindowText).name().toStdString();
    const std::string paper = palette().color(QPalette::Base).name().toStdString();
    return QByteArray::fromStdString(core_->Svg(content_, {.ink = ink, .paper = paper}));
}

QByteArray TfrmSheet::PaperSvg() const {
    return QByteArray::fromStdString(core_->Svg(content_, {}));
}

void TfrmSheet::Paint(QPainter& painter, const QRectF& page) const {
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height() * 1.25;
    const std::vector<calc::SheetRow> rows = core_->Table(content_);
    const qreal tableHeight = line * static_cast<qreal>(rows.size() + 1);

    // The drawing as large as the page leaves room for above the table, in its own proportions.
    QSizeF size(calc::kSheetWidth, calc::kSheetHeight);
    size.scale(QSizeF(page.width(), page.height() - tableHeight - line), Qt::KeepAspectRatio);
    const QRectF target(QPointF(page.left() + (page.width() - size.width()) / 2, page.top()), size);
    DrawOnPaper(painter, PaperSvg(), target);

    painter.setPen(Qt::black);
    const std::array<qreal, 3> columns{0, 0.55, 0.78};
    qreal y = page.top() + size.height() + line;
    const auto row = [&](const std::array<QString, 3>& cells, bool bold) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        for (std::size_t c = 0; c < 3; ++c) {
            const qreal left = page.left() + page.width() * columns[c];
            const qreal right = c + 1 < 3 ? page.left() + page.width() * columns[c + 1] : page.right();
            painter.drawText(QRectF(left, y, right - left - 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                             cells[c]);
        }
        y += line;
    };
    row({Translated(calc::kSheetQuantity), Translated(calc::kSheetValue),
         Translated(calc::kSheetFeetAndInches)},
        true);
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    for (const calc::SheetRow& r : rows)
        row({Text(r.item), Text(r.value), Text(r.hint)}, false);
}

bool TfrmSheet::SavePdf(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(windowTitle());
        writer.setCreator(Text(calc::kTitle));
        writer.setPageLayout(QPageLayout(RegionalPaper(), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
        writer.setResolution(300);
        QPainter painter(&writer);
        Paint(painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    return file.commit();
}

bool TfrmSheet::SaveSvg(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    file.write(PaperSvg());
    return file.commit();
}

void TfrmSheet::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageSize(RegionalPaper());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    Paint(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
}

QString TfrmSheet::AskFileName(std::string_view filter, const QString& suffix) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString name =
        Translated(calc::kCuttingSheet).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    QString fileName = QFileDialog::getSaveFileName(
        this, windowTitle(), QDir(folder).filePath(name + QLatin1Char('.') + suffix),
        Translated(filter) + QStringLiteral(" (*.") + suffix + QLatin1Char(')'));
    if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty()) fileName += QLatin1Char('.') + suffix;
    return fileName;
}

void TfrmSheet::AskSavePdf() {
    const QString fileName = AskFileName(calc::kPdfFiles, QStringLiteral("pdf"));
    if (!fileName.isEmpty() && !SavePdf(fileName)) NotSaved(fileName);
}

void TfrmSheet::AskSaveSvg() {
    const QString fileName = AskFileName(calc::kSvgFiles, QStringLiteral("svg"));
    if (!fileName.isEmpty() && !SaveSvg(fileName)) NotSaved(fileName);
}

void TfrmSheet::NotSaved(const QString& fileName) {
    const std::string name = QDir::toNativeSeparators(fileName).toStdString();
    const std::array<std::string_view, 1> parts{name};
    QMessageBox::warning(this, windowTitle(), Text(core_->Fill(calc::kNotSavedPattern, parts)));
}

void TfrmSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A palette from light to dark, or back, draws the sheet in the new colours.
    if (event->type() == QEvent::PaletteChange && drawing_) drawing_->SetSvg(ShownSvg());
}
