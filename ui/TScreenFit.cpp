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
#include <chrono>
#include <cmath>

namespace {

// Where the compositor alone decides where windows go, moving one only asks it to refuse.
bool Placeable() {
    return !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

// A window manager moves a window about as it changes its state, faster than this; a place kept
// this long is where the window stands, and a window given back has been restored once it has not
// moved for as long.
constexpr auto kSettled = std::chrono::milliseconds(300);
constexpr auto kRestored = std::chrono::milliseconds(400);
// Pixels kept between a control the focus moves to and the edge of the view it scrolls into.
constexpr int kFocusMargin = 12;
// The frame of a window manager that has not told it yet: enough for a title bar and a border, so
// that a window sized to the screen reaches no further than the screen before the frame is known.
constexpr QMargins kUntoldFrame(4, 40, 4, 4);

} // namespace

TScreenFit::TScreenFit(QWidget& window, QWidget& pinned)
    : QObject(&window), window_(window), pinned_(pinned) {
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control != &pinned) controls_.append(control);
    window.installEventFilter(this);
    settled_.setSingleShot(true);
    settled_.setInterval(kSettled);
    connect(&settled_, &QTimer::timeout, this, [this] {
        if (!given_ && !restoring_ && window_.size() == size_) placeBeforeGiven_ = Position();
    });
    restored_.setSingleShot(true);
    restored_.setInterval(kRestored);
    connect(&restored_, &QTimer::timeout, this, [this] {
        const bool placed = window_.size() == size_ && Position() == placeBeforeGiven_;
        if (placed || ++corrections_ > 3) {
            restoring_ = false;
            return;
        }
        Restore();
        restored_.start();
    });
    // The frame asked for now, so that the window manager answers while the rest of the window is
    // made and laid out rather than while its first show waits.
    frameRequest_ = window_frame::Send(window);
    // A control that the focus moves to, by Tab, a click or a shortcut, scrolls into view, clear of
    // the edges. The focus a window regains when it is activated leaves the view as the user left
    // it, and the window opens at the top, where reading starts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (scroller_ && before && now && scroller_->widget()->isAncestorOf(now))
            scroller_->ensureWidgetVisible(now, kFocusMargin, kFocusMargin);
    });
}

bool TScreenFit::Believable(const QMargins& frame, const QRect& screen) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
           frame.left() + frame.right() < screen.width() / 2 &&
           frame.top() + frame.bottom() < screen.height() / 2;
}

void TScreenFit::Place(QSize content, QPoint position) {
    content_ = content;
    position_ = position;
    pinnedAt_ = pinned_.pos();
    Apply(shown_ ? window_.pos() : position_);
}

bool TScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    switch (event->type()) {
    case QEvent::Show:
        // Before the window is first mapped: ask what frame it will get, and place it with that.
        // A window manager that answers late is caught up with when the window is framed.
        if (!shown_) {
            const window_frame::Answer answer = window_frame::Ask(window_, frameRequest_);
            asked_ = answer.frame     ? answer.frame
                     : answer.managed ? std::optional(kUntoldFrame)
                                      : std::nullopt;
            Apply(position_);
            placeBeforeGiven_ = window_.geometry().topLeft();
            shown_ = true;
            // A window manager that frames the window later than it was asked, or differently, may
            // leave it reaching past the screen by the difference: it is fitted again where it is
            // with the frame it has.
            window_frame::FollowAnnouncements(window_, [this](QMargins frame) {
                if (frame == used_) return; // no news
                asked_ = frame;
                // Only where Qt goes by no frame of its own: where it has one, its events fit the
                // window, and at a fractional scale its frame is rounded, to a pixel less at times.
                if (given_ || restoring_ || Frame() != frame) return;
                Apply(Position() - QPoint(frame.left(), frame.top()));
            });
            if (QWindow* handle = window_.windowHandle()) {
                Watch(*handle);
                FollowScreen(handle->screen());
            }
        }
        break;
    case QEvent::Resize:
    case QEvent::Move:
        if (given_) {
            if (event->type() == QEvent::Resize) Arrange(Arrangement::Centred, window_.size());
        } else if (restoring_ && !Placeable() && window_.size() == size_) {
            // Given back by the compositor: the window takes its one size again.
            restoring_ = false;
            Apply(window_.pos());
        } else if (restoring_) {
            restored_.start(); // the window manager is still moving it: look once it has done
        } else if (shown_) {
            settled_.start();
        }
        [[fallthrough]];
    case QEvent::Expose:
        // The window system framed the window: where the frame is not the one it was placed with,
        // fit it again where it is. Before its first exposure a compositor shows nothing yet.
        if (shown_ && !given_ && !restoring_ && Frame() != used_) Apply(window_.pos());
        break;
    default: break;
    }
    return false;
}

