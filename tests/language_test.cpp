// SPDX-License-Identifier: GPL-3.0-or-later
// The program's words in the user's language: the catalogues complete, the language picked from
// the desktop's and the browser's settings, the texts built in it, and the figures untouched.
#include "calc/catalogue.h"
#include "calc/form_state.h"
#include "calc/language.h"
#include "calc/plural.h"
#include "calc/results.h"
#include "calc/texts.h"

#include "inputs.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using inputs::kInitial;

// The places a pattern holds, such as {low} and {high}.
std::multiset<std::string> Placeholders(std::string_view text) {
    std::multiset<std::string> found;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
        found.insert(std::string(text.substr(at, text.find('}', at) - at + 1)));
    return found;
}

// Puts the language back for the tests that follow.
class InLanguage : public testing::Test {
  protected:
    ~InLanguage() override { calc::SetLanguage("en"); }
};

// Every text in every language, a text whose words follow a number in each of the language's
// plural forms, with the same places as the English; and the rules that choose the forms.
TEST(Catalogues, EveryLanguageTranslatesEveryTextAndNothingElse) {
    const std::vector<calc::Translatable> texts = calc::TranslatableTexts();
    ASSERT_EQ(calc::catalogue::kCatalogues.size(), 5u);
    for (const calc::catalogue::Catalogue& catalogue : calc::catalogue::kCatalogues) {
        const std::optional<unsigned long> forms = calc::PluralCount(catalogue.pluralRule);
        ASSERT_TRUE(forms) << catalogue.code << " has no Plural-Forms";
        ASSERT_EQ(calc::PluralCount(catalogue.decimalRule), forms) << catalogue.code << ": X-Decimal-Plural";
        for (unsigned long n = 0; n <= 1000; ++n) {
            ASSERT_TRUE(calc::PluralForm(catalogue.pluralRule, n)) << catalogue.code << " at " << n;
            ASSERT_TRUE(calc::PluralForm(catalogue.decimalRule, n)) << catalogue.code << " at " << n;
        }
        for (const calc::Translatable& text : texts) {
            const auto entry =
                std::find_if(catalogue.entries.begin(), catalogue.entries.end(),
                             [&text](const calc::catalogue::Entry& e) { return e.english == text.text; });
            if (entry == catalogue.entries.end()) {
                ADD_FAILURE() << catalogue.code << " lacks " << text.text;
                continue;
            }
            EXPECT_FALSE(entry->translated.empty()) << catalogue.code << ": " << text.text;
            EXPECT_EQ(Placeholders(entry->translated), Placeholders(text.text))
                << catalogue.code << ": " << text.text;
            EXPECT_EQ(entry->plural, text.plural) << catalogue.code << ": " << text.text;
            if (text.plural.empty()) continue;
            EXPECT_EQ(entry->forms.size(), *forms) << catalogue.code << ": " << text.text;
            for (const std::string_view form : entry->forms)
                EXPECT_EQ(Placeholders(form), Placeholders(text.plural)) << catalogue.code << ": " << form;
        }
        for (const calc::catalogue::Entry& entry : catalogue.entries)
            EXPECT_TRUE(
                std::any_of(texts.begin(), texts.end(),
                            [&entry](const calc::Translatable& t) { return t.text == entry.english; }))
                << catalogue.code << " translates " << entry.english << ", which the program no longer has";
    }
}

struct PluralRow {
    const char* name;
    const char* header;
    unsigned long n;
    std::optional<unsigned long> form;
};

class PluralRules : public testing::TestWithParam<PluralRow> {};

