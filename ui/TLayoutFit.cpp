// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLayoutFit.h"

#include <QAbstractSpinBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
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
constexpr qreal kStep = 1.0 / 256;   // how finely the factor is searched
constexpr qreal kLargestFactor = 8;  // beyond this no screen shows the window anyway
constexpr qreal kSureFraction = 0.9; // an estimated caption below this part of its room fits

qreal LineHeight(const QWidget& widget) {
    return QFontMetricsF(widget.font()).height();
}

// The right edge of the area the parent gives its children, in design pixels.
int ContentRight(const QWidget& parent, const QSize& designSize) {
    return qobject_cast<const QGroupBox*>(&parent) ? designSize.width() - kGroupFrame : designSize.width();
}

} // namespace

// Shaped advances of texts in one font, each text shaped once: shaping is the costly part of
// starting, and captions repeat ("Section length:" stands six times).
class TLayoutFit::TAdvances {
  public:
    explicit TAdvances(const QFont& font) : font_(font), metrics_(font), raw_(QRawFont::fromFont(font)) {
        qreal widest = -1;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            if (const qreal advance = metrics_.horizontalAdvance(QChar(digit)); advance > widest) {
                widest = advance;
                widestDigit_ = QChar(digit);
            }
    }

    // A caption as the widget draws it.
    int Caption(const QWidget& widget, const QString& text) { return Ceil(Advance(widget, text)); }

    // A caption's width from its characters' advances, without shaping: kerning, which shaping
    // adds, moves it by a fraction of a pixel. A character the font lacks is drawn from another
    // font, which only shaping knows, so such a caption is shaped at once.
    int Estimate(const QWidget& widget, const QString& text) {
        if (widget.font() != font_ || !raw_.isValid()) return Caption(widget, text);
        const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
        if (glyphs.size() != text.size() || glyphs.contains(0)) return Caption(widget, text);
        qreal sum = 0;
        for (const QPointF advance : raw_.advancesForGlyphIndexes(glyphs))
            sum += advance.x();
        return Ceil(sum);
    }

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
    static int Ceil(qreal width) { return static_cast<int>(std::ceil(width)); }

    qreal Advance(const QWidget& widget, const QString& text) {
        if (widget.font() != font_) return QFontMetricsF(widget.font()).horizontalAdvance(text);
        auto known = shaped_.constFind(text);
        if (known == shaped_.constEnd()) known = shaped_.insert(text, metrics_.horizontalAdvance(text));
        return *known;
    }

    QFont font_;
    QFontMetricsF metrics_;
    QRawFont raw_;
    QChar widestDigit_ = u'0';
    QHash<QString, qreal> shaped_;
};

TLayoutFit::TLayoutFit(QWidget& window)
    : window_(window), designPosition_(window.pos()), designSize_(window.size()) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Only the controls placed in the design; the inner parts of spin boxes follow their box.
        const QWidget* parent = widget->parentWidget();
        if (widget->isWindow() || (parent != &window && !qobject_cast<const QGroupBox*>(parent))) continue;
        placed_.push_back({widget, widget->geometry(), 0});
    }
    for (Placed& place : placed_) {
        const QWidget* parent = place.widget->parentWidget();
        const QSize parentSize = parent == &window ? designSize_ : parent->size();
        int right = ContentRight(*parent, parentSize);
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

QRect TLayoutFit::Scaled(const QRect& design, qreal factor) const {
    // Edges are scaled, not sizes, so that neighbours stay apart by their scaled gap.
    const int left = qRound(design.left() * factor);
    const int top = qRound(design.top() * factor);
    const int right = qRound((design.left() + design.width()) * factor);
    const int bottom = qRound((design.top() + design.height()) * factor);
    return {left, top, right - left, bottom - top};
}

// What each control needs at the current font, in pixels, whatever the factor: measured once.
// Captions are first estimated; Fit() shapes those that come close to their room.
std::vector<TLayoutFit::Need> TLayoutFit::Measure(const Texts& texts, TAdvances& advances) const {
    std::vector<Need> needs;
    needs.reserve(placed_.size());
    for (const Placed& place : placed_) {
        const QWidget& widget = *place.widget;
        const int line = static_cast<int>(std::ceil(LineHeight(widget)));
        Need need{place.widget, 0, line, {}, 0};
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            if (texts.contains(&widget))
                need.width = advances.Figures(widget, texts.value(&widget));
            else
                need.caption = label->text();
        } else if (qobject_cast<const QAbstractSpinBox*>(&widget)) {
            need.width = advances.Figures(widget, texts.value(&widget)) + 2 * kEditMargin + 1;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
            need.caption = group->title();
            need.around = 2 * kGroupTitleIndent;
        } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
            const QStyle* style = button->style();
            const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            need.caption = button->text();
            need.around = 2 * margins;
            need.height = line + margins;
        }
        if (!need.caption.isNull()) need.width = advances.Estimate(widget, need.caption) + need.around;
        needs.push_back(need);
    }
    return needs;
}

