// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLayoutFit.h"

#include <QAbstractSpinBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 4;              // design pixels between a text and the next control or an edge
constexpr int kGroupFrame = 2;       // a group box's frame beside its client area
constexpr int kGroupTitleBand = 18;  // the design height above a group box's client area
constexpr int kGroupTitleIndent = 8; // room a style may take on each side of a group box's title
constexpr int kEditMargin = 2;       // a line edit's inner margin on each side, plus one for the cursor
constexpr qreal kStep = 1.0 / 256;   // how finely the factors are searched
constexpr qreal kLargestFactor = 8;  // beyond this no screen shows the window anyway

int Ceil(qreal length) {
    return static_cast<int>(std::ceil(length));
}

// Shaped widths of texts in one font, each text shaped once: captions repeat ("Section length:"
// stands six times), and figures of one shape are measured as one.
class TWidths {
  public:
    explicit TWidths(const QFont& font) : font_(font), metrics_(font) {
        qreal widest = -1;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            if (const qreal advance = metrics_.horizontalAdvance(QChar(digit)); advance > widest) {
                widest = advance;
                widestDigit_ = QChar(digit);
            }
    }

    // A text as the widget draws it.
    int Text(const QWidget& widget, const QString& text) { return Ceil(Advance(widget, text)); }

    // The widest of several figures, and of any other figure of the same shape: every digit counts
    // as the font's widest, so figures of one shape are shaped once, and a font whose digits differ
    // in width is measured right too. Figures three characters shorter than the longest are left
    // out; they are narrower in any font made for reading.
    int Figures(const QWidget& widget, const QStringList& texts) {
        qsizetype longest = 0;
        for (const QString& text : texts)
            longest = std::max(longest, text.size());
        qreal widest = 0;
        for (QString text : texts) {
            if (text.size() + 2 < longest) continue;
            for (QChar& c : text)
                if (c.isDigit()) c = widestDigit_;
            widest = std::max(widest, Advance(widget, text));
        }
        return Ceil(widest);
    }

  private:
    qreal Advance(const QWidget& widget, const QString& text) {
        if (widget.font() != font_) return QFontMetricsF(widget.font()).horizontalAdvance(text);
        auto known = shaped_.constFind(text);
        if (known == shaped_.constEnd()) known = shaped_.insert(text, metrics_.horizontalAdvance(text));
        return *known;
    }

    QFont font_;
    QFontMetricsF metrics_;
    QChar widestDigit_ = u'0';
    QHash<QString, qreal> shaped_;
};

} // namespace

TLayoutFit::TLayoutFit(QWidget& content) : designSize_(content.size()) {
    for (QWidget* widget : content.findChildren<QWidget*>()) {
        // Only the controls placed in the design; the inner parts of spin boxes follow their box.
        const QWidget* parent = widget->parentWidget();
        if (widget->isWindow() || (parent != &content && !qobject_cast<const QGroupBox*>(parent))) continue;
        placed_.push_back({widget, widget->geometry(), 0});
    }
    for (Placed& place : placed_) {
        const QWidget* parent = place.widget->parentWidget();
        const bool inGroup = parent != &content;
        int right = inGroup ? parent->width() - kGroupFrame : designSize_.width();
        for (const Placed& other : placed_) {
            if (other.widget->parentWidget() != parent || other.widget == place.widget) continue;
            const bool sameRow =
                other.design.top() <= place.design.bottom() && other.design.bottom() >= place.design.top();
            if (sameRow && other.design.left() > place.design.left())
                right = std::min(right, other.design.left());
        }
        place.room = right - kGap - place.design.left();
    }
}

QRect TLayoutFit::Scaled(const QRect& design, Factors factors) {
    const int left = qRound(design.left() * factors.across);
    const int top = qRound(design.top() * factors.down);
    const int right = qRound((design.left() + design.width()) * factors.across);
    const int bottom = qRound((design.top() + design.height()) * factors.down);
    return {left, top, right - left, bottom - top};
}

QSize TLayoutFit::Size() const {
    return Scaled(QRect(QPoint(), designSize_), factors_).size();
}

QPoint TLayoutFit::Scaled(QPoint design) const {
    return {qRound(design.x() * factors_.across), qRound(design.y() * factors_.down)};
}

