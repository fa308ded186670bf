// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_frame.h"

#include "system_library.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

namespace x11_frame {
namespace {

// More atoms than any window manager lists among what it supports.
constexpr std::uint32_t kMostSupportedAtoms = 1024;

// A window manager answers at once, within two or three milliseconds; one that takes longer (fluxbox
// answers only once the window is mapped) is caught up with when the window is shown, and start-up
// does not wait for it.
constexpr auto kAnswerTime = std::chrono::milliseconds(10);
// Extents of more pixels than this belong to no frame; read as unsigned they may be negative ones.
constexpr std::uint32_t kLargestSide = 0x7FFF;
constexpr auto kPollInterval = std::chrono::microseconds(250);

// The functions of the xcb library used here, opened when first asked: only a window on an X11
// display asks, and Qt's platform plugin for it has the library loaded already.
struct TXcb {
    TSystemLibrary library{"libxcb.so.1"};
#define PENDRAKE_XCB(name) decltype(&::name) name = library.Function<decltype(::name)>(#name)
    PENDRAKE_XCB(xcb_flush);
    PENDRAKE_XCB(xcb_get_geometry);
    PENDRAKE_XCB(xcb_get_geometry_reply);
    PENDRAKE_XCB(xcb_get_property);
    PENDRAKE_XCB(xcb_get_property_reply);
    PENDRAKE_XCB(xcb_get_property_value);
    PENDRAKE_XCB(xcb_intern_atom);
    PENDRAKE_XCB(xcb_intern_atom_reply);
    PENDRAKE_XCB(xcb_send_event);
    PENDRAKE_XCB(xcb_translate_coordinates);
    PENDRAKE_XCB(xcb_translate_coordinates_reply);
#undef PENDRAKE_XCB

