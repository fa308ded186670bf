// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace window_frame {

// The frame the window manager will put around the top-level `window`, asked for before the window
// is first shown, so that the window can be placed with its frame from the first moment it is seen.
// X11 window managers tell this on request (_NET_REQUEST_FRAME_EXTENTS); elsewhere, or where the
// window manager does not answer in time, nothing is known until the window is shown.
std::optional<QMargins> Ask(QWidget& window);

} // namespace window_frame