TEST_P(PluralRules, ChooseTheFormAsGettextDoes) {
    EXPECT_EQ(calc::PluralForm(GetParam().header, GetParam().n), GetParam().form);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PluralRules,
    testing::Values(
        PluralRow{"EnglishOne", "nplurals=2; plural=(n != 1);", 1, 0},
        PluralRow{"EnglishMany", "nplurals=2; plural=(n != 1);", 0, 1},
        PluralRow{"FrenchNought", "nplurals=2; plural=(n > 1);", 0, 0},
        PluralRow{"FrenchTwo", "nplurals=2; plural=n>1;", 2, 1},
        PluralRow{"JapaneseOneForm", "nplurals=1; plural=0;", 7, 0},
        // Polish and Russian, the longest of gettext's rules.
        PluralRow{"PolishFew",
                  "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                  23, 1},
        PluralRow{"PolishMany",
                  "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                  12, 2},
        PluralRow{"RussianOne",
                  "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
                  "n%100>=20) ? 1 : 2);",
                  21, 0},
        PluralRow{"NotBeyondTheCount", "nplurals=2; plural=(n + 1);", 1, std::nullopt},
        PluralRow{"NoCount", "plural=(n != 1);", 1, std::nullopt},
        PluralRow{"DivisionByZero", "nplurals=2; plural=(n % 0);", 1, std::nullopt},
        PluralRow{"Unclosed", "nplurals=2; plural=(n != 1;", 1, std::nullopt},
        PluralRow{"Unknown", "nplurals=2; plural=(m != 1);", 1, std::nullopt},
        PluralRow{
            "Deep",
            "nplurals=2; plural=!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!0;",
            1, std::nullopt}),
    RowName());

// A number said with its words in the form it takes: English plural for every number but 1, also
// for 1.0; French singular below 2, also for 1.5; Japanese one form.
TEST_F(InLanguage, ANumbersWordsTakeTheFormOfTheNumberAsWritten) {
    const calc::Plural inches = calc::kSpokenInches;
    const auto said = [&inches](std::string_view figure) {
        return calc::Fill(inches, figure, {{"count", figure}});
    };
    EXPECT_EQ(said("1"), "1 inch");
    EXPECT_EQ(said("1.0"), "1.0 inches");
    EXPECT_EQ(said("0.9"), "0.9 inches");
    calc::SetLanguage("fr");
    EXPECT_EQ(said("0,9"), "0,9 pouce");
    EXPECT_EQ(said("1,5"), "1,5 pouce");
    EXPECT_EQ(said("2,0"), "2,0 pouces");
    EXPECT_EQ(calc::SpokenFeetAndInches(2.54 * 13, ','), "1 pied 1,0 pouce");
    calc::SetLanguage("es");
    EXPECT_EQ(said("1"), "1 pulgada");
    EXPECT_EQ(said("1,0"), "1,0 pulgadas");
    calc::SetLanguage("ja");
    EXPECT_EQ(said("1"), "1インチ");
    EXPECT_EQ(calc::SpokenFeetAndInches(2.54 * 25, '.'), "2フィート1.0インチ");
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
    calc::ResultTexts results = calc::FormatResults(calc::Calculate(kInitial), ',');
    calc::InputTexts inputs;
    for (std::size_t i = 0; i < calc::kInputCount; ++i)
        inputs[i].shown = std::array{"14,200", "8,0", "1,5", "1,00", "0,96"}[i];
    EXPECT_EQ(calc::Summary(inputs, results), "Halbe Wellenlänge 1055,61 Zentimeter. Oberer Abschnitt 507,5 "
                                              "Zentimeter. Unterer Abschnitt 494,3 Zentimeter.");
    inputs[0] = {"900", "500,000"};
    EXPECT_TRUE(calc::Summary(inputs, results)
                    .ends_with("494,3 Zentimeter. Frequenz, gerechnet wird mit 500,000 Megahertz."))
        << calc::Summary(inputs, results);
    EXPECT_EQ(calc::UsedNote("500,000"), "gerechnet mit 500,000");
    EXPECT_EQ(results[0].spoken, "13,348 bis 13,490 Megahertz");
    EXPECT_EQ(calc::ResultDescription(calc::kResultRows[5], results[5]),
              "Oberer Abschnitt, K2ATY-Formel, 16 Fuß 7,8 Zoll");
    const std::string block = calc::AllResults(inputs, results);
    // A unit after a no-break space, as German typography writes it.
    EXPECT_TRUE(block.starts_with("Frequenz: 900\u00A0MHz (gerechnet mit 500,000)\n")) << block;
    EXPECT_NE(block.find("\nEigenresonanz der Mantelwellensperre: 13,348–13,490\u00A0MHz\n"),
              std::string::npos)
        << block;
    EXPECT_NE(block.find("\nHalbe Wellenlänge im Freiraum: 1055,61\u00A0cm (34 ft 7,6 in)\n"),
              std::string::npos)
        << block;
    EXPECT_NE(block.find("\nVerkürzungsfaktor K: 0,961554126\n"), std::string::npos) << block;
    EXPECT_TRUE(
        block.ends_with("Spule mit diesem Link berechnen: " + std::string(calc::kCoilCalculator) + "\n"));

    calc::SetLanguage("ja");
    results = calc::FormatResults(calc::Calculate(kInitial), '.');
    EXPECT_EQ(calc::ResultDescription(calc::kResultRows[5], results[5]),
              "上部エレメント K2ATY式、16フィート7.8インチ");
    EXPECT_EQ(results[0].spoken, "13.348から13.490メガヘルツ");
    EXPECT_EQ(calc::Meaning(calc::Tr("Frequency:")), "周波数");
    inputs[0] = {"900", "500.000"};
    EXPECT_TRUE(calc::Summary(inputs, results).ends_with("。周波数は500.000メガヘルツで計算。"))
        << calc::Summary(inputs, results);
    // Full-width brackets, with no blank before them.
    EXPECT_TRUE(calc::AllResults(inputs, results).starts_with("周波数：900\u00A0MHz（500.000で計算）\n"))
        << calc::AllResults(inputs, results);
    // A unit after a no-break space, as JIS Z 8301 writes it, and no blank after the colon.
    EXPECT_NE(calc::AllResults(inputs, results).find("\n自由空間の半波長：1055.61\u00A0cm（34 ft 7.6 in）\n"),
              std::string::npos)
        << calc::AllResults(inputs, results);
    calc::SetLanguage("fr");
    results = calc::FormatResults(calc::Calculate(kInitial), ',');
    EXPECT_EQ(calc::Meaning(calc::Tr("Frequency:")), "Fréquence");
    EXPECT_EQ(results[0].spoken, "de 13,348 à 13,490 mégahertz");
    EXPECT_NE(calc::AllResults(inputs, results).find("\nFacteur K\u00A0: 0,961554126\n"), std::string::npos);
    calc::SetLanguage("pt");
    EXPECT_EQ(calc::Language(), "en");
    EXPECT_EQ(calc::Tr("Frequency:"), "Frequency:");
}

// A text with each no-break space, wide or narrow, as a blank: a language's typography binds a
// figure to its unit, which changes no figure.
std::string Blanks(std::string text) {
    for (const std::string_view space : {"\u00A0", "\u202F"})
        for (std::size_t at = text.find(space); at != std::string::npos; at = text.find(space, at))
            text.replace(at, space.size(), " ");
    return text;
}

TEST_F(InLanguage, FiguresAreTheSameInEveryLanguage) {
    const calc::Quantities q = calc::Calculate(kInitial);
    calc::SetLanguage("en");
    const calc::ResultTexts english = calc::FormatResults(q, '.');
    for (const std::string_view code : calc::Languages()) {
        calc::SetLanguage(code);
        const calc::ResultTexts texts = calc::FormatResults(q, '.');
        for (std::size_t i = 0; i < calc::kResultCount; ++i) {
            // The numbers; a band's ends stand in the language's range, a unit in its typography.
            if (calc::kResultRows[i].bandEnd) {
                EXPECT_EQ(texts[i].low, english[i].low) << code;
                EXPECT_EQ(texts[i].high, english[i].high) << code;
                EXPECT_EQ(texts[i].text,
                          calc::WithResultUnit(calc::Fill(calc::kRangePattern, {{"low", english[i].low},
                                                                                {"high", english[i].high}}),
                                               english[i].unit))
                    << code;
            } else {
                EXPECT_EQ(texts[i].figure, english[i].figure) << code;
                EXPECT_EQ(texts[i].text, calc::WithResultUnit(english[i].figure, english[i].unit)) << code;
            }
            EXPECT_EQ(Blanks(texts[i].hint), english[i].hint) << code;
        }
    }
}

// Words of ASCII letters, two or more, as a voice would read them; digits and other scripts part them.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : std::string(text) + " ") {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += static_cast<char>(c | 0x20);
            continue;
        }
        if (word.size() > 1) words.push_back(word);
        word.clear();
    }
    return words;
}