    bool Whole() const {
        return xcb_flush && xcb_get_geometry && xcb_get_geometry_reply && xcb_get_property &&
               xcb_get_property_reply && xcb_get_property_value && xcb_intern_atom && xcb_intern_atom_reply &&
               xcb_send_event && xcb_translate_coordinates && xcb_translate_coordinates_reply;
    }
};

// The library where it has every function, else none: then the frame stays unknown until the
// window is shown, as without xcb.
const TXcb* Library() {
    static const TXcb* const library = [] {
        static const TXcb loaded;
        return loaded.Whole() ? &loaded : nullptr;
    }();
    return library;
}

const TXcb& Xcb() {
    return *Library();
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> Own(Reply* reply) {
    return {reply, &std::free};
}

xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const Owned<xcb_intern_atom_reply_t> reply =
        Own(Xcb().xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_intern_atom_cookie_t Intern(xcb_connection_t* connection, std::string_view name) {
    return Xcb().xcb_intern_atom(connection, true, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type, std::uint32_t length) {
    return Xcb().xcb_get_property(connection, false, window, name, type, 0, length);
}

// A property of 32-bit values, or none.
Owned<xcb_get_property_reply_t> PropertyReply(xcb_connection_t* connection,
                                              xcb_get_property_cookie_t cookie) {
    Owned<xcb_get_property_reply_t> reply = Own(Xcb().xcb_get_property_reply(connection, cookie, nullptr));
    if (reply && reply->format != 32) reply.reset();
    return reply;
}

Owned<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, std::uint32_t length) {
    return PropertyReply(connection, AskProperty(connection, window, name, type, length));
}

std::span<const std::uint32_t> Values(const xcb_get_property_reply_t& reply) {
    return {static_cast<const std::uint32_t*>(Xcb().xcb_get_property_value(&reply)), reply.value_len};
}

// The four sides of a _NET_FRAME_EXTENTS property; none where they can belong to no frame.
std::optional<std::array<std::uint32_t, 4>> Sides(const xcb_get_property_reply_t& reply) {
    const std::span<const std::uint32_t> sides = Values(reply);
    if (std::ranges::any_of(sides, [](std::uint32_t side) { return side > kLargestSide; }))
        return std::nullopt;
    return std::array{sides[0], sides[1], sides[2], sides[3]};
}

} // namespace

Answer Ask(void* x11, std::uint32_t id) {
    return Await(x11, Send(x11, id));
}

Request Send(void* x11, std::uint32_t id) {
    auto* connection = static_cast<xcb_connection_t*>(x11);
    Request sent;
    sent.window = id;
    if (!connection || !Library()) return sent;
    const auto checkCookie = Intern(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto supportedCookie = Intern(connection, "_NET_SUPPORTED");
    const auto requestCookie = Intern(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsCookie = Intern(connection, "_NET_FRAME_EXTENTS");
    const Owned<xcb_get_geometry_reply_t> geometry =
        Own(Xcb().xcb_get_geometry_reply(connection, Xcb().xcb_get_geometry(connection, id), nullptr));
    const xcb_atom_t check = Atom(connection, checkCookie);
    const xcb_atom_t supported = Atom(connection, supportedCookie);
    const xcb_atom_t request = Atom(connection, requestCookie);
    const xcb_atom_t extents = Atom(connection, extentsCookie);
    if (!geometry || check == XCB_ATOM_NONE) return sent;
    // Whether a window manager runs and what it supports, asked together: one round trip.
    const bool askable = supported != XCB_ATOM_NONE && request != XCB_ATOM_NONE && extents != XCB_ATOM_NONE;
    const auto managerCookie = AskProperty(connection, geometry->root, check, XCB_ATOM_WINDOW, 1);
    std::optional<xcb_get_property_cookie_t> atomsCookie;
    if (askable)
        atomsCookie = AskProperty(connection, geometry->root, supported, XCB_ATOM_ATOM, kMostSupportedAtoms);
    const auto manager = PropertyReply(connection, managerCookie);
    const auto atoms =
        atomsCookie ? PropertyReply(connection, *atomsCookie) : Own<xcb_get_property_reply_t>(nullptr);
    sent.answer.managed = manager && manager->value_len == 1;
    if (!sent.answer.managed || !askable) return sent;

    // Only a window manager that says it answers is asked: any other would leave us waiting.
    if (!atoms || std::ranges::find(Values(*atoms), request) == Values(*atoms).end()) return sent;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    Xcb().xcb_send_event(connection, false, geometry->root,
                         XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                         reinterpret_cast<const char*>(&message));
    Xcb().xcb_flush(connection);
    sent.extents = extents;
    sent.sent = std::chrono::steady_clock::now();
    return sent;
}

Answer Await(void* x11, const Request& request) {
    auto* connection = static_cast<xcb_connection_t*>(x11);
    Answer answer = request.answer;
    if (!connection || !Library() || request.extents == XCB_ATOM_NONE) return answer;
    // A look right after the request would reach the server before the window manager had it.
    std::this_thread::sleep_until(request.sent + kPollInterval);
    while (true) {
        if (const auto reply = Property(connection, request.window, request.extents, XCB_ATOM_CARDINAL, 4);
            reply && reply->value_len == 4) {
            answer.sides = Sides(*reply);
            return answer;
        }
        if (std::chrono::steady_clock::now() >= request.sent + kAnswerTime) return answer;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::optional<std::array<std::uint32_t, 4>> Announced(void* x11, const void* event, std::uint32_t id) {
    auto* connection = static_cast<xcb_connection_t*>(x11);
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if (!connection || !generic || (generic->response_type & ~0x80) != XCB_PROPERTY_NOTIFY || !Library())
        return std::nullopt;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != id) return std::nullopt;
    // Asked once per connection: the program sets properties of its own window at every keystroke.
    static xcb_connection_t* known = nullptr;
    static xcb_atom_t extents = XCB_ATOM_NONE;
    if (known != connection || extents == XCB_ATOM_NONE) {
        extents = Atom(connection, Intern(connection, "_NET_FRAME_EXTENTS"));
        known = connection;
    }
    if (extents == XCB_ATOM_NONE || notify->atom != extents) return std::nullopt;
    const auto reply = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    return reply && reply->value_len == 4 ? Sides(*reply) : std::nullopt;
}

std::optional<std::array<std::int32_t, 2>> Position(void* x11, std::uint32_t id) {
    auto* connection = static_cast<xcb_connection_t*>(x11);
    if (!connection || !Library()) return std::nullopt;
    const Owned<xcb_get_geometry_reply_t> geometry =
        Own(Xcb().xcb_get_geometry_reply(connection, Xcb().xcb_get_geometry(connection, id), nullptr));
    if (!geometry) return std::nullopt;
    const Owned<xcb_translate_coordinates_reply_t> onRoot = Own(Xcb().xcb_translate_coordinates_reply(
        connection, Xcb().xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!onRoot) return std::nullopt;
    return std::array<std::int32_t, 2>{onRoot->dst_x, onRoot->dst_y};
}

} // namespace x11_frame
