// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/decimal_symbol.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SymbolRow {
    const char* name;
    std::u32string symbol;
    char expected;
};

void PrintTo(const SymbolRow& row, std::ostream* os) {
    *os << row.name;
}

class ReduceDecimalSymbolRows : public testing::TestWithParam<SymbolRow> {};

TEST_P(ReduceDecimalSymbolRows, GivesOneCharacter) {
    EXPECT_EQ(calc::ReduceDecimalSymbol(GetParam().symbol), GetParam().expected);
}

// The same symbols as the UTF-16 that toolkits and browsers hand over.
TEST_P(ReduceDecimalSymbolRows, GivesTheSameFromUtf16) {
    const std::u32string& symbol = GetParam().symbol;
    if (std::any_of(symbol.begin(), symbol.end(), [](char32_t c) { return c > 0xFFFF; })) GTEST_SKIP();
    EXPECT_EQ(calc::ReduceDecimalSymbol(std::u16string(symbol.begin(), symbol.end())), GetParam().expected);
}

TEST(ReduceDecimalSymbol, CountsASurrogatePairAsOneCodePoint) {
    EXPECT_EQ(calc::ReduceDecimalSymbol(std::u16string(u" ,\U0001F600")), ',');
    EXPECT_EQ(calc::ReduceDecimalSymbol(std::u16string(u"\U0001F600\U0001F600\U0001F600,")), '.');
    EXPECT_EQ(calc::ReduceDecimalSymbol(std::u16string(1, char16_t{0xD800})), '.'); // a lone surrogate
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReduceDecimalSymbolRows,
    testing::Values(SymbolRow{"Empty", U"", '.'}, SymbolRow{"FourCharacters", U",,,,", '.'},
                    SymbolRow{"FullStop", U".", '.'}, SymbolRow{"Comma", U",", ','},
                    SymbolRow{"AsciiTakenUnchanged", U"x", 'x'}, SymbolRow{"Space", U" ", ' '},
                    SymbolRow{"TwoFirstNonBlank", U",.", ','}, SymbolRow{"LeadingBlankSkipped", U" ,", ','},
                    SymbolRow{"ThreeLeadingBlanksSkipped", U"\u00A0\u202F\u066B", ','},
                    SymbolRow{"AllBlanksTakeTheLast", U"\u2009 \u2003", ' '},
                    SymbolRow{"NonBlankThenMapped", U"\u00B7\u00A0", '.'},
                    SymbolRow{"NoBreakSpace", U"\u00A0", ' '}, SymbolRow{"EnSpace", U"\u2002", ' '},
                    SymbolRow{"EmSpace", U"\u2003", ' '}, SymbolRow{"ThinSpace", U"\u2009", ' '},
                    SymbolRow{"NarrowNoBreakSpace", U"\u202F", ' '}, SymbolRow{"MiddleDot", U"\u00B7", '.'},
                    SymbolRow{"ArabicDecimal", U"\u066B", ','}, SymbolRow{"DotAbove", U"\u02D9", '\''},
                    SymbolRow{"ArabicThousands", U"\u066C", '\''},
                    SymbolRow{"DecimalSeparatorKey", U"\u2396", '\''}, SymbolRow{"EmDash", U"\u2014", '-'},
                    SymbolRow{"OtherBecomesFullStop", U"\u060C", '.'},
                    SymbolRow{"OutsideUnicode", std::u32string(1, char32_t{0x110000}), '.'}),
    RowName());

} // namespace
