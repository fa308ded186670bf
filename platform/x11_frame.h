// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// What the X11 window manager says of a top-level window, in the window system's pixels. The
// connection and the window are passed as the toolkit has them (an xcb_connection_t* and an X
// window id), so that no toolkit is needed here and no xcb header beyond this library.
namespace x11_frame {

struct Answer {
    bool managed = false; // a window manager runs, which will frame the window
    // The frame it announced, where it did in time: left, right, top, bottom.
    std::optional<std::array<std::uint32_t, 4>> sides;
};

// The frame the window manager will put around `window`, asked for before the window is first
// shown (_NET_REQUEST_FRAME_EXTENTS). Start-up waits for the answer only as long as a window
// manager takes to give it at once; one that answers later, or not at all, is caught up with when
// the window is shown. Extents no frame can have are no answer.
Answer Ask(void* connection, std::uint32_t window);

// Ask in two halves, so that the window manager can answer while the program does other work:
// Send finds out whether a window manager runs and asks it; Await looks for its answer, until a
// window manager's time to answer at once has passed since the request.
struct Request {
    std::uint32_t window = 0;
    Answer answer;             // whether a window manager runs; no sides yet
    std::uint32_t extents = 0; // the atom of the answer, where the window manager was asked
    std::chrono::steady_clock::time_point sent;
};
Request Send(void* connection, std::uint32_t window);
Answer Await(void* connection, const Request& request);

// The frame the window manager announces in `event`, an xcb event as the toolkit received it, where
// that is it setting the frame of `window` (_NET_FRAME_EXTENTS changed) to one a frame can have;
// none for any other event.
std::optional<std::array<std::uint32_t, 4>> Announced(void* connection, const void* event,
                                                      std::uint32_t window);

// Where `window` itself (inside its frame) stands on the root window now; none where the server
// cannot tell.
std::optional<std::array<std::int32_t, 2>> Position(void* connection, std::uint32_t window);

} // namespace x11_frame
