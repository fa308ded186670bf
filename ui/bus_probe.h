// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Before the toolkit joins the session bus and the accessibility bus, a look at whether they answer
// at all: Qt 6.4 waits for each of them on the main thread, before the window is shown, and a bus
// that accepts a connection and never answers kept the window from appearing for minutes. A bus
// that answers is left to Qt; one that does not is left out of this run. No toolkit is used here.
namespace bus_probe {

// Asks the buses the program would join, each within `patience`, and takes a bus that does not
// answer out of the environment Qt reads: the session bus (DBUS_SESSION_BUS_ADDRESS) and the
// accessibility bus (AT_SPI_BUS_ADDRESS, or the address org.a11y.Bus hands out). Returns what it
// left out, for a message; empty when every bus answered or none is known.
std::string LeaveOutSilentBuses(std::chrono::milliseconds patience);

// A bus address's Unix socket: the path of "unix:path=..." or "@" and the name of
// "unix:abstract=..."; the first such of several addresses separated by ';'. Empty for any other.
std::string SocketOf(std::string_view address);

// The string a D-Bus method return with the reply serial `serial` carries as its first argument,
// from the bytes of one whole message (little or big endian); none for any other message.
std::optional<std::string> ReturnedString(std::span<const std::uint8_t> message, std::uint32_t serial);

// The length of the message that `bytes` begin with, once its fixed header has arrived; none
// before, or for bytes that are no message.
std::optional<std::size_t> MessageLength(std::span<const std::uint8_t> bytes);

} // namespace bus_probe
