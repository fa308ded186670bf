// SPDX-License-Identifier: GPL-3.0-or-later
// Built where the xcb library is missing: the frame stays unknown until the window is shown.
#include "window_frame.h"

namespace window_frame {

Answer Ask(QWidget&) {
    return {};
}

std::optional<QPoint> Position(QWidget&) {
    return std::nullopt;
}

} // namespace window_frame
