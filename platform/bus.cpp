// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus.h"

#include "system_library.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace bus {
namespace {

// The functions of libdbus-1 used here, opened once there is a bus to ask: a start without one
// never touches the library; with one, Qt's D-Bus module has it loaded already.
struct TDBus {
    TSystemLibrary library{"libdbus-1.so.3"};
#define PENDRAKE_DBUS(name) decltype(&::name) name = library.Function<decltype(::name)>(#name)
    PENDRAKE_DBUS(dbus_connection_close);
    PENDRAKE_DBUS(dbus_connection_get_is_authenticated);
    PENDRAKE_DBUS(dbus_connection_get_is_connected);
    PENDRAKE_DBUS(dbus_connection_open_private);
    PENDRAKE_DBUS(dbus_connection_read_write);
    PENDRAKE_DBUS(dbus_connection_send_with_reply_and_block);
    PENDRAKE_DBUS(dbus_connection_set_exit_on_disconnect);
    PENDRAKE_DBUS(dbus_connection_unref);
    PENDRAKE_DBUS(dbus_error_free);
    PENDRAKE_DBUS(dbus_error_has_name);
    PENDRAKE_DBUS(dbus_error_init);
    PENDRAKE_DBUS(dbus_message_get_args);
    PENDRAKE_DBUS(dbus_message_get_type);
    PENDRAKE_DBUS(dbus_message_new_method_call);
    PENDRAKE_DBUS(dbus_message_set_auto_start);
    PENDRAKE_DBUS(dbus_message_unref);
#undef PENDRAKE_DBUS

