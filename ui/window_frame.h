// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/x11_frame.h"

#include <QMargins>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;

namespace window_frame {

struct Answer {
    bool managed = false;          // a window manager runs, which will frame the window
    std::optional<QMargins> frame; // the frame it announced, where it did in time
};

// The frame the window manager will put around the top-level `window`, asked for before the window
// is first shown, so that the window can be placed with its frame from the first moment it is seen.
// X11 window managers tell this on request (_NET_REQUEST_FRAME_EXTENTS). Start-up waits for the
// answer only as long as a window manager takes to give it at once; one that answers later, or not
// at all, is caught up with when the window is shown. Extents no frame can have are no answer.
Answer Ask(QWidget& window);

// Ask in two halves: Send asks at once, making the window's native window if it has none, so that
// the window manager can answer while the program builds the rest of the window; Ask(window,
// request) then takes the answer, or asks anew where the window has another native window since.
struct Request {
    std::optional<x11_frame::Request> x11;
};
Request Send(QWidget& window);
Answer Ask(QWidget& window, const Request& request);

// Calls `announced` each time the window manager announces a frame for the top-level `window` once
// it is shown: one that frames it later than it was asked, or changes its frame. The toolkit takes
// the news in first; extents no frame can have are no news. Follows as long as `window` lives.
void FollowAnnouncements(QWidget& window, std::function<void(QMargins)> announced);

// Where the top-level `window` itself (inside its frame) stands on the screen, as the window system
// has it now; none where it cannot tell. Qt learns this from events, which a window manager's moves
// in the middle of a change of state can leave behind.
std::optional<QPoint> Position(QWidget& window);

} // namespace window_frame