// The numbers of a text with what stands between each and the next.
std::vector<std::string> BetweenNumbers(std::string_view text) {
    std::vector<std::string> between;
    std::size_t at = text.find_first_of("0123456789");
    while (at != std::string_view::npos) {
        // A number: digits with a decimal separator between them.
        std::size_t end = at;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') ||
                                     ((text[end] == '.' || text[end] == ',') && end + 1 < text.size() &&
                                      text[end + 1] >= '0' && text[end + 1] <= '9')))
            ++end;
        // A digit inside a word such as K2ATY is no number.
        const bool inWord = at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const std::size_t next = text.find_first_of("0123456789", end);
        if (!inWord && next != std::string_view::npos &&
            !std::isalpha(static_cast<unsigned char>(text[next - 1])))
            between.emplace_back(text.substr(end, next - end));
        at = next;
    }
    return between;
}

// Everything a screen reader is given in the language set, for inputs that ask for every kind of
// sentence: a value used instead of the text, and both separators.
std::vector<std::string> SpokenTexts() {
    std::vector<std::string> spoken;
    for (const char separator : {'.', ','}) {
        for (const double f : {14.2, 500.0, 0.01}) {
            const calc::ResultTexts results = calc::FormatResults(
                calc::Calculate({.f = f, .Du = 8, .Dl = 1.5, .Iu = 1, .Il = 0.96}), separator);
            calc::InputTexts inputs;
            inputs[0] = {"900", "500.000"};
            inputs[1] = {"", "8.0"};
            inputs[3] = {"0", "0.001"};
            spoken.push_back(calc::Summary(inputs, results));
            for (std::size_t i = 0; i < calc::kResultCount; ++i) {
                spoken.push_back(results[i].spoken);
                spoken.push_back(results[i].spokenHint);
                spoken.push_back(calc::ResultDescription(calc::kResultRows[i], results[i]));
                spoken.push_back(calc::SpokenCaption(calc::Tr(calc::kResultRows[i].name)));
            }
        }
    }
    for (const calc::InputField& field : calc::kInputFields) {
        spoken.push_back(calc::SpokenCaption(calc::Tr(field.caption)));
        spoken.push_back(std::string(calc::Tr(calc::UnitInWords(field.unit))));
    }
    for (const calc::ResultRow& row : calc::kResultRows) {
        spoken.push_back(calc::SpokenCaption(calc::Tr(row.caption)));
        spoken.push_back(calc::SpokenCaption(calc::Tr(row.name)));
    }
    for (const calc::GroupField& field : calc::kGroupFields)
        spoken.push_back(calc::SpokenFormula(field.formula));
    // What a screen reader is given of the boxes and of the cutting sheet: the picture, the table
    // in words and the builder's notes, before and after a measurement, with a cable typed, and
    // where no choke can be wound.
    calc::FormState form(calc::MakeNumberFormat(u",", u"."));
    form.Show();
    const auto sheet = [&spoken, &form] {
        for (const calc::BoxView& box : form.Current().boxes)
            spoken.push_back(box.spoken);
        const calc::SheetView& view = form.Sheet();
        spoken.push_back(view.drawing.description);
        for (const calc::SheetRow& row : view.table) {
            spoken.push_back(row.spokenValue);
            spoken.push_back(row.spokenHint);
        }
        for (const calc::BuildNotes& note : view.build.notes) {
            spoken.push_back(note.heading.spoken);
            for (const calc::Words& line : note.lines)
                if (line.spoken.find("hamwaves") == std::string::npos) spoken.push_back(line.spoken);
        }
    };
    sheet();
    form.Read(calc::Input::Frequency, u"900");
    sheet();
    form.Read(calc::Input::Frequency, u"7,1");
    for (const std::u16string_view measured : {u"6,95", u"7,3", u"5,5", u"7,1"}) {
        form.Read(calc::Input::Measured, measured);
        sheet();
    }
    form.ChooseCoax(calc::kCoaxes.size());
    form.Read(calc::Input::JacketDiameter, u"2");
    sheet();
    form.Read(calc::Input::JacketDiameter, u"7");
    form.Read(calc::Input::FormDiameter, u"20");
    form.Read(calc::Input::Frequency, u"3,6");
    sheet();
    return spoken;
}

