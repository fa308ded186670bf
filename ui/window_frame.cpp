// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_frame.h"

#include "platform/x11_frame.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <utility>

namespace window_frame {
namespace {

// The X connection, where the window system is X11; other platforms may offer the interface
// without a connection (offscreen does).
void* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? static_cast<void*>(x11->connection()) : nullptr;
}

// A frame takes whole logical pixels, so a side of a fraction of one takes a whole one.
QMargins Logical(const QWidget& window, const std::array<std::uint32_t, 4>& sides) {
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](std::uint32_t side) { return static_cast<int>(std::ceil(side / ratio)); };
    const auto& [left, right, top, bottom] = sides;
    return QMargins(logical(left), logical(top), logical(right), logical(bottom));
}

// Watches the window system's events for the window's frame; queued, so that Qt has taken the
// same event in before it is asked for the frame.
class Follower : public QObject, public QAbstractNativeEventFilter {
  public:
    Follower(QWidget& window, std::function<void(QMargins)> announced)
        : QObject(&window), window_(window), announced_(std::move(announced)) {
        qApp->installNativeEventFilter(this);
    }
    ~Follower() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        void* connection = X11Connection();
        if (!connection || type != "xcb_generic_event_t" || !window_.windowHandle()) return false;
        const auto sides =
            x11_frame::Announced(connection, message, static_cast<std::uint32_t>(window_.winId()));
        if (!sides) return false;
        const QMargins frame = Logical(window_, *sides);
        QMetaObject::invokeMethod(
            this, [this, frame] { announced_(frame); }, Qt::QueuedConnection);
        return false;
    }

  private:
    QWidget& window_;
    std::function<void(QMargins)> announced_;
};

} // namespace

Answer Ask(QWidget& window) {
    return Ask(window, {});
}

Request Send(QWidget& window) {
    void* connection = X11Connection();
    if (!connection || !window.isWindow()) return {};
    return {x11_frame::Send(connection, static_cast<std::uint32_t>(window.winId()))};
}

Answer Ask(QWidget& window, const Request& request) {
    void* connection = X11Connection();
    if (!connection || !window.isWindow()) return {};
    const auto id = static_cast<std::uint32_t>(window.winId());
    const x11_frame::Answer x11 = request.x11 && request.x11->window == id
                                      ? x11_frame::Await(connection, *request.x11)
                                      : x11_frame::Ask(connection, id);
    Answer answer;
    answer.managed = x11.managed;
    if (x11.sides) answer.frame = Logical(window, *x11.sides);
    return answer;
}

void FollowAnnouncements(QWidget& window, std::function<void(QMargins)> announced) {
    if (X11Connection() && window.isWindow()) new Follower(window, std::move(announced));
}

std::optional<QPoint> Position(QWidget& window) {
    void* connection = X11Connection();
    if (!connection || !window.isWindow() || !window.windowHandle() || !window.windowHandle()->handle())
        return std::nullopt;
    const auto onRoot = x11_frame::Position(connection, static_cast<std::uint32_t>(window.winId()));
    if (!onRoot) return std::nullopt;
    const qreal ratio = window.devicePixelRatioF();
    return QPoint(qRound((*onRoot)[0] / ratio), qRound((*onRoot)[1] / ratio));
}

} // namespace window_frame
