// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmSheet.h"

#include "calc/language.h"
#include "calc/sheet.h"
#include "calc/sheet_file.h"
#include "ui/focus_ring.h"
#include "ui/form_texts.h"
#include "ui/TFloatSpinBox.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include <cerrno>
#include <unistd.h>

using form_texts::Text;
using form_texts::Translated;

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
void DrawOnPaper(QPainter& painter, const calc::SheetDrawing& drawing, const QRectF& target) {
    QSvgRenderer renderer(QByteArray::fromStdString(calc::SheetSvg(drawing, {}, false)));
    renderer.render(&painter, target);

    const qreal scale = target.width() / calc::kSheetWidth;
    const qreal dpi = painter.device()->logicalDpiY();
    painter.save();
    painter.setPen(Qt::black);
    for (const calc::SheetText& text : drawing.texts) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(text.size * scale * 72 / dpi);
        font.setBold(text.bold);
        const QString words = Text(text.text);
        const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(words);
        qreal x = target.left() + text.x * scale;
        if (text.anchor == "end") x -= width;
        if (text.anchor == "middle") x -= width / 2;
        painter.setFont(font);
        painter.drawText(QPointF(x, target.top() + text.y * scale), words);
    }
    painter.restore();
}

// A write that failed: the reason, and the new file thrown away (QSaveFile discards it unless
// committed), so that the old one stays as it was.
bool Failed(QSaveFile& file, QString* reason, const QString& why = {}) {
    // A write that stopped part of the way left Qt without the system's reason; writing what is
    // left meets the error itself.
    if (file.isOpen()) file.flush();
    if (reason) *reason = why.isEmpty() ? file.errorString() : why;
    file.cancelWriting();
    return false;
}

// The new file, beside the old one until it is complete. QSaveFile refuses an existing file that
// cannot be written without the system's reason (a read-only disk, or no permission): that comes
// from the system itself.
bool Open(QSaveFile& file, QString* reason) {
    const QByteArray path = QFile::encodeName(file.fileName());
    if (::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) != 0)
        return Failed(file, reason, qt_error_string(errno));
    return file.open(QIODevice::WriteOnly) || Failed(file, reason);
}

// The end of a write, checked to the disk: Qt's buffer is written out on commit too, but a failure
// there goes unnoticed, and the old file would be replaced by a truncated one. Only once the
// device took every byte is the new file put in the old one's place.
bool Finish(QSaveFile& file, QString* reason) {
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError)
        return Failed(file, reason);
    // A network file system may report a full disk only when the data goes out.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return Failed(file, reason, qt_error_string(errno));
    if (file.commit()) return true;
    if (reason) *reason = file.errorString();
    return false;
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

void TSheetDrawing::SetSvg(const QByteArray& svg, QSizeF size) {
    if (svg == svg_ && size == size_) return;
    svg_ = svg;
    if (size != size_) {
        size_ = size;
        updateGeometry();
    }
    update();
}

QSize TSheetDrawing::sizeHint() const {
    // The drawing's smallest text as large as the window's texts.
    const qreal scale = std::max(0.75, QFontInfo(font()).pixelSize() / calc::kSheetSmallestText);
    return (size_ * scale).toSize();
}

QRectF TSheetDrawing::Painted() const {
    QSizeF size = size_;
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, 0), size};
}

void TSheetDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QSvgRenderer renderer(svg_);
    const QRectF painted = Painted();
    renderer.render(&painter, painted);
    painter.end();
    if (hasFocus()) focus_ring::Paint(*this, painted, 2);
}

void TSheetDrawing::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

