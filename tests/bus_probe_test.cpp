// SPDX-License-Identifier: GPL-3.0-or-later
// Reading bus addresses and the replies of a bus, as the look at the buses before start-up does.
#include "ui/bus_probe.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct AddressRow {
    const char* name;
    std::string address;
    std::string socket;
};

class Addresses : public testing::TestWithParam<AddressRow> {};

TEST_P(Addresses, GiveTheirUnixSocket) {
    EXPECT_EQ(bus_probe::SocketOf(GetParam().address), GetParam().socket);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Addresses,
    testing::Values(AddressRow{"path", "unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
                    AddressRow{"path_with_guid", "unix:path=/tmp/bus,guid=0123abcd", "/tmp/bus"},
                    AddressRow{"guid_first", "unix:guid=0123abcd,path=/tmp/bus", "/tmp/bus"},
                    AddressRow{"abstract", "unix:abstract=/tmp/dbus-XYZ,guid=1", "@/tmp/dbus-XYZ"},
                    AddressRow{"escaped", "unix:path=/tmp/a%20b", "/tmp/a b"},
                    AddressRow{"second_of_two", "tcp:host=localhost,port=1;unix:path=/tmp/bus", "/tmp/bus"},
                    AddressRow{"only_tcp", "tcp:host=localhost,port=1", ""}, AddressRow{"empty", "", ""},
                    AddressRow{"unix_without_a_socket", "unix:tmpdir=/tmp", ""}),
    RowName());

// A method return of one string, as a bus writes it: the fixed header, the reply serial and
// signature fields, the body.
std::vector<std::uint8_t> Return(std::uint32_t replySerial, const std::string& text, bool little = true) {
    std::vector<std::uint8_t> bytes;
    const auto pad = [&](std::size_t alignment) {
        while (bytes.size() % alignment)
            bytes.push_back(0);
    };
    const auto u32 = [&](std::uint32_t value) {
        pad(4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * (little ? i : 3 - i))));
    };
    bytes = {static_cast<std::uint8_t>(little ? 'l' : 'B'), 2, 1, 1};
    u32(static_cast<std::uint32_t>(4 + text.size() + 1));
    u32(7);
    u32(0);
    const std::size_t fields = bytes.size();
    bytes.insert(bytes.end(), {5, 1, 'u', 0});
    u32(replySerial);
    pad(8);
    bytes.insert(bytes.end(), {8, 1, 'g', 0, 1, 's', 0});
    const auto length = static_cast<std::uint32_t>(bytes.size() - fields);
    for (int i = 0; i < 4; ++i)
        bytes[12 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(length >> (8 * (little ? i : 3 - i)));
    pad(8);
    u32(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

TEST(Replies, TheStringOfTheReturnToOurCall) {
    const std::string address = "unix:path=/tmp/at-spi/bus,guid=42";
    for (const bool little : {true, false}) {
        const std::vector<std::uint8_t> message = Return(2, address, little);
        ASSERT_EQ(bus_probe::MessageLength(message), message.size());
        EXPECT_EQ(bus_probe::ReturnedString(message, 2), address);
        EXPECT_EQ(bus_probe::ReturnedString(message, 3), std::nullopt) << "the return to another call";
    }
}

TEST(Replies, NothingFromWhatIsCutOrNoMessage) {
    const std::vector<std::uint8_t> message = Return(2, "unix:path=/tmp/bus");
    for (std::size_t size = 0; size < message.size(); ++size)
        EXPECT_EQ(bus_probe::ReturnedString({message.data(), size}, 2), std::nullopt) << "cut at " << size;
    EXPECT_EQ(bus_probe::MessageLength({message.data(), 15}), std::nullopt);
    std::vector<std::uint8_t> other = message;
    other[0] = 'x';
    EXPECT_EQ(bus_probe::MessageLength(other), std::nullopt);
    other = message;
    other[1] = 3; // an error
    EXPECT_EQ(bus_probe::ReturnedString(other, 2), std::nullopt);
}

} // namespace
