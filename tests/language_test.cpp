// SPDX-License-Identifier: GPL-3.0-or-later
// The program's words in the user's language: the catalogues complete, the language picked from
// the desktop's and the browser's settings, the texts built in it, and the figures untouched.
#include "calc/catalogue.h"
#include "calc/language.h"
#include "calc/texts.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr calc::Inputs kInitial{.f = 14.2, .Du = 8, .Dl = 1.5, .Iu = 1, .Il = 0.96};

// The placeholders a pattern holds, such as {0} and {1}.
std::multiset<std::string> Placeholders(std::string_view text) {
    std::multiset<std::string> found;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
        found.insert(std::string(text.substr(at, 3)));
    return found;
}

// Puts the language back for the tests that follow.
class InLanguage : public testing::Test {
  protected:
    ~InLanguage() override { calc::SetLanguage("en"); }
};

TEST(Catalogues, EveryLanguageTranslatesEveryTextAndNothingElse) {
    const std::vector<std::string_view> texts = calc::TranslatableTexts();
    ASSERT_EQ(calc::catalogue::kCatalogues.size(), 5u);
    for (const calc::catalogue::Catalogue& catalogue : calc::catalogue::kCatalogues) {
        for (const std::string_view text : texts) {
            const auto entry =
                std::find_if(catalogue.entries.begin(), catalogue.entries.end(),
                             [text](const calc::catalogue::Entry& e) { return e.english == text; });
            if (entry == catalogue.entries.end()) {
                ADD_FAILURE() << catalogue.code << " lacks " << text;
                continue;
            }
            EXPECT_FALSE(entry->translated.empty()) << catalogue.code << ": " << text;
            EXPECT_EQ(Placeholders(entry->translated), Placeholders(text)) << catalogue.code << ": " << text;
        }
        for (const calc::catalogue::Entry& entry : catalogue.entries)
            EXPECT_NE(std::find(texts.begin(), texts.end(), entry.english), texts.end())
                << catalogue.code << " translates " << entry.english << ", which the program no longer has";
    }
}

struct MessageRow {
    const char* name;
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::string_view expected;
};

class MessageLanguages : public testing::TestWithParam<MessageRow> {};

TEST_P(MessageLanguages, FollowGettextsOrder) {
    const MessageRow& row = GetParam();
    EXPECT_EQ(calc::MessageLanguage(row.language, row.lcAll, row.lcMessages, row.lang), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MessageLanguages,
    testing::Values(MessageRow{"Lang", "", "", "", "de_DE.UTF-8", "de"},
                    MessageRow{"LanguageListFirst", "fr:de", "", "", "de_DE.UTF-8", "fr"},
                    MessageRow{"LanguageListSkipsWhatIsNotSpoken", "pt_BR:it", "", "", "en_US.UTF-8", "it"},
                    MessageRow{"LcMessagesBeforeLang", "", "", "ja_JP.UTF-8", "de_DE.UTF-8", "ja"},
                    MessageRow{"LcAllBeforeLcMessages", "", "es_ES.UTF-8", "fr_FR.UTF-8", "", "es"},
                    MessageRow{"CLocaleIgnoresLanguage", "de", "C", "", "de_DE.UTF-8", "en"},
                    MessageRow{"NoLocaleIsC", "de", "", "", "", "en"},
                    MessageRow{"CUtf8IsC", "de", "", "", "C.UTF-8", "en"},
                    MessageRow{"UnspokenIsEnglish", "", "", "", "pt_BR.UTF-8", "en"},
                    MessageRow{"ModifierAndCase", "", "", "", "DE_de.ISO-8859-15@euro", "de"}),
    RowName());

TEST(PreferredLanguage, FirstSpokenTagOfTheBrowser) {
    constexpr std::array<std::string_view, 3> tags{"pt-BR", "ja-JP", "de"};
    EXPECT_EQ(calc::PreferredLanguage(tags), "ja");
    constexpr std::array<std::string_view, 2> english{"en-GB", "de"};
    EXPECT_EQ(calc::PreferredLanguage(english), "en");
    EXPECT_EQ(calc::PreferredLanguage({}), "en");
}

TEST_F(InLanguage, TextsAreBuiltInTheLanguage) {
    calc::SetLanguage("de");
    const calc::ResultTexts results = calc::FormatResults(calc::Calculate(kInitial), ',');
    calc::InputTexts inputs;
    for (std::size_t i = 0; i < calc::kInputCount; ++i)
        inputs[i].shown = std::array{"14,200", "8,0", "1,5", "1,00", "0,96"}[i];
    EXPECT_EQ(calc::Summary(inputs, results),
              "Halbe Wellenlänge 1055,61 cm. Oberer Abschnitt 507,5 cm. Unterer Abschnitt 494,3 cm.");
    inputs[0] = {"900", "500,000"};
    EXPECT_TRUE(calc::Summary(inputs, results).ends_with("494,3 cm. Frequenz: 500,000 MHz verwendet."))
        << calc::Summary(inputs, results);
    EXPECT_EQ(calc::UsedNote("500,000"), "verwendet 500,000");
    const std::string block = calc::AllResults(inputs, results);
    EXPECT_TRUE(block.starts_with("Frequenz: 900 MHz (verwendet 500,000)\n")) << block;
    EXPECT_NE(block.find("\nEigenresonanz der Mantelwellensperre: 13,348 - 13,490 MHz\n"), std::string::npos);
    EXPECT_NE(block.find("\nVerkürzungsfaktor: 0,961554126\n"), std::string::npos) << block;
    EXPECT_TRUE(
        block.ends_with("Mit diesem Link die Spule berechnen: " + std::string(calc::kCoilCalculator) + "\n"));

    calc::SetLanguage("ja");
    EXPECT_EQ(calc::ResultDescription(calc::kResultRows[5], results[5]),
              "上部エレメント K2ATY 式、16 ft 7,8 in");
    EXPECT_EQ(calc::Meaning(calc::Tr("Frequency:")), "周波数");
    calc::SetLanguage("fr");
    EXPECT_EQ(calc::Meaning(calc::Tr("Frequency:")), "Fréquence");
    calc::SetLanguage("pt");
    EXPECT_EQ(calc::Language(), "en");
    EXPECT_EQ(calc::Tr("Frequency:"), "Frequency:");
}

TEST_F(InLanguage, FiguresAreTheSameInEveryLanguage) {
    const calc::Quantities q = calc::Calculate(kInitial);
    calc::SetLanguage("en");
    const calc::ResultTexts english = calc::FormatResults(q, '.');
    for (const std::string_view code : calc::Languages()) {
        calc::SetLanguage(code);
        const calc::ResultTexts texts = calc::FormatResults(q, '.');
        for (std::size_t i = 0; i < calc::kResultCount; ++i) {
            EXPECT_EQ(texts[i].text, english[i].text) << code;
            EXPECT_EQ(texts[i].hint, english[i].hint) << code;
        }
    }
}

} // namespace