TfrmSheet::TfrmSheet(calc::FormState& form, QWidget* parent) : TSheetWindow(parent, Qt::Window), form_(form) {
    setObjectName(QStringLiteral("frmSheet"));
    setWindowTitle(Text(calc::Fill(calc::kTitlesPattern, {{"first", calc::Tr(calc::kCuttingSheet)},
                                                         {"second", calc::kTitle}})));

    drawing_ = new TSheetDrawing;
    scroll_ = new TSheetScroll;
    scroll_->setObjectName(QStringLiteral("sheetScroll"));
    scroll_->setWidget(drawing_);
    scroll_->setWidgetResizable(true);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A new size of its place fits the drawing to it again, unless the user zoomed it.
    scroll_->viewport()->installEventFilter(this);

    // The sheet's own settings: what the boxes and lists hand the form.
    auto* settings = new QFormLayout;
    settings->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto box = [this](calc::Input input) {
        const calc::InputField& field = calc::FieldOf(input);
        auto* spin = new TFloatSpinBox;
        spin->setObjectName(Text(field.key));
        spin->bind(form_, input);
        spin->setAccessibleName(Text(calc::Meaning(calc::Tr(field.caption))));
        if (const std::string_view unit = calc::UnitInWords(field.unit); !unit.empty())
            spin->setAccessibleDescription(Translated(unit));
        if (!field.hint.empty()) spin->setToolTip(Translated(field.hint));
        connect(spin, &TFloatSpinBox::changed, this, &TfrmSheet::Refresh);
        boxes_[static_cast<std::size_t>(input) - calc::kInputCount] = spin;
        auto* row = new QHBoxLayout;
        row->addWidget(spin);
        auto* unit = new QLabel(Text(field.unit));
        units_[static_cast<std::size_t>(input) - calc::kInputCount] = unit;
        row->addWidget(unit);
        row->addStretch();
        auto* caption = new QLabel(Translated(field.caption));
        caption->setBuddy(spin);
        caption->setAccessibleName(spin->accessibleName());
        return std::pair{caption, row};
    };
    for (const calc::Input input :
         {calc::Input::Allowance, calc::Input::Measured, calc::Input::FormDiameter}) {
        const auto [caption, row] = box(input);
        settings->addRow(caption, row);
    }
    coax_ = new QComboBox;
    coax_->setObjectName(QStringLiteral("coax"));
    for (const calc::Coax& cable : calc::kCoaxes)
        coax_->addItem(Text(cable.name));
    coax_->addItem(Translated(calc::kOtherCoax));
    coax_->setAccessibleName(Text(calc::Meaning(calc::Tr(calc::kCoaxCaption))));
    auto* coaxCaption = new QLabel(Translated(calc::kCoaxCaption));
    coaxCaption->setBuddy(coax_);
    coaxCaption->setAccessibleName(coax_->accessibleName());
    settings->addRow(coaxCaption, coax_);
    connect(coax_, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.ChooseCoax(static_cast<std::size_t>(index));
        ShowChoice();
        Refresh();
    });
    // The typed cable: its two diameters and its jacket, in sight only for "Other".
    typed_ = new QWidget;
    auto* typed = new QFormLayout(typed_);
    typed->setContentsMargins(0, 0, 0, 0);
    typed->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const calc::Input input : {calc::Input::BraidDiameter, calc::Input::JacketDiameter}) {
        const auto [caption, row] = box(input);
        typed->addRow(caption, row);
    }
    jacket_ = new QComboBox;
    jacket_->setObjectName(QStringLiteral("jacket"));
    for (const calc::Jacket material : calc::kJackets)
        jacket_->addItem(Text(calc::JacketName(material)));
    jacket_->setAccessibleName(Text(calc::Meaning(calc::Tr(calc::kJacketCaption))));
    auto* jacketCaption = new QLabel(Translated(calc::kJacketCaption));
    jacketCaption->setBuddy(jacket_);
    jacketCaption->setAccessibleName(jacket_->accessibleName());
    typed->addRow(jacketCaption, jacket_);
    connect(jacket_, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.ChooseJacket(calc::kJackets[static_cast<std::size_t>(std::max(index, 0))]);
        Refresh();
    });
    settings->addRow(typed_);

    table_ = new QTableWidget(0, 3);
    table_->setObjectName(QStringLiteral("sheetTable"));
    table_->setHorizontalHeaderLabels({Translated(calc::kSheetQuantity), Translated(calc::kSheetValue),
                                       Translated(calc::kSheetFeetAndInches)});
    table_->setAccessibleName(Translated(calc::kCuttingSheet));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    // A long quantity wraps in its column rather than pushing the figures out of sight.
    table_->setWordWrap(true);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The figures' columns as wide as their texts, measured as they change (see Refresh).
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);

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

    const auto key = [this](const QList<QKeySequence>& keys, void (TfrmSheet::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    print->setToolTip(
        key({QKeySequence::Print}, &TfrmSheet::Print)->shortcut().toString(QKeySequence::NativeText));
    auto* closeKey = new QAction(this);
    closeKey->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
    key(QKeySequence::keyBindings(QKeySequence::ZoomIn), &TfrmSheet::ZoomIn);
    key(QKeySequence::keyBindings(QKeySequence::ZoomOut), &TfrmSheet::ZoomOut);
    key({QKeySequence(Qt::CTRL | Qt::Key_0)}, &TfrmSheet::ZoomToFit);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {print, pdf, svg})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    // The drawing on the left, as large as the window lets it be; its settings and the table of
    // every figure on the right.
    auto* side = new QVBoxLayout;
    side->addLayout(settings);
    side->addWidget(table_, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(scroll_, 3);
    body->addLayout(side, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    QWidget* previous = drawing_;
    for (QWidget* next :
         std::initializer_list<QWidget*>{boxes_[0], boxes_[1], boxes_[2], coax_, boxes_[3], boxes_[4],
                                         jacket_, table_, print, pdf, svg, close}) {
        setTabOrder(previous, next);
        previous = next;
    }
    drawing_->setFocus();
    ShowChoice();
    Refresh();
    FitScreen();
}

void TfrmSheet::FitScreen() {
    // Room for the drawing at a legible size beside its settings and table, as far as the screen
    // allows; the drawing fits whatever room it gets.
    const QSize drawing = drawing_->sizeHint();
    QSize wanted(drawing.width() + 40 + table_->minimumWidth() + 16 * fontMetrics().averageCharWidth(),
                 drawing.height() + 4 * fontMetrics().height());
    if (const QScreen* on = screen()) wanted = wanted.boundedTo(on->availableGeometry().size() * 0.9);
    resize(wanted);
}

void TfrmSheet::Reopen() {
    ZoomToFit();
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
}

void TfrmSheet::ZoomIn() {
    // From the fitted size, or the last zoom, a quarter larger each time, up to four times the
    // drawing's own units.
    const qreal now = zoom_.value_or(drawing_->Painted().width() / calc::kSheetWidth);
    zoom_ = std::min(4.0, now * 1.25);
    ApplyZoom();
}

void TfrmSheet::ZoomOut() {
    if (!zoom_) return;
    const qreal fitted = std::min(scroll_->viewport()->width() / drawing_->DrawingSize().width(),
                                  scroll_->viewport()->height() / drawing_->DrawingSize().height());
    zoom_ = *zoom_ / 1.25;
    if (*zoom_ <= fitted) zoom_.reset();
    ApplyZoom();
}

void TfrmSheet::ZoomToFit() {
    zoom_.reset();
    ApplyZoom();
}

void TfrmSheet::ApplyZoom() {
    FitPlace();
    if (!zoom_) {
        scroll_->setWidgetResizable(true);
        return;
    }
    scroll_->setWidgetResizable(false);
    drawing_->resize((drawing_->DrawingSize() * *zoom_).toSize());
}

void TfrmSheet::FitPlace() {
    int widest = QWIDGETSIZE_MAX;
    if (!zoom_) {
        const int frame = 2 * scroll_->frameWidth();
        const QSizeF drawing = drawing_->DrawingSize();
        widest = qCeil((scroll_->height() - frame) * drawing.width() / drawing.height()) + frame;
    }
    if (scroll_->maximumWidth() != widest) scroll_->setMaximumWidth(widest);
}

void TfrmSheet::resizeEvent(QResizeEvent* event) {
    TSheetWindow::resizeEvent(event);
    FitPlace();
}

bool TfrmSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && !zoom_) ApplyZoom();
    return QWidget::eventFilter(watched, event);
}

