// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes a bus may send, and any address in the environment: reading them never fails unsafely,
// and a string is found only inside a message of the length its header gives.
#include "ui/bus_probe.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto length = bus_probe::MessageLength(bytes);
    if (const auto text = bus_probe::ReturnedString(bytes, 2); text && (!length || text->size() > *length))
        std::abort();
    bus_probe::SocketOf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