// Full screen and maximised are the window system's to give: the window takes the size it is given,
// its controls whole in the middle (a compositor ends the connection of a window that keeps its own
// size). Given back, the window returns to its size and its place; a compositor restores it in its
// own time, and until it has, the window keeps taking the size it gives.
void TScreenFit::Watch(QWindow& handle) {
    connect(&handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        const bool given = state == Qt::WindowMaximized || state == Qt::WindowFullScreen;
        if (given == given_) return;
        given_ = given;
        if (given) {
            restoring_ = false;
            settled_.stop();
            restored_.stop();
            // An X11 window manager sizes a window that keeps its fixed size all the same, and one
            // told it may resize it would frame it for resizing even when it has given it back.
            if (!Placeable()) {
                window_.setMinimumSize(0, 0);
                window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
            Arrange(Arrangement::Centred, window_.size());
            return;
        }
        restoring_ = true;
        corrections_ = 0;
        if (!Placeable()) return;
        Restore();
        restored_.start();
    });
    connect(&handle, &QWindow::screenChanged, this, &TScreenFit::FollowScreen);
}

void TScreenFit::Restore() {
    const QMargins frame = Frame();
    Apply(placeBeforeGiven_ - QPoint(frame.left(), frame.top()));
}

QPoint TScreenFit::Position() const {
    return window_frame::Position(window_).value_or(window_.geometry().topLeft());
}

// A screen whose available area changes (a resolution, a panel, a monitor undocked) fits the
// window again, as the screen it moves to does.
void TScreenFit::FollowScreen(QScreen* screen) {
    if (screen_) disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    if (!screen_) return;
    connect(screen_, &QScreen::availableGeometryChanged, this, [this] {
        if (!given_) Apply(window_.pos());
    });
    if (!given_ && shown_) Apply(window_.pos());
}

// The frame as the window system reports it, or until it first does, as the window manager
// announced it; a frame that cannot be on this screen is none. Once reported, none is none: a
// window manager takes the frame off as it makes the window full screen, before it says so.
QMargins TScreenFit::Frame() {
    const QWindow* handle = window_.windowHandle();
    const QRect screen = window_.screen() ? window_.screen()->geometry() : QRect();
    // Before the window is first shown no window manager has framed it, and asking the window system
    // would cost a round trip for nothing.
    const bool framable = handle && handle->handle() && window_.testAttribute(Qt::WA_WState_ExplicitShowHide);
    const QMargins reported = framable ? handle->frameMargins() : QMargins();
    if (!reported.isNull() && Believable(reported, screen)) {
        reported_ = true;
        return reported;
    }
    if (reported_) return QMargins();
    return asked_ && Believable(*asked_, screen) ? *asked_ : QMargins();
}

void TScreenFit::Apply(QPoint position) {
    if (given_) return Arrange(Arrangement::Centred, window_.size());
    const QScreen* screen = window_.screen();
    const QMargins frame = Frame();
    const bool framed = frame != used_;
    used_ = frame;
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
    // A frame learnt late moves a window that already stands whole on its screen no further.
    if (framed && shown_ && size == size_ && available.contains(QRect(position, size.grownBy(frame)))) return;
    Arrange(across || down ? Arrangement::Scrolled : Arrangement::Whole, size, across, down);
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

// Whole: the controls on the window. Scrolled: in an area of `size` that scrolls in the directions
// asked for, with the pinned control below it. Centred: whole in the middle of a window larger than
// they are, or scrolling where it is smaller.
void TScreenFit::Arrange(Arrangement arrangement, QSize size, bool across, bool down) {
    if (arrangement == Arrangement::Whole) {
        if (scroller_) {
            MoveControls(window_, true);
            delete scroller_;
            scroller_ = nullptr;
        }
        pinned_.move(pinnedAt_);
        return;
    }
    if (!scroller_) {
        scroller_ = new QScrollArea(&window_);
        scroller_->setObjectName(QStringLiteral("scroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus); // the controls take the focus, not the area around them
        scroller_->setWidget(new QWidget);
        scroller_->show();
    }
    const bool centred = arrangement == Arrangement::Centred;
    MoveControls(*scroller_->widget(), centred);
    scroller_->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    if (centred) {
        scroller_->widget()->setFixedSize(content_);
        pinned_.move(pinnedAt_);
        scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller_->setGeometry(QRect(QPoint(), size));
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