// The typed cable's rows only where the cable is typed; the lists show the form's choice.
void TfrmSheet::ShowChoice() {
    const calc::View& view = form_.Current();
    const QSignalBlocker coax(coax_), jacket(jacket_);
    coax_->setCurrentIndex(static_cast<int>(view.coax));
    jacket_->setCurrentIndex(static_cast<int>(
        std::find(calc::kJackets.begin(), calc::kJackets.end(), view.jacket) - calc::kJackets.begin()));
    typed_->setVisible(view.TypedCoax());
}

// A box with the focus rewrites its text when it goes with the window; by then the window is gone,
// so nothing may reach its handlers, nor the form, which may be going too.
TfrmSheet::~TfrmSheet() {
    for (TFloatSpinBox* box : boxes_) {
        disconnect(box, nullptr, this, nullptr);
        box->unbind();
    }
    disconnect(coax_, nullptr, this, nullptr);
    disconnect(jacket_, nullptr, this, nullptr);
}

void TfrmSheet::Refresh() {
    content_ = form_.Sheet();
    drawing_->SetSvg(ShownSvg(), QSizeF(calc::kSheetWidth, content_.drawing.height));
    FitPlace();
    // Each unit read in words, in the form its box's figure takes.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const QString words = Text(form_.Current().boxes[calc::kInputCount + i].unit);
        if (units_[i]->accessibleName() != words) units_[i]->setAccessibleName(words);
    }
    drawing_->setAccessibleName(Text(content_.drawing.description));
    // The builder's notes, which the drawing shows, for a screen reader in words.
    drawing_->setAccessibleDescription(Text(calc::NotesInWords(content_.build.notes)));
    const std::vector<calc::SheetRow>& rows = content_.table;
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each cell as shown, and as a screen reader says it: units and the band's dash in words.
        const std::array<std::array<const std::string*, 2>, 3> cells{{{&rows[i].item, &rows[i].spokenItem},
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
    // The figures whole, and room for a quantity's words beside them.
    table_->resizeColumnToContents(1);
    table_->resizeColumnToContents(2);
    const QHeaderView& header = *table_->horizontalHeader();
    const int quantity = 16 * table_->fontMetrics().averageCharWidth();
    table_->setMinimumWidth(quantity + header.sectionSize(1) + header.sectionSize(2) +
                            table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth());
}

QByteArray TfrmSheet::ShownSvg() const {
    const std::string ink = palette().color(QPalette::WindowText).name().toStdString();
    const std::string paper = palette().color(QPalette::Base).name().toStdString();
    return QByteArray::fromStdString(calc::SheetSvg(content_.drawing, {.ink = ink, .paper = paper}));
}

QByteArray TfrmSheet::PaperSvg() const {
    return QByteArray::fromStdString(calc::SheetSvg(content_.drawing));
}

void TfrmSheet::Paint(QPainter& painter, const QRectF& page) const {
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height() * 1.25;
    const std::vector<calc::SheetRow>& rows = content_.table;
    const qreal tableHeight = line * static_cast<qreal>(rows.size() + 1);

    // The drawing as large as the page leaves room for above the table, in its own proportions.
    QSizeF size(calc::kSheetWidth, content_.drawing.height);
    size.scale(QSizeF(page.width(), page.height() - tableHeight - line), Qt::KeepAspectRatio);
    const QRectF target(QPointF(page.left() + (page.width() - size.width()) / 2, page.top()), size);
    DrawOnPaper(painter, content_.drawing, target);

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

bool TfrmSheet::SavePdf(const QString& fileName, QString* reason) const {
    return WritePdf(fileName, QPageLayout(RegionalPaper(), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)),
                    reason);
}

bool TfrmSheet::WritePdf(const QString& fileName, const QPageLayout& layout, QString* reason) const {
    QSaveFile file(fileName);
    if (!Open(file, reason)) return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(windowTitle());
        writer.setCreator(Text(calc::kTitle));
        writer.setPageLayout(layout);
        writer.setResolution(300);
        QPainter painter;
        if (painter.begin(&writer)) {
            Paint(painter, QRectF(0, 0, writer.width(), writer.height()));
            painted = painter.end();
        }
    }
    return painted ? Finish(file, reason) : Failed(file, reason);
}

