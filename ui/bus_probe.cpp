// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bus_probe {
namespace {

using Clock = std::chrono::steady_clock;

// Where a left-out bus points instead: a connection there fails at once.
constexpr const char* kNowhere = "unix:path=/nonexistent/pendrake-left-out-bus";
// No reply a probe waits for is longer; anything longer is no answer to it.
constexpr std::size_t kLongestMessage = 1 << 16;

constexpr std::uint8_t kMethodCall = 1;
constexpr std::uint8_t kMethodReturn = 2;
constexpr std::uint8_t kNoAutoStart = 0x2;
constexpr std::uint8_t kFieldPath = 1;
constexpr std::uint8_t kFieldInterface = 2;
constexpr std::uint8_t kFieldMember = 3;
constexpr std::uint8_t kFieldReplySerial = 5;
constexpr std::uint8_t kFieldDestination = 6;
constexpr std::uint8_t kFieldSignature = 8;

std::size_t Aligned(std::size_t offset, std::size_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

// Reads what D-Bus messages hold, in their byte order, never past their end.
class TReader {
  public:
    TReader(std::span<const std::uint8_t> bytes, bool little) : bytes_(bytes), little_(little) {}

    bool Align(std::size_t alignment) {
        pos_ = Aligned(pos_, alignment);
        return pos_ <= bytes_.size();
    }
    std::optional<std::uint8_t> Byte() {
        if (pos_ >= bytes_.size()) return std::nullopt;
        return bytes_[pos_++];
    }
    std::optional<std::uint32_t> U32() {
        if (!Align(4) || bytes_.size() - pos_ < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{bytes_[pos_ + static_cast<std::size_t>(little_ ? i : 3 - i)]} << (8 * i);
        pos_ += 4;
        return value;
    }
    // A string or an object path: its length, its bytes and a nul.
    std::optional<std::string> String() { return Characters(U32()); }
    // A signature: a byte of length, its characters and a nul.
    std::optional<std::string> Signature() { return Characters(Byte()); }
    std::size_t Position() const { return pos_; }

  private:
    // `length` characters and the nul after them.
    template <typename Length> std::optional<std::string> Characters(std::optional<Length> length) {
        if (!length || bytes_.size() - pos_ < std::size_t{*length} + 1 || bytes_[pos_ + *length] != 0)
            return std::nullopt;
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), *length);
        pos_ += std::size_t{*length} + 1;
        return text;
    }

    std::span<const std::uint8_t> bytes_;
    bool little_;
    std::size_t pos_ = 0;
};

class TWriter {
  public:
    void Pad(std::size_t alignment) { bytes_.resize(Aligned(bytes_.size(), alignment), 0); }
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void U32(std::uint32_t value) {
        Pad(4);
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void PutU32At(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // A header field of a string type (s, o): its code, its signature and the string.
    void Field(std::uint8_t code, char type, std::string_view text) {
        Pad(8);
        Byte(code);
        Byte(1);
        Byte(static_cast<std::uint8_t>(type));
        Byte(0);
        U32(static_cast<std::uint32_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        Byte(0);
    }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A method call without arguments, in little endian.
std::vector<std::uint8_t> MethodCall(std::uint32_t serial, std::uint8_t flags, std::string_view destination,
                                     std::string_view path, std::string_view interface,
                                     std::string_view member) {
    TWriter writer;
    for (const std::uint8_t byte : {std::uint8_t{'l'}, kMethodCall, flags, std::uint8_t{1}})
        writer.Byte(byte);
    writer.U32(0); // no body
    writer.U32(serial);
    writer.U32(0); // the fields' length, known once they are written
    const std::size_t fields = writer.Bytes().size();
    writer.Field(kFieldPath, 'o', path);
    writer.Field(kFieldInterface, 's', interface);
    writer.Field(kFieldMember, 's', member);
    writer.Field(kFieldDestination, 's', destination);
    writer.PutU32At(12, static_cast<std::uint32_t>(writer.Bytes().size() - fields));
    writer.Pad(8);
    return std::move(writer.Bytes());
}

std::string Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            char hex[3] = {value[i + 1], value[i + 2], 0};
            text += static_cast<char>(std::strtol(hex, nullptr, 16));
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

// A socket connected to a bus, closed with it.
class TConnection {
  public:
    TConnection(const std::string& socketPath, Clock::time_point deadline) : deadline_(deadline) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = socketPath.starts_with('@');
        const std::size_t length = socketPath.size(); // with the '@' of an abstract name: its nul
        if (length >= sizeof(address.sun_path)) return;
        std::memcpy(address.sun_path, socketPath.data(), length);
        if (abstract) address.sun_path[0] = '\0';
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0) return;
        const auto size =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length + (abstract ? 0 : 1));
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), size) == 0) return;
        if (errno != EINPROGRESS || !Wait(POLLOUT)) Close();
        int error = 0;
        socklen_t errorSize = sizeof error;
        if (fd_ >= 0 && (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0 || error != 0))
            Close();
    }
    ~TConnection() { Close(); }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    bool Open() const { return fd_ >= 0; }

    bool Send(std::span<const std::uint8_t> bytes) {
        while (!bytes.empty()) {
            if (!Wait(POLLOUT)) return false;
            const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0 && errno != EAGAIN) return false;
            if (sent > 0) bytes = bytes.subspan(static_cast<std::size_t>(sent));
        }
        return true;
    }
    bool Send(std::string_view text) {
        return Send(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    // The next line of the authentication, without its CR LF.
    std::optional<std::string> Line() {
        for (;;) {
            if (const auto end = std::search(received_.begin(), received_.end(), kCrLf.begin(), kCrLf.end());
                end != received_.end()) {
                std::string line(received_.begin(), end);
                received_.erase(received_.begin(), end + 2);
                return line;
            }
            if (received_.size() > kLongestMessage || !Receive()) return std::nullopt;
        }
    }

    // The next whole message.
    std::optional<std::vector<std::uint8_t>> Message() {
        for (;;) {
            if (const auto length = MessageLength(received_)) {
                if (*length > kLongestMessage) return std::nullopt;
                if (received_.size() >= *length) {
                    std::vector<std::uint8_t> message(
                        received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(*length));
                    received_.erase(received_.begin(),
                                    received_.begin() + static_cast<std::ptrdiff_t>(*length));
                    return message;
                }
            }
            if (!Receive()) return std::nullopt;
        }
    }

  private:
    static constexpr std::string_view kCrLf = "\r\n";

    bool Wait(short events) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ask{fd_, events, 0};
        return poll(&ask, 1, static_cast<int>(left.count())) == 1 && (ask.revents & events);
    }
    bool Receive() {
        if (!Wait(POLLIN)) return false;
        std::uint8_t buffer[4096];
        const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        received_.insert(received_.end(), buffer, buffer + got);
        return true;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    Clock::time_point deadline_;
    int fd_ = -1;
    std::vector<std::uint8_t> received_;
};

// Whether the bus lets us in: the first thing any client waits for.
bool Authenticated(TConnection& connection) {
    char uid[32];
    std::snprintf(uid, sizeof uid, "%u", static_cast<unsigned>(getuid()));
    std::string hex;
    for (const char* c = uid; *c; ++c) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(*c));
        hex += pair;
    }
    if (!connection.Send(std::string_view("\0", 1)) || !connection.Send("AUTH EXTERNAL " + hex + "\r\n"))
        return false;
    const auto line = connection.Line();
    return line && line->starts_with("OK ");
}

