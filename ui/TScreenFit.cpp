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
#include <cmath>

namespace {

// Where the compositor alone decides where windows go, moving one only asks it to refuse.
bool Placeable() {
    return !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

// Pixels kept between a control the focus moves to and the edge of the view it scrolls into.
constexpr int kFocusMargin = 12;
// The frame of a window manager that has not told it yet: enough for a title bar and a border, so
// that a window sized to the screen reaches no further than the screen before the frame is known.
constexpr QMargins kUntoldFrame(4, 40, 4, 4);
constexpr QLatin1StringView kScroller("scroller");

} // namespace

TScreenFit::TScreenFit(QWidget& window, QWidget& pinned)
    : QObject(&window), window_(window), pinned_(pinned) {
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control != &pinned) controls_.append(control);
    window.installEventFilter(this);
    // Any screen's available area that changes (a resolution, a panel, a monitor undocked) may be
    // the window's: it is fitted again, which changes nothing where nothing needs it.
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { Fit(true); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, follow);
    // The frame asked for now, so that the window manager answers while the rest of the window is
    // made and laid out rather than while its first show waits.
    frameRequest_ = window_frame::Send(window);
    // A control that the focus moves to, by Tab, a click or a shortcut, scrolls into view, clear of
    // the edges. The focus a window regains when it is activated leaves the view as the user left
    // it, and the window opens at the top, where reading starts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        QScrollArea* scroller = Scroller();
        if (scroller && before && now && scroller->widget()->isAncestorOf(now))
            scroller->ensureWidgetVisible(now, kFocusMargin, kFocusMargin);
    });
}

bool TScreenFit::Believable(const QMargins& frame, const QRect& screen) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
           frame.left() + frame.right() < screen.width() / 2 &&
           frame.top() + frame.bottom() < screen.height() / 2;
}

void TScreenFit::Place(QSize content, QPoint position) {
    content_ = content;
    if (opening_) opening_ = position;
    pinnedAt_ = pinned_.pos();
    Fit();
}

bool TScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    switch (event->type()) {
    case QEvent::Show:
        // Before the window is first mapped: ask what frame it will get, and open it with that. A
        // window manager that frames it later than it was asked, or differently, says so then.
        if (opening_) {
            const window_frame::Answer answer = window_frame::Ask(window_, frameRequest_);
            told_ = answer.frame.value_or(answer.managed ? kUntoldFrame : QMargins());
            Fit();
            opening_.reset();
            // A new frame fits the window again where it stood whole with the frame it had, or stands
            // whole with the new one. Otherwise it is on its way to where the window manager puts it
            // (KWin frames a window at the screen's corner first, and takes a size asked for meanwhile
            // for a place there): it is fitted once it stands whole.
            window_frame::FollowAnnouncements(window_, [this](QMargins frame) {
                if (frame == told_) return;
                const bool whole = Whole();
                told_ = frame;
                if (whole || Whole()) Fit(true);
            });
            if (QWindow* handle = window_.windowHandle()) {
                connect(handle, &QWindow::screenChanged, this, [this] { Fit(true); });
                // A state the window asks for itself (Qt's title bar on Wayland maximises it) is
                // told here before the compositor answers: the window is ready for the size it gives.
                connect(handle, &QWindow::windowStateChanged, this, [this] { Fit(); });
            }
        }
        break;
    case QEvent::Resize:
        // A compositor gives the window back its size in its own time: the size it gives back once
        // the window is no longer maximised is the window's own again.
        if (window_.minimumSize() != window_.maximumSize() && !Given()) window_.setFixedSize(window_.size());
        Fit();
        break;
    case QEvent::Move:
        // Where the window manager or the user has put it: a window that stands whole there is
        // fitted (a frame told while it was on its way takes its size now), any other left be.
        if (Whole()) Fit();
        break;
    default: break;
    }
    return false;
}

// The frame as the window manager last told it (before it has, a guess), in its own pixels: Qt
// rounds them to logical ones, at a fractional scale to a pixel less at times, and has a new frame
// before the news of it reaches the fit. Where nothing is told, the frame Qt knows. A frame that
// cannot be on this screen is none.
QMargins TScreenFit::Frame() const {
    const QWindow* handle = window_.windowHandle();
    const QRect screen = window_.screen() ? window_.screen()->geometry() : QRect();
    const auto believable = [&screen](const QMargins& frame) {
        return !frame.isNull() && Believable(frame, screen);
    };
    if (believable(told_)) return told_;
    // Before the window is first shown no window manager has framed it, and asking the window
    // system would cost a round trip for nothing.
    const bool framable = handle && handle->handle() && window_.testAttribute(Qt::WA_WState_ExplicitShowHide);
    const QMargins reported = framable ? handle->frameMargins() : QMargins();
    return believable(reported) ? reported : QMargins();
}

