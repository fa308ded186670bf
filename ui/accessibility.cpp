// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "TAnnouncer.h"
#include "TLinkLabel.h"
#include "TResultLabel.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {

// One line of text read through the text interface where it is drawn: from the left of its area,
// centred upright, in the font of the widget that draws it. What is read may differ from what is
// drawn (a caption in words, without its colons): its characters then share the drawn text's width.
class TLineText : public QAccessibleTextInterface {
  public:
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        const QWidget& drawer = Drawer();
        const QFontMetricsF metrics(drawer.font());
        const QRect area = TextArea();
        const qreal read = metrics.horizontalAdvance(shown);
        const qreal scale = read > 0 ? metrics.horizontalAdvance(Drawn()) / read : 1;
        const qreal left = area.left() + metrics.horizontalAdvance(shown.left(offset)) * scale;
        const qreal width = metrics.horizontalAdvance(shown.mid(offset, 1)) * scale;
        const qreal top = area.top() + (area.height() - metrics.height()) / 2;
        const QRectF local(left, top, width, metrics.height());
        return QRect(drawer.mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }

    // Selection and cursor belong to the mouse; the interface reports none.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  protected:
    // What is read, and what is drawn.
    virtual QString Shown() const = 0;
    virtual QString Drawn() const { return Shown(); }
    virtual const QWidget& Drawer() const = 0;
    // Where the text is drawn, in the drawer's coordinates.
    virtual QRect TextArea() const = 0;
};

// A group box's title, read on its own: a line of text above the rows it groups, which the rows
// inside name among their labels. Qt gives a group box no part for its title, so this one stands
// for it as the group's first child.
class TGroupTitleAccessible : public QAccessibleInterface, public TLineText {
  public:
    explicit TGroupTitleAccessible(QGroupBox* group) : group_(group) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }
    bool isValid() const override { return !group_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return group_->window()->windowHandle(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(group_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? Shown() : QString();
    }
    using TLineText::text;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return QRect(group_->mapToGlobal(TextArea().topLeft()), TextArea().size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !group_->isVisible();
        return state;
    }

  protected:
    // The group's meaning where it has one, which names the section that the title leaves to the
    // column.
    QString Shown() const override {
        return group_->accessibleName().isEmpty() ? group_->title() : group_->accessibleName();
    }
    QString Drawn() const override { return group_->title(); }
    const QWidget& Drawer() const override { return *group_; }
    QRect TextArea() const override {
        QStyleOptionGroupBox option;
        option.initFrom(group_.data());
        option.text = group_->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = group_->alignment();
        return group_->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                               group_.data());
    }

  private:
    QPointer<QGroupBox> group_;
};

// A group box named by its title, with the title as its first child.
class TGroupAccessible : public QAccessibleWidget {
  public:
    explicit TGroupAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {
        title_ = QAccessible::registerAccessibleInterface(
            new TGroupTitleAccessible(static_cast<QGroupBox*>(widget)));
    }
    ~TGroupAccessible() override { QAccessible::deleteAccessibleInterface(title_); }

    QAccessibleInterface* Title() const { return QAccessible::accessibleInterface(title_); }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QGroupBox*>(widget())->title();
        return QAccessibleWidget::text(type);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? Title() : QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == Title()) return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? index : index + 1;
    }

  private:
    QAccessible::Id title_;
};

// A label read as text. A result is named by what it is and read as its figure, with the
// description it keeps up to date without telling anybody. A caption is named and read in words,
// where it is drawn.
class TLabelAccessible : public QAccessibleWidget, public TLineText {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        const QString own = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && own.isEmpty()) return Drawn();
        if (type == QAccessible::Description)
            if (const auto* result = qobject_cast<const TResultLabel*>(widget()))
                return result->description();
        return own;
    }
    using TLineText::text;

    // A label inside a group box is labelled by the group's title rather than by the group itself:
    // readers leave out labels that contain what they label.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        for (auto& [target, relation] : relations)
            if (relation & QAccessible::Label)
                if (auto* group = dynamic_cast<TGroupAccessible*>(target);
                    group && group->object() == widget()->parentWidget())
                    target = group->Title();
        return relations;
    }

  protected:
    // A caption reads as its name, a result in words; anything else as it is drawn.
    QString Shown() const override {
        if (const auto* result = qobject_cast<const TResultLabel*>(widget())) return result->spoken();
        const bool caption =
            !qobject_cast<const TResultLabel*>(widget()) && !qobject_cast<const TLinkLabel*>(widget());
        return caption && !widget()->accessibleName().isEmpty() ? widget()->accessibleName() : Drawn();
    }
    QString Drawn() const override { return static_cast<const QLabel*>(widget())->text(); }
    const QWidget& Drawer() const override { return *widget(); }
    QRect TextArea() const override { return widget()->contentsRect(); }
};