// The accessibility bus's address that org.a11y.Bus hands out on the session bus; none where no one
// hands one out (no screen reader's bus is running), or no answer comes.
std::optional<std::string> AccessibilityAddress(TConnection& session) {
    constexpr std::uint32_t kHello = 1;
    constexpr std::uint32_t kGetAddress = 2;
    if (!session.Send("BEGIN\r\n") ||
        !session.Send(MethodCall(kHello, 0, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "Hello")) ||
        !session.Send(MethodCall(kGetAddress, kNoAutoStart, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                 "GetAddress")))
        return std::nullopt;
    constexpr std::uint8_t kError = 3;
    while (const auto message = session.Message()) {
        if (const auto address = ReturnedString(*message, kGetAddress)) return address;
        // An error: no one hands an address out (Hello, the other call, does not fail).
        if ((*message)[1] == kError) return std::string();
    }
    return std::nullopt;
}

bool Answers(const std::string& address, std::chrono::milliseconds patience) {
    const std::string socketPath = SocketOf(address);
    if (socketPath.empty()) return true; // a bus of another kind is Qt's to try
    TConnection connection(socketPath, Clock::now() + patience);
    return connection.Open() && Authenticated(connection);
}

} // namespace

std::string SocketOf(std::string_view address) {
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        const std::string_view one = address.substr(0, end);
        if (one.starts_with("unix:")) {
            std::string_view keys = one.substr(5);
            while (!keys.empty()) {
                const std::size_t comma = keys.find(',');
                const std::string_view pair = keys.substr(0, comma);
                if (pair.starts_with("path=")) return Unescaped(pair.substr(5));
                if (pair.starts_with("abstract=")) return '@' + Unescaped(pair.substr(9));
                keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
            }
        }
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
    }
    return {};
}