bool TScreenFit::Given() const {
    const QWindow* handle = window_.windowHandle();
    return handle && handle->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

QScrollArea* TScreenFit::Scroller() const {
    return window_.findChild<QScrollArea*>(kScroller, Qt::FindDirectChildrenOnly);
}

QRect TScreenFit::Outer(const QMargins& frame) const {
    const QPoint client = window_frame::Position(window_).value_or(window_.geometry().topLeft());
    return QRect(client, window_.size()).marginsAdded(frame);
}

bool TScreenFit::Whole() const {
    const QScreen* screen = window_.screen();
    return screen && screen->availableGeometry().contains(Outer(Frame()));
}

void TScreenFit::Fit(bool placeAgain) {
    // Full screen and maximised are the window system's to give: the window takes the size it is
    // given, its controls whole in the middle. A compositor ends the connection of a window that
    // keeps its own size; an X11 window manager sizes it all the same, and one told that it may
    // resize the window would frame it for resizing even once it has given it back.
    if (Given()) {
        if (!Placeable()) {
            window_.setMinimumSize(0, 0);
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        return Arrange(Arrangement::Centred, window_.size());
    }
    const QMargins frame = Frame();
    const QPoint position = opening_ ? *opening_ : Outer(frame).topLeft();
    const QScreen* screen = window_.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(position, content_.grownBy(frame));
    // At a fractional scale the window system rounds the window's and the frame's pixels on their
    // own: a logical pixel less keeps their sum inside the screen.
    const qreal ratio = window_.devicePixelRatioF();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    const QSize room = available.size().shrunkBy(frame) - QSize(rounding, rounding);
    const int bar = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window_);
    // A scroll bar takes room from the other direction, which may then need one too.
    bool down = content_.height() > room.height();
    const bool across = content_.width() + (down ? bar : 0) > room.width();
    down = down || content_.height() + (across ? bar : 0) > room.height();
    const QSize size(std::max(1, std::min(content_.width() + (down ? bar : 0), room.width())),
                     std::max(1, std::min(content_.height() + (across ? bar : 0), room.height())));
    // A size the window did not take from here is the window system's: it is on its way to full
    // screen or back, or a compositor has yet to give back its size (until then the window keeps
    // taking the one it gives). The controls stand whole in the middle of it meanwhile.
    const QSize kept = window_.minimumSize() == window_.maximumSize() ? window_.minimumSize() : QSize();
    if (!opening_ && window_.size() != kept) return Arrange(Arrangement::Centred, window_.size());
    Arrange(across || down ? Arrangement::Scrolled : Arrangement::Whole, size, across, down);
    // Placed where the window opens, takes another size, or its frame or screen has changed; else
    // it stands where the window manager has put it, which as it maps the window or changes its
    // state may be a place it is about to leave.
    const bool resized = window_.size() != size;
    if (Placeable() && (opening_ || placeAgain || resized)) {
        // Moved no further than into the available area: a window that stands whole there stays.
        const QSize outer = size.grownBy(frame);
        const QPoint inside(std::clamp(position.x(), available.left(),
                                       std::max(available.left(), available.right() + 1 - outer.width())),
                            std::clamp(position.y(), available.top(),
                                       std::max(available.top(), available.bottom() + 1 - outer.height())));
        // The window itself is placed inside its frame: a frame that Qt has not learnt yet would be
        // taken for none, and a position with the frame would put the title bar off the screen. A
        // new size goes with the place the window system has, not one Qt still has from a window
        // manager's way there (KWin takes it for a place to go to).
        if (opening_ || resized || inside != position)
            window_.setGeometry(QRect(inside + QPoint(frame.left(), frame.top()), size));
    }
    window_.setFixedSize(size);
}

// Whole: the controls on the window. Scrolled: in an area of `size` that scrolls in the directions
// asked for, with the pinned control below it. Centred: whole in the middle of a window larger than
// they are, or scrolling where it is smaller.
void TScreenFit::Arrange(Arrangement arrangement, QSize size, bool across, bool down) {
    QScrollArea* scroller = Scroller();
    if (arrangement == Arrangement::Whole) {
        if (scroller) {
            MoveControls(window_, true);
            delete scroller;
        }
        pinned_.move(pinnedAt_);
        return;
    }
    if (!scroller) {
        scroller = new QScrollArea(&window_);
        scroller->setObjectName(kScroller);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFocusPolicy(Qt::NoFocus); // the controls take the focus, not the area around them
        scroller->setWidget(new QWidget);
        scroller->show();
    }
    const bool centred = arrangement == Arrangement::Centred;
    MoveControls(*scroller->widget(), centred);
    scroller->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    if (centred) {
        scroller->widget()->setFixedSize(content_);
        pinned_.move(pinnedAt_);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller->setGeometry(QRect(QPoint(), size));
        return;
    }
    // The pinned control's strip keeps the content's bottom below the lowest of the other controls.
    int lowest = 0;
    for (const QWidget* control : std::as_const(controls_))
        lowest = std::max(lowest, control->geometry().bottom() + 1);
    const int strip = content_.height() - lowest;
    scroller->widget()->setFixedSize(content_.width(), lowest);
    scroller->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller->setGeometry(QRect(0, 0, size.width(), size.height() - strip));
    pinned_.move(std::min(pinnedAt_.x(), size.width() - (content_.width() - pinnedAt_.x())),
                 size.height() - (content_.height() - pinnedAt_.y()));
    pinned_.raise();
}

// The controls keep their places and their order for Tab: they stay inside the same window.
void TScreenFit::MoveControls(QWidget& to, bool withPinned) {
    QWidget* focus = window_.focusWidget();
    for (QWidget* control : std::as_const(controls_))
        if (control->parentWidget() != &to) {
            control->setParent(&to);
            control->show();
        }
    QWidget& pinnedTo = withPinned ? to : window_;
    if (pinned_.parentWidget() != &pinnedTo) {
        pinned_.setParent(&pinnedTo);
        pinned_.show();
    }
    if (focus && QApplication::focusWidget() != focus) focus->setFocus();
}