// Whether the same word stands before two numbers in a row, as a preposition put before each end of
// a band would: "à 13,348 à 13,490".
bool DoubledBeforeNumbers(std::string_view text) {
    std::vector<std::string> tokens; // words, and "#" for a number
    std::string token;
    const auto end = [&tokens, &token] {
        if (!token.empty()) tokens.push_back(std::move(token));
        token.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (std::isdigit(byte)) {
            end();
            while (i + 1 < text.size() && (std::isdigit(static_cast<unsigned char>(text[i + 1])) ||
                                           text[i + 1] == ',' || text[i + 1] == '.'))
                ++i;
            tokens.push_back("#");
        } else if (std::isalpha(byte) || byte >= 0x80) {
            token += text[i];
        } else {
            end();
        }
    }
    end();
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i)
        if (tokens[i] != "#" && tokens[i + 1] == "#" && tokens[i + 2] == tokens[i] && tokens[i + 3] == "#")
            return true;
    return false;
}

// What a voice is given says every unit in words, never a symbol it would spell or read as a word
// of its own language, puts a word between any two numbers (a band's dash is not read), and has no
// English word that the language translates.
TEST_F(InLanguage, SpokenTextsAreWordsOfTheLanguage) {
    for (const std::string_view code : calc::Languages()) {
        calc::SetLanguage(code);
        // The English words of the texts that the language's texts do not use.
        std::set<std::string> english, own;
        for (const calc::Translatable& text : calc::TranslatableTexts()) {
            for (std::string& word : Words(text.text))
                english.insert(std::move(word));
            for (std::string& word : Words(calc::Tr(text.text)))
                own.insert(std::move(word));
        }
        for (const std::string& text : SpokenTexts()) {
            const std::vector<std::string> words = Words(text);
            for (const std::string_view symbol : {"cm", "mm", "mhz", "ft"})
                EXPECT_EQ(std::count(words.begin(), words.end(), symbol), 0)
                    << code << ": " << symbol << " in \"" << text << '"';
            EXPECT_EQ(text.find(" in."), std::string::npos) << code << ": " << text;
            // A voice reads out a colon by the usual punctuation settings.
            EXPECT_EQ(text.find_first_of(":"), std::string::npos) << code << ": " << text;
            EXPECT_EQ(text.find("\uFF1A"), std::string::npos) << code << ": " << text;
            EXPECT_FALSE(text.ends_with(" in")) << code << ": " << text;
            // A symbol such as L/D or 6820/f is said in words; a semicolon is read out too.
            EXPECT_EQ(text.find('/'), std::string::npos) << code << ": " << text;
            EXPECT_EQ(text.find(';'), std::string::npos) << code << ": " << text;
            EXPECT_FALSE(DoubledBeforeNumbers(text))
                << code << ": a doubled word before numbers in \"" << text << '"';
            for (const std::string& between : BetweenNumbers(text))
                EXPECT_TRUE(std::any_of(between.begin(), between.end(),
                                        [](char c) {
                                            // A letter, or a byte of a letter outside ASCII (char is unsigned
                                            // on Arm).
                                            const auto byte = static_cast<unsigned char>(c);
                                            return std::isalpha(byte) || byte >= 0x80;
                                        }))
                    << code << ": no word between two numbers in \"" << text << '"';
            if (code == "en") continue;
            for (const std::string& word : words)
                EXPECT_TRUE(!english.contains(word) || own.contains(word))
                    << code << ": the English \"" << word << "\" in \"" << text << '"';
        }
        // A Japanese sentence ends with its own full stop, which needs no space after it; a unit said
        // in katakana follows its figure close up, as "13.490メガヘルツ".
        if (code == "ja") {
            for (const std::string& text : SpokenTexts()) {
                EXPECT_EQ(text.find("\u3002 "), std::string::npos) << text;
                for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
                    EXPECT_FALSE(at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
                                 at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80)
                        << "a blank between a figure and its word in \"" << text << '"';
            }
        }
    }
}