    bool Whole() const {
        return dbus_connection_close && dbus_connection_get_is_authenticated &&
               dbus_connection_get_is_connected && dbus_connection_open_private &&
               dbus_connection_read_write && dbus_connection_send_with_reply_and_block &&
               dbus_connection_set_exit_on_disconnect && dbus_connection_unref && dbus_error_free &&
               dbus_error_has_name && dbus_error_init && dbus_message_get_args && dbus_message_get_type &&
               dbus_message_new_method_call && dbus_message_set_auto_start && dbus_message_unref;
    }
};

// The library where it has every function, else none: then no bus is asked, and Qt, which needs
// the same library, finds out for itself.
const TDBus* Library() {
    static const TDBus* const library = [] {
        static const TDBus loaded;
        return loaded.Whole() ? &loaded : nullptr;
    }();
    return library;
}

const TDBus& DBus() {
    return *Library();
}

// Where a left-out bus points instead: a connection there fails at once.
constexpr const char* kNowhere = "unix:path=/nonexistent/pendrake-left-out-bus";

struct TCloseConnection {
    void operator()(DBusConnection* connection) const {
        DBus().dbus_connection_close(connection);
        DBus().dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, TCloseConnection>;

struct TUnrefMessage {
    void operator()(DBusMessage* message) const { DBus().dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, TUnrefMessage>;

class TError {
  public:
    TError() { DBus().dbus_error_init(&error_); }
    ~TError() { DBus().dbus_error_free(&error_); }
    TError(const TError&) = delete;
    TError& operator=(const TError&) = delete;
    DBusError* operator&() { return &error_; }
    bool Is(const char* name) const { return DBus().dbus_error_has_name(&error_, name); }

  private:
    DBusError error_;
};

int Milliseconds(std::chrono::milliseconds patience) {
    return static_cast<int>(patience.count());
}

// A private connection, so that nothing of it is shared with the toolkit's own later on.
Connection Open(const std::string& address, Reply& failure) {
    failure = Reply::Refused;
    if (!Library()) return {};
    TError error;
    Connection connection(DBus().dbus_connection_open_private(address.c_str(), &error));
    if (connection) DBus().dbus_connection_set_exit_on_disconnect(connection.get(), false);
    return connection;
}

// Sends `call` and waits for its reply within `patience`; the wait covers letting us in as well.
// None where the bus is silent; an error reply is a reply.
std::optional<Message> Call(DBusConnection* connection, DBusMessage* call, std::chrono::milliseconds patience,
                            Reply& failure) {
    TError error;
    Message reply(
        DBus().dbus_connection_send_with_reply_and_block(connection, call, Milliseconds(patience), &error));
    if (reply) return reply;
    if (error.Is(DBUS_ERROR_NO_REPLY) || error.Is(DBUS_ERROR_TIMEOUT)) {
        failure = Reply::Silent;
        return std::nullopt;
    }
    if (error.Is(DBUS_ERROR_DISCONNECTED) || error.Is(DBUS_ERROR_AUTH_FAILED) ||
        error.Is(DBUS_ERROR_NO_SERVER)) {
        failure = Reply::Refused;
        return std::nullopt;
    }
    return Message(); // an error the bus sent: it answered
}

Message Hello() {
    return Message(
        DBus().dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
}

// Waits until the bus lets us in, no longer than `patience`. libdbus's blocking calls wait for
// this without a limit, so it is waited for here, one bounded read and write at a time.
bool LetIn(DBusConnection* connection, std::chrono::milliseconds patience, Reply& failure) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!DBus().dbus_connection_get_is_authenticated(connection)) {
        if (!DBus().dbus_connection_get_is_connected(connection)) {
            failure = Reply::Refused;
            return false;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            failure = Reply::Silent;
            return false;
        }
        DBus().dbus_connection_read_write(connection, Milliseconds(left));
    }
    return true;
}

// Connects and says Hello; the connection where the bus answered.
Connection Greeted(const std::string& address, std::chrono::milliseconds patience, Reply& reply) {
    Connection connection = Open(address, reply);
    if (!connection || !LetIn(connection.get(), patience, reply)) return {};
    const Message hello = Hello();
    if (!hello || !Call(connection.get(), hello.get(), patience, reply)) return {};
    reply = Reply::Answers;
    return connection;
}

// The accessibility bus's address that org.a11y.Bus hands out: empty where no one hands one out
// (no screen reader's bus is running), none where the call gets no answer.
std::optional<std::string> AccessibilityAddress(DBusConnection* session, std::chrono::milliseconds patience,
                                                Reply& failure) {
    const Message call(
        DBus().dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    if (!call) return std::nullopt;
    // Asking must not start a bus that nobody runs.
    DBus().dbus_message_set_auto_start(call.get(), false);
    const auto reply = Call(session, call.get(), patience, failure);
    if (!reply) return std::nullopt;
    const char* address = nullptr;
    if (!*reply || DBus().dbus_message_get_type(reply->get()) != DBUS_MESSAGE_TYPE_METHOD_RETURN ||
        !DBus().dbus_message_get_args(reply->get(), nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID))
        return std::string();
    return std::string(address);
}

} // namespace

Reply Ask(const std::string& address, std::chrono::milliseconds patience) {
    Reply reply = Reply::Refused;
    Greeted(address, patience, reply);
    return reply;
}

std::string LeaveOutSilentBuses(std::chrono::milliseconds patience) {
    std::string silent;
    // An accessibility bus named in the environment is the one Qt joins, and the one org.a11y.Bus
    // hands out if it starts from this environment.
    if (const char* accessibility = std::getenv("AT_SPI_BUS_ADDRESS"); accessibility && *accessibility)
        if (Ask(accessibility, patience) == Reply::Silent)
            silent = std::string("the accessibility bus ") + accessibility;
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (silent.empty() && session && *session) {
        Reply reply = Reply::Refused;
        if (const Connection connection = Greeted(session, patience, reply)) {
            const auto address = AccessibilityAddress(connection.get(), patience, reply);
            if (!address) {
                if (reply == Reply::Silent) silent = std::string("the session bus ") + session;
            } else if (!address->empty() && Ask(*address, patience) == Reply::Silent)
                silent = "the accessibility bus " + *address;
        } else if (reply == Reply::Silent) {
            silent = std::string("the session bus ") + session;
        }
    }
    // Qt joins the accessibility bus through the session bus: leaving the session bus out leaves
    // both out.
    if (!silent.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", kNowhere, 1);
        setenv("AT_SPI_BUS_ADDRESS", kNowhere, 1);
    }
    return silent;
}

} // namespace bus