std::optional<std::size_t> MessageLength(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 16 || (bytes[0] != 'l' && bytes[0] != 'B')) return std::nullopt;
    TReader reader(bytes.first(16), bytes[0] == 'l');
    reader.U32();
    const auto body = reader.U32();
    reader.U32();
    const auto fields = reader.U32();
    if (!body || !fields || *body > kLongestMessage || *fields > kLongestMessage) return std::nullopt;
    return Aligned(16 + std::size_t{*fields}, 8) + *body;
}

std::optional<std::string> ReturnedString(std::span<const std::uint8_t> message, std::uint32_t serial) {
    const auto length = MessageLength(message);
    if (!length || message.size() < *length || message[1] != kMethodReturn) return std::nullopt;
    const bool little = message[0] == 'l';
    TReader header(message.first(16), little);
    header.U32();
    header.U32();
    header.U32();
    const std::size_t fieldsEnd = 16 + *header.U32();
    TReader reader(message.first(fieldsEnd), little);
    for (int skip = 0; skip < 16; ++skip)
        reader.Byte();
    std::optional<std::uint32_t> replySerial;
    std::string signature;
    while (reader.Position() < fieldsEnd) {
        if (!reader.Align(8) || reader.Position() >= fieldsEnd) break;
        const auto code = reader.Byte();
        const auto type = reader.Signature();
        if (!code || !type || type->size() != 1) return std::nullopt;
        switch ((*type)[0]) {
        case 'u': {
            const auto value = reader.U32();
            if (!value) return std::nullopt;
            if (*code == kFieldReplySerial) replySerial = value;
            break;
        }
        case 's':
        case 'o':
            if (!reader.String()) return std::nullopt;
            break;
        case 'g': {
            const auto value = reader.Signature();
            if (!value) return std::nullopt;
            if (*code == kFieldSignature) signature = *value;
            break;
        }
        default: return std::nullopt;
        }
    }
    if (replySerial != serial || !signature.starts_with('s')) return std::nullopt;
    TReader body(message.first(*length), little);
    for (std::size_t skip = 0; skip < Aligned(fieldsEnd, 8); ++skip)
        body.Byte();
    return body.String();
}

std::string LeaveOutSilentBuses(std::chrono::milliseconds patience) {
    std::string silent;
    // An accessibility bus named in the environment is the one Qt joins, and the one org.a11y.Bus
    // hands out if it starts from this environment.
    if (const char* accessibility = std::getenv("AT_SPI_BUS_ADDRESS"); accessibility && *accessibility)
        if (!Answers(accessibility, patience)) silent = std::string("the accessibility bus ") + accessibility;
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string sessionSocket = session ? SocketOf(session) : std::string();
    if (silent.empty() && !sessionSocket.empty()) {
        TConnection connection(sessionSocket, Clock::now() + 2 * patience);
        const auto address =
            connection.Open() && Authenticated(connection) ? AccessibilityAddress(connection) : std::nullopt;
        if (!address)
            silent = std::string("the session bus ") + session;
        else if (!address->empty() && !Answers(*address, patience))
            silent = "the accessibility bus " + *address;
    }
    // Qt joins the accessibility bus through the session bus: leaving the session bus out leaves
    // both out.
    if (!silent.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", kNowhere, 1);
        setenv("AT_SPI_BUS_ADDRESS", kNowhere, 1);
    }
    return silent;
}

} // namespace bus_probe