// A widget that offers its actions to screen readers by their texts, with their shortcuts; the
// one it does when pressed, if it has one, is offered as Press.
template <typename Base> class TActionsAccessible : public Base {
  public:
    TActionsAccessible(QWidget* widget, QAccessible::Role role, QAction* press = nullptr)
        : Base(widget, role), press_(press) {}

    QStringList actionNames() const override {
        QStringList names;
        if (press_) names << QAccessibleActionInterface::pressAction();
        for (const QAction* action : Others())
            names << action->text();
        return names + Base::actionNames();
    }
    void doAction(const QString& name) override {
        if (QAction* action = Find(name)) return action->trigger();
        Base::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (const QAction* action = Find(name); action && !action->shortcut().isEmpty())
            return {action->shortcut().toString(QKeySequence::NativeText)};
        return Base::keyBindingsForAction(name);
    }

  private:
    QList<QAction*> Others() const {
        QList<QAction*> others = this->widget()->actions();
        others.removeAll(press_);
        return others;
    }
    QAction* Find(const QString& name) const {
        if (press_ && name == QAccessibleActionInterface::pressAction()) return press_;
        for (QAction* action : Others())
            if (action->text() == name) return action;
        return nullptr;
    }

    QPointer<QAction> press_;
};

// The link, which takes the focus by Tab, by a click and from a screen reader whether or not its
// focus policy says so at the moment (TLinkLabel).
class TLinkAccessible : public TActionsAccessible<TLabelAccessible> {
    using Base = TActionsAccessible<TLabelAccessible>;

  public:
    explicit TLinkAccessible(TLinkLabel* link) : Base(link, QAccessible::Link, link->copyAction()) {}

    QAccessible::State state() const override {
        QAccessible::State state = Base::state();
        state.focusable = true;
        return state;
    }
    QStringList actionNames() const override {
        QStringList names = Base::actionNames();
        if (widget()->isEnabled() && !names.contains(setFocusAction())) names << setFocusAction();
        return names;
    }
};

// A scroll bar of the window, which only the mouse needs: the keyboard scrolls by moving the focus,
// and reading the window line by line would meet it as a line of its own.
class TMouseOnlyAccessible : public QAccessibleWidget {
  public:
    explicit TMouseOnlyAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ScrollBar) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* link = qobject_cast<TLinkLabel*>(widget)) return new TLinkAccessible(link);
    if (qobject_cast<TResultLabel*>(widget)) return new TLabelAccessible(widget, QAccessible::Paragraph);
    if (qobject_cast<QLabel*>(widget) && !widget->accessibleName().isEmpty())
        return new TLabelAccessible(widget, QAccessible::StaticText);
    if (qobject_cast<QGroupBox*>(widget)) return new TGroupAccessible(widget);
    if (qobject_cast<TAnnouncer*>(widget)) return new QAccessibleWidget(widget, QAccessible::Notification);
    if (qobject_cast<QScrollBar*>(widget)) return new TMouseOnlyAccessible(widget);
    // The program's window, which offers its own actions.
    if (widget->windowType() == Qt::Window && !widget->actions().isEmpty())
        return new TActionsAccessible<QAccessibleWidget>(widget, QAccessible::Window);
    return nullptr;
}

// A screen reader follows the control with the focus and reads the others when it comes to them:
// telling it of every figure at every keystroke only delays what it says. So a result tells of
// its text only while it has the focus; the rest goes on to the accessibility bus.
void Update(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        if (const auto* result = qobject_cast<const TResultLabel*>(event->object());
            result && !result->hasFocus())
            return;
        break;
    default: break;
    }
    // Qt hands the event on where no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Update);
}

} // namespace

namespace accessibility {

void Install() {
    QAccessible::installFactory(Factory);
    QAccessible::installUpdateHandler(Update);
}

} // namespace accessibility