// What each control needs at the current font, in pixels, whatever the factors: measured once.
std::vector<TLayoutFit::Need> TLayoutFit::Measure(const Texts& texts) const {
    std::vector<Need> needs;
    needs.reserve(placed_.size());
    TWidths widths(placed_.empty() ? QFont() : placed_.front().widget->font());
    for (const Placed& place : placed_) {
        const QWidget& widget = *place.widget;
        const int line = Ceil(QFontMetricsF(widget.font()).height());
        Need need{0, line};
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            need.width = texts.contains(&widget) ? widths.Figures(widget, texts.value(&widget))
                                                 : widths.Text(widget, label->text());
        } else if (qobject_cast<const QAbstractSpinBox*>(&widget)) {
            need.width = widths.Figures(widget, texts.value(&widget)) + 2 * kEditMargin + 1;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
            need.width = widths.Text(widget, group->title()) + 2 * kGroupTitleIndent;
        } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
            const QStyle* style = button->style();
            const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            need = {widths.Text(widget, button->text()) + 2 * margins, line + margins};
        }
        needs.push_back(need);
    }
    return needs;
}

// The room a control's text has at the given factors: up to the next control for a label, the
// edit field beside the arrows for a spin box, the title's band for a group box, the whole button
// for a button.
QSize TLayoutFit::Room(std::size_t index, Factors factors) const {
    const Placed& place = placed_[index];
    const QRect rect = Scaled(place.design, factors);
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(place.widget)) {
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.rect = QRect(QPoint(), rect.size());
        option.frame = box->hasFrame();
        option.buttonSymbols = box->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        return box->style()
            ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box)
            .size();
    }
    if (qobject_cast<const QGroupBox*>(place.widget))
        return {rect.width(), qRound(kGroupTitleBand * factors.down)};
    if (qobject_cast<const QPushButton*>(place.widget)) return rect.size();
    return {qRound((place.design.left() + place.room) * factors.across) - rect.left(), rect.height()};
}

TLayoutFit::Factors TLayoutFit::Fit(const Texts& texts) {
    needs_ = Measure(texts);
    results_.clear();
    for (auto text = texts.keyBegin(); text != texts.keyEnd(); ++text)
        if (qobject_cast<const QLabel*>(*text)) results_.insert(*text);
    // No factor below what the labels need in proportion to their design is worth trying.
    Factors lowest;
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (qobject_cast<const QLabel*>(placed_[i].widget) && placed_[i].room > 0) {
            lowest.across = std::max(lowest.across, needs_[i].width / (placed_[i].room + 1.0));
            lowest.down = std::max(lowest.down, needs_[i].height / (placed_[i].design.height() + 1.0));
        }
    const auto from = [](qreal lowestFactor) { return std::floor(lowestFactor / kStep) * kStep; };
    const auto fitsAll = [&](auto fits) {
        for (std::size_t i = 0; i < placed_.size(); ++i)
            if (!fits(needs_[i], i)) return false;
        return true;
    };
    // Heights do not depend on widths, so the factor down comes first.
    Factors factors;
    for (factors.down = from(lowest.down); factors.down < kLargestFactor; factors.down += kStep)
        if (fitsAll([&](const Need& need, std::size_t i) {
                return need.height <= Room(i, {1, factors.down}).height();
            }))
            break;
    for (factors.across = from(lowest.across); factors.across < kLargestFactor; factors.across += kStep)
        if (fitsAll([&](const Need& need, std::size_t i) { return need.width <= Room(i, factors).width(); }))
            break;
    Place(factors);
    return factors;
}

void TLayoutFit::Place(Factors factors) {
    factors_ = factors;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Placed& place = placed_[i];
        QRect rect = Scaled(place.design, factors);
        // A caption wider than designed takes what it needs of its room; a result takes all of it,
        // so that no figure it can show needs the label resized.
        if (qobject_cast<const QLabel*>(place.widget)) {
            const int room = Room(i, factors).width();
            const bool result = results_.contains(place.widget);
            rect.setWidth(result ? room : std::max(rect.width(), std::min(needs_[i].width + 1, room)));
        }
        place.widget->setGeometry(rect);
    }
}