// The room a control's text has at a factor: up to the next control for a label, beside the
// arrows for a spin box, the title's band for a group box, the whole button for a button.
QSize TLayoutFit::Room(std::size_t index, qreal factor) const {
    const Placed& place = placed_[index];
    const QRect rect = Scaled(place.design, factor);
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
    if (qobject_cast<const QGroupBox*>(place.widget)) return {rect.width(), qRound(kGroupTitleBand * factor)};
    if (qobject_cast<const QPushButton*>(place.widget)) return rect.size();
    return {qRound((place.design.left() + place.room) * factor) - rect.left(), rect.height()};
}

bool TLayoutFit::Fits(qreal factor, const std::vector<Need>& needs) const {
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const QSize room = Room(i, factor);
        if (needs[i].width > room.width() || needs[i].height > room.height()) return false;
    }
    return true;
}

qreal TLayoutFit::Search(const std::vector<Need>& needs) const {
    // No factor below what the labels need in proportion to their design is worth trying.
    qreal factor = 1;
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (qobject_cast<const QLabel*>(placed_[i].widget) && placed_[i].room > 0)
            factor = std::max({factor, needs[i].width / (placed_[i].room + 1.0),
                               needs[i].height / (placed_[i].design.height() + 1.0)});
    factor = std::floor(factor / kStep) * kStep;
    while (factor < kLargestFactor && !Fits(factor, needs))
        factor += kStep;
    return factor;
}

qreal TLayoutFit::Fit(const Texts& texts) {
    TAdvances advances(window_.font());
    std::vector<Need> needs = Measure(texts, advances);
    qreal factor = Search(needs);
    // Captions whose estimate comes within a tenth of their room are shaped, and where one needs
    // more than estimated the search runs again. Kerning never widens a caption by a tenth.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < needs.size(); ++i) {
            Need& need = needs[i];
            if (need.caption.isNull() || need.width < kSureFraction * Room(i, factor).width()) continue;
            const int exact = advances.Caption(*need.widget, need.caption) + need.around;
            grew = grew || exact > need.width;
            need.width = exact;
            need.caption = QString();
        }
        if (grew) factor = Search(needs);
    }

    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Placed& place = placed_[i];
        QRect rect = Scaled(place.design, factor);
        // A caption wider than designed takes what it needs of its room; a result takes all of it,
        // so that no figure it can show needs the label resized.
        if (qobject_cast<const QLabel*>(place.widget)) {
            const int room = qRound((place.design.left() + place.room) * factor) - rect.left();
            const bool result = texts.contains(place.widget);
            rect.setWidth(result ? room : std::max(rect.width(), std::min(needs[i].width + 1, room)));
        }
        place.widget->setGeometry(rect);
    }
    window_.setFixedSize(Scaled(QRect(QPoint(), designSize_), factor).size());
    window_.move(Scaled(QRect(designPosition_, QSize()), factor).topLeft());
    KeepOnScreen();
    return factor;
}

void TLayoutFit::KeepOnScreen() {
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // The frame is known once the window is shown; before that the window alone is kept inside.
    const QRect frame = window_.frameGeometry();
    const int x = std::clamp(frame.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft()) window_.move(x, y); // a window's position is its frame's
}