bool TfrmSheet::SaveSvg(const QString& fileName, QString* reason) const {
    QSaveFile file(fileName);
    if (!Open(file, reason)) return false;
    for (const QByteArray& part : {QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"), PaperSvg()})
        if (file.write(part) != part.size()) return Failed(file, reason);
    return Finish(file, reason);
}

QString TfrmSheet::SuggestedFile(const QString& suffix) const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QString name = Text(content_.fileName);
    return QDir(folder).filePath(name + QLatin1Char('.') + suffix);
}

void TfrmSheet::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // Qt's dialog offers the document's name for a print to a file, less what follows its last
    // full stop, which here is the suffix.
    printer.setDocName(Text(content_.fileName) + QStringLiteral(".pdf"));
    printer.setPageSize(RegionalPaper());
    for (;;) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            // A print to a file is saved as a PDF is: the printer itself would replace the old file
            // with whatever part of the new one it managed to write.
            QString reason;
            if (WritePdf(printer.outputFileName(), printer.pageLayout(), &reason)) return;
            NotSaved(printer.outputFileName(), reason);
        } else {
            if (PrintOn(printer)) return;
            NotPrinted(printer.printerName());
        }
    }
}

bool TfrmSheet::PrintOn(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    Paint(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    return painter.end() && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

void TfrmSheet::AskSavePdf() {
    AskSave(calc::kPdfFiles, QStringLiteral("pdf"), &TfrmSheet::SavePdf);
}

void TfrmSheet::AskSaveSvg() {
    AskSave(calc::kSvgFiles, QStringLiteral("svg"), &TfrmSheet::SaveSvg);
}

// Until the sheet is saved or the user gives up: after a failure the dialog comes back with the
// same folder and name, so that another place can be chosen.
void TfrmSheet::AskSave(std::string_view filter, const QString& suffix, Save save) {
    QString fileName = SuggestedFile(suffix);
    for (;;) {
        fileName = AskFileName(filter, suffix, fileName);
        if (fileName.isEmpty()) return;
        QString reason;
        if ((this->*save)(fileName, &reason)) return;
        NotSaved(fileName, reason);
    }
}

// The name the user chose, its suffix added; empty where the user gave up.
QString TfrmSheet::AskFileName(std::string_view filter, const QString& suffix, const QString& start) {
    QString fileName = start;
    for (;;) {
        QFileDialog dialog(this, windowTitle());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog adds the suffix to a name typed without it before it asks whether to replace
        // that file.
        dialog.setDefaultSuffix(suffix);
        dialog.setNameFilter(Translated(filter) + QStringLiteral(" (*.") + suffix + QLatin1Char(')'));
        const QFileInfo file(fileName);
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        fileName = dialog.selectedFiles().constFirst();
        // A platform's own dialog asks about the name as typed, and Qt adds the suffix only after
        // it: there the question for the file that will be written is asked here. Qt's dialog,
        // made of widgets, asked it already.
        const bool askedForThisName = dialog.findChild<QLineEdit*>() != nullptr;
        if (askedForThisName || !QFileInfo::exists(fileName)) return fileName;
        const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(fileName).fileName());
        if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes)
            return fileName;
    }
}

void TfrmSheet::NotSaved(const QString& fileName, const QString& reason) {
    const std::string name = QDir::toNativeSeparators(fileName).toStdString();
    const std::string why = reason.toStdString();
    QMessageBox::warning(this, windowTitle(),
                         Text(calc::Fill(calc::kNotSavedPattern, {{"file", name}, {"reason", why}})));
}

void TfrmSheet::NotPrinted(const QString& printer) {
    const std::string name = printer.toStdString();
    QMessageBox::warning(this, windowTitle(),
                         Text(calc::Fill(calc::kNotPrintedPattern, {{"printer", name}})));
}

void TfrmSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A palette from light to dark, or back, draws the sheet in the new colours.
    if (event->type() == QEvent::PaletteChange && drawing_)
        drawing_->SetSvg(ShownSvg(), drawing_->DrawingSize());
}
