// SPDX-License-Identifier: GPL-3.0-or-later
// Any sequence of code points, valid or not, reduces to one ASCII character.
#include "calc/decimal_symbol.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u32string symbol(size / 4, U'\0');
    std::memcpy(symbol.data(), data, symbol.size() * 4);
    if (static_cast<unsigned char>(calc::ReduceDecimalSymbol(symbol)) >= 0x80) std::abort();
    return 0;
}
