// SPDX-License-Identifier: GPL-3.0-or-later
// Built where the xcb library is missing: the frame stays unknown until the window is shown.
#include "x11_frame.h"

namespace x11_frame {

Answer Ask(void*, std::uint32_t) {
    return {};
}

Request Send(void*, std::uint32_t window) {
    Request request;
    request.window = window;
    return request;
}

Answer Await(void*, const Request& request) {
    return request.answer;
}

std::optional<std::array<std::uint32_t, 4>> Announced(void*, const void*, std::uint32_t) {
    return std::nullopt;
}

std::optional<std::array<std::int32_t, 2>> Position(void*, std::uint32_t) {
    return std::nullopt;
}

} // namespace x11_frame
