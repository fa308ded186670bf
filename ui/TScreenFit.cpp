// SPDX-License-Identifier: GPL-3.0-or-later
#include "TScreenFit.h"

#include "window_frame.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Where the compositor alone decides where windows go, moving one only asks it to refuse.
bool Placeable() {
    return !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

} // namespace

TScreenFit::TScreenFit(QWidget& window, QWidget& pinned)
    : QObject(&window), window_(window), pinned_(pinned) {
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control != &pinned) controls_.append(control);
    window.installEventFilter(this);
    // A control that the focus moves to, by Tab, a click or a shortcut, scrolls into view. The
    // focus a window regains when it is activated leaves the view as the user left it, and the
    // window opens at the top, where reading starts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (scroller_ && before && now && scroller_->widget()->isAncestorOf(now))
            scroller_->ensureWidgetVisible(now);
    });
}

void TScreenFit::Place(QSize content, QPoint position) {
    content_ = content;
    position_ = position;
    pinnedAt_ = pinned_.pos();
    Apply(shown_ ? window_.pos() : position_);
}

bool TScreenFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Before the window is first mapped: ask what frame it will get, and place it with that.
        if (watched == &window_ && !shown_) {
            asked_ = window_frame::Ask(window_);
            Apply(position_);
            shown_ = true;
            if (QWindow* handle = window_.windowHandle()) {
                handle->installEventFilter(this);
                if (!Placeable()) LetCompositorMaximise(*handle);
            }
        }
        break;
    case QEvent::Resize:
        // Restored by the compositor: the window takes its one size again.
        if (restoring_ && watched == &window_ && window_.size() == size_) {
            restoring_ = false;
            Apply(window_.pos());
        }
        break;
    case QEvent::Move:
    case QEvent::Expose:
        // The window system framed the window: where the frame is not the one it was placed with,
        // place it again where it is. Before its first exposure a compositor shows nothing yet.
        if (shown_ && Frame() != used_) Apply(window_.pos());
        break;
    default: break;
    }
    return false;
}

// A compositor insists that a maximised window takes the size it gives, and ends the connection
// of one that keeps its own. Qt's title bar on Wayland offers to maximise any window; so while
// maximised the window may grow, its controls where they are. The compositor restores it in its
// own time, and until it has, the window keeps taking the size it gives.
void TScreenFit::LetCompositorMaximise(QWindow& handle) {
    connect(&handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        restoring_ = state != Qt::WindowMaximized;
        if (!restoring_) window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}

// The frame as the window system reports it, or until it does, as the window manager announced it.
QMargins TScreenFit::Frame() const {
    const QWindow* handle = window_.windowHandle();
    const QMargins reported = handle && handle->handle() ? handle->frameMargins() : QMargins();
    return reported.isNull() ? asked_.value_or(QMargins()) : reported;
}

void TScreenFit::Apply(QPoint position) {
    const QScreen* screen = window_.screen();
    const QMargins frame = Frame();
    used_ = frame;
    const QRect available = screen ? screen->availableGeometry() : QRect(position, content_.grownBy(frame));
    const QSize room = available.size().shrunkBy(frame);
    const int bar = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window_);
    // A scroll bar takes room from the other direction, which may then need one too.
    bool down = content_.height() > room.height();
    const bool across = content_.width() + (down ? bar : 0) > room.width();
    down = down || content_.height() + (across ? bar : 0) > room.height();
    const QSize size(std::min(content_.width() + (down ? bar : 0), room.width()),
                     std::min(content_.height() + (across ? bar : 0), room.height()));
    Scroll(across, down, size);
    size_ = size;
    window_.setFixedSize(size);
    if (!Placeable()) return;
    const QSize outer = size.grownBy(frame);
    const QPoint inside(std::clamp(position.x(), available.left(),
                                   std::max(available.left(), available.right() + 1 - outer.width())),
                        std::clamp(position.y(), available.top(),
                                   std::max(available.top(), available.bottom() + 1 - outer.height())));
    // The window itself is placed inside its frame: a frame that Qt has not learnt yet would be
    // taken for none, and a position with the frame would put the title bar off the screen.
    window_.setGeometry(QRect(inside + QPoint(frame.left(), frame.top()), size));
}

void TScreenFit::Scroll(bool across, bool down, QSize size) {
    if ((across || down) && !scroller_) {
        scroller_ = new QScrollArea(&window_);
        scroller_->setObjectName(QStringLiteral("scroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus); // the controls take the focus, not the area around them
        scroller_->setWidget(new QWidget);
        MoveControls(*scroller_->widget());
        scroller_->show();
    } else if (!across && !down && scroller_) {
        MoveControls(window_);
        delete scroller_;
        scroller_ = nullptr;
    }
    if (!scroller_) {
        pinned_.move(pinnedAt_);
        return;
    }
    // The pinned control's strip keeps the content's bottom below the lowest of the other controls.
    int lowest = 0;
    for (const QWidget* control : std::as_const(controls_))
        lowest = std::max(lowest, control->geometry().bottom() + 1);
    const int strip = content_.height() - lowest;
    scroller_->widget()->setFixedSize(content_.width(), lowest);
    scroller_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller_->setGeometry(QRect(0, 0, size.width(), size.height() - strip));
    pinned_.move(std::min(pinnedAt_.x(), size.width() - (content_.width() - pinnedAt_.x())),
                 size.height() - (content_.height() - pinnedAt_.y()));
    pinned_.raise();
}

// The controls keep their places and their order for Tab: they stay inside the same window.
void TScreenFit::MoveControls(QWidget& to) {
    QWidget* focus = window_.focusWidget();
    for (QWidget* control : std::as_const(controls_)) {
        control->setParent(&to);
        control->show();
    }
    if (focus) focus->setFocus();
}