// The copied block follows the language's rule for the colon: one colon after each caption, with
// a no-break space before it in French and full width in Japanese.
TEST_F(InLanguage, TheCopiedBlockHasOneColonRulePerLanguage) {
    struct Rule {
        std::string_view code;
        std::string_view colon; // as it follows a caption
    };
    for (const Rule& rule : {Rule{"en", ": "}, Rule{"de", ": "}, Rule{"es", ": "}, Rule{"it", ": "},
                             Rule{"fr", "\u00A0: "}, Rule{"ja", "\uFF1A"}}) {
        calc::SetLanguage(rule.code);
        calc::InputTexts inputs;
        for (std::size_t i = 0; i < calc::kInputCount; ++i)
            inputs[i].shown = std::array{"14.200", "8.0", "1.5", "1.00", "0.96"}[i];
        const std::string block =
            calc::AllResults(inputs, calc::FormatResults(calc::Calculate(kInitial), '.'));
        std::size_t items = 0;
        for (std::size_t start = 0; start < block.size();) {
            const std::size_t end = block.find('\n', start);
            const std::string line = block.substr(start, end - start);
            start = end + 1;
            EXPECT_EQ(line.find("::"), std::string::npos) << rule.code << ": " << line;
            EXPECT_EQ(line.find("\uFF1A\uFF1A"), std::string::npos) << rule.code << ": " << line;
            // A group's meaning stands alone; every other line is an item.
            const std::size_t colon = line.find(rule.colon);
            if (colon == std::string::npos) continue;
            ++items;
            const std::string caption = line.substr(0, colon);
            EXPECT_EQ(caption, calc::Meaning(caption)) << rule.code << ": " << line;
            // What follows the caption has no colon of its own, the address's apart.
            const std::string rest = line.substr(colon + rule.colon.size());
            if (!rest.starts_with("https://")) {
                EXPECT_EQ(rest.find_first_of(":"), std::string::npos) << rule.code << ": " << line;
            }
        }
        EXPECT_EQ(items, calc::kInputCount + calc::kResultCount + 1) << rule.code << ":\n" << block;
    }
}

} // namespace
