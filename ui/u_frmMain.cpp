#include "u_frmMain.h"

#include "calc/decimal_symbol.h"
#include "calc/dipole.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Width a caption may take: up to the next control on its row, or to its parent's right edge.
int Room(const QLabel* caption) {
    constexpr int gap = 4;
    const QRect place = caption->geometry();
    int right = caption->parentWidget()->width() - gap;
    for (const QObject* object : caption->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (sibling && sibling != caption && sibling->x() > place.x() && sibling->y() < place.bottom() &&
            sibling->geometry().bottom() > place.y())
            right = std::min(right, sibling->x());
    }
    return right - gap - place.x();
}

// Caption widths from their characters' advances, each looked up once: shaping every caption would
// cost more than the rest of building the window. Kerning only narrows Latin text, and the pixel
// added covers rounding.
class TCaptionMeter {
  public:
    explicit TCaptionMeter(const QFont& font) : metrics_(font) { advances_.fill(-1); }

    qreal width(const QString& text) {
        qreal width = 1;
        for (const QChar c : text) {
            if (c.unicode() >= advances_.size()) {
                width += metrics_.horizontalAdvance(c);
                continue;
            }
            qreal& advance = advances_[c.unicode()];
            if (advance < 0) advance = metrics_.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

  private:
    QFontMetricsF metrics_;
    std::array<qreal, 128> advances_;
};

} // namespace

TfrmMain::TfrmMain(TRegionalSource regional, QWidget* parent)
    : QWidget(parent), regional_(std::move(regional)) {
    setObjectName(QStringLiteral("frmMain"));
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    move(54, 194);
    FitFontToCaptions();

    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const std::string_view name = calc::kResultLabels[i];
        results_[i] =
            findChild<TResultLabel*>(QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())));
        Q_ASSERT(results_[i]);
    }

    ReadRegionalSettings();
    for (TFloatSpinBox* box : Boxes())
        box->rewriteText();

    connect(fseFrq, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrqChange);
    connect(fseFrq1, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq1Change);
    connect(fseFrq2, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq2Change);
    connect(fseFrq3, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq3Change);
    connect(fseFrq4, &TFloatSpinBox::textChanged, this, &TfrmMain::fseFrq4Change);
    connect(Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    Label42->installEventFilter(this);

    Button1->setFocus();
}

// The box with the focus rewrites its text when the window takes the focus away on destruction;
// by then this class is gone, so nothing may reach its handlers.
TfrmMain::~TfrmMain() {
    for (TFloatSpinBox* box : Boxes())
        disconnect(box, nullptr, this, nullptr);
}

std::array<TFloatSpinBox*, 5> TfrmMain::Boxes() const {
    return {fseFrq, fseFrq1, fseFrq2, fseFrq3, fseFrq4};
}

void TfrmMain::Recalculate() {
    const calc::Inputs inputs{fseFrq->value(), fseFrq1->value(), fseFrq2->value(), fseFrq3->value(),
                              fseFrq4->value()};
    const calc::Quantities quantities = calc::Calculate(inputs);
    const calc::ResultTexts texts = calc::FormatResults(quantities, separator_);
    const calc::ResultTexts hints = calc::FormatImperialHints(quantities, separator_);
    for (std::size_t i = 0; i < calc::kResultCount; ++i)
        results_[i]->setResult(Latin1(texts[i]), Latin1(hints[i]));
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) ReadRegionalSettings();
    QWidget::changeEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label42 && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label42DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::FormShow() {
    Recalculate();
}
void TfrmMain::fseFrqChange() {
    Recalculate();
}
void TfrmMain::fseFrq1Change() {
    Recalculate();
}
void TfrmMain::fseFrq2Change() {
    Recalculate();
}
void TfrmMain::fseFrq3Change() {
    Recalculate();
}
void TfrmMain::fseFrq4Change() {
    Recalculate();
}

void TfrmMain::Button1Click() {
    QCoreApplication::quit();
}

void TfrmMain::Label42DblClick() {
    QGuiApplication::clipboard()->setText(Label42->text());
}

// The layout is in fixed pixels at 96 dpi, made for a narrow font; a wider one would cut captions, so
// the window's font shrinks until every caption fits its room, which each caption then takes whole.
// Measuring is the costly part of starting, so each font size is measured once.
void TfrmMain::FitFontToCaptions() {
    QList<std::pair<QLabel*, int>> captions;
    for (QLabel* label : findChildren<QLabel*>())
        if (!qobject_cast<TResultLabel*>(label)) captions.append({label, Room(label)});

    QFont fitted = font();
    for (int attempt = 0; attempt < 8 && fitted.pointSizeF() > 6; ++attempt) {
        TCaptionMeter meter(fitted);
        qreal overflow = 1;
        for (const auto& [label, room] : captions)
            overflow = std::max(overflow, meter.width(label->text()) / room);
        if (overflow <= 1) break;
        fitted.setPointSizeF(std::floor(fitted.pointSizeF() / overflow * 4) / 4);
    }
    if (fitted != font()) setFont(fitted);
    for (const auto& [label, room] : captions)
        label->resize(room, label->height());
}

// Texts already shown keep their separator until they are next written.
void TfrmMain::ReadRegionalSettings() {
    const TRegionalFormat format = regional_();
    separator_ = calc::ReduceDecimalSymbol(format.decimalSymbol.toStdU32String());
    for (TFloatSpinBox* box : Boxes())
        box->setSeparators(separator_, format.groupSeparator);
}
