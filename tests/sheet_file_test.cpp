// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/form.h"
#include "calc/form_state.h"
#include "calc/number_reading.h"
#include "calc/sheet_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameRow {
    const char* name;
    const char16_t* typed;
    char16_t separator;
    const char* expected;
};

class SheetFileNames : public testing::TestWithParam<NameRow> {};

// The frequency in the name as its box shows it once left: its three decimals, the regional
// separator, and the value used where the text typed is out of range.
TEST_P(SheetFileNames, HoldTheFrequencyAsItsBoxShowsIt) {
    const NameRow& row = GetParam();
    const std::u16string separator(1, row.separator);
    calc::FormState form(calc::MakeNumberFormat(separator, u" "));
    form.Read(calc::Input::Frequency, row.typed);
    const std::string shown = form.Rewrite(calc::Input::Frequency).Box(calc::Input::Frequency).text;
    const std::string name = calc::SheetFileName(form.Values().f, form.Format().decimal);
    EXPECT_EQ(name, row.expected);
    EXPECT_EQ(name, "Pendrake " + shown + " MHz");
    EXPECT_EQ(form.Sheet().fileName, name);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, SheetFileNames,
    testing::Values(NameRow{"Initial", u"14.2", u'.', "Pendrake 14.200 MHz"},
                    NameRow{"Comma", u"14,2", u',', "Pendrake 14,200 MHz"},
                    NameRow{"Lowest", u"0.01", u'.', "Pendrake 0.010 MHz"},
                    NameRow{"Highest", u"500", u'.', "Pendrake 500.000 MHz"},
                    NameRow{"AboveTheRange", u"900", u',', "Pendrake 500,000 MHz"},
                    NameRow{"Rounded", u"7,0996", u',', "Pendrake 7,100 MHz"},
                    NameRow{"ArabicSeparator", u"3\u066B65", u'\u066B', "Pendrake 3,650 MHz"}),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

// A separator that a file name cannot hold on some system would make a folder of the name, or a
// name that cannot be saved there.
TEST(SheetFileName, NeverHoldsWhatAFileNameCannot) {
    for (const char separator : {'/', '\\', ':', '*', '?', '"', '<', '>', '|', '\0', '\t', '\x7f'})
        EXPECT_EQ(calc::SheetFileName(14.2, separator), "Pendrake 14_200 MHz") << int(separator);
    EXPECT_EQ(calc::SheetFileName(14.2, '\''), "Pendrake 14'200 MHz");
}

} // namespace
