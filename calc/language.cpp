// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include "catalogue.h"
#include "plural.h"

#include <algorithm>
#include <array>
#include <vector>

namespace calc {
namespace {

constexpr std::string_view kEnglish = "en";

// The language set, its catalogue sorted for looking up, and its plural rules.
struct Current {
    std::string_view code = kEnglish;
    std::vector<catalogue::Entry> sorted;
    std::string_view pluralRule;
    std::string_view decimalRule;
};

Current& Set() {
    static Current current;
    return current;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language a locale name or language tag names: "de_DE.UTF-8@euro" and "de-DE" name "de";
// empty where it names none the program speaks.
std::string_view Spoken(std::string_view name) {
    const std::string_view primary = name.substr(0, name.find_first_of("_-.@"));
    for (const std::string_view code : Languages())
        if (std::equal(primary.begin(), primary.end(), code.begin(), code.end(),
                       [](char a, char b) { return Lower(a) == b; }))
            return code;
    return {};
}

// The libc++ of the web build has no ranges algorithms yet: the classic ones, with this order.
bool ByEnglish(const catalogue::Entry& a, const catalogue::Entry& b) {
    return a.english < b.english;
}

bool IsC(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

} // namespace

std::span<const std::string_view> Languages() noexcept {
    static const std::vector<std::string_view> codes = [] {
        std::vector<std::string_view> all{kEnglish};
        for (const catalogue::Catalogue& c : catalogue::kCatalogues)
            all.push_back(c.code);
        return all;
    }();
    return codes;
}

std::string_view MessageLanguage(std::string_view language, std::string_view lcAll,
                                 std::string_view lcMessages, std::string_view lang) {
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (IsC(locale)) return kEnglish;
    while (!language.empty()) {
        const std::size_t colon = language.find(':');
        if (const std::string_view code = Spoken(language.substr(0, colon)); !code.empty()) return code;
        language = colon == std::string_view::npos ? std::string_view() : language.substr(colon + 1);
    }
    const std::string_view code = Spoken(locale);
    return code.empty() ? kEnglish : code;
}

std::string_view PreferredLanguage(std::span<const std::string_view> tags) {
    for (const std::string_view tag : tags)
        if (const std::string_view code = Spoken(tag); !code.empty()) return code;
    return kEnglish;
}

void SetLanguage(std::string_view code) {
    Current& current = Set();
    current = Current{};
    for (const catalogue::Catalogue& c : catalogue::kCatalogues)
        if (c.code == code) {
            current.code = c.code;
            current.pluralRule = c.pluralRule;
            current.decimalRule = c.decimalRule;
            current.sorted.assign(c.entries.begin(), c.entries.end());
            std::sort(current.sorted.begin(), current.sorted.end(), ByEnglish);
        }
}

std::string_view Language() noexcept {
    return Set().code;
}

namespace {

const catalogue::Entry* Find(std::string_view english) {
    const std::vector<catalogue::Entry>& sorted = Set().sorted;
    const auto found =
        std::lower_bound(sorted.begin(), sorted.end(), catalogue::Entry{english, {}}, ByEnglish);
    return found != sorted.end() && found->english == english ? &*found : nullptr;
}

} // namespace

std::string_view Tr(std::string_view english) {
    const catalogue::Entry* entry = Find(english);
    return entry ? entry->translated : english;
}

std::string_view Tr(const Plural& text, std::string_view figure) {
    // The number as written: its integer part, and whether decimals follow it.
    unsigned long whole = 0;
    std::size_t at = figure.starts_with('-') ? 1 : 0;
    for (; at < figure.size() && figure[at] >= '0' && figure[at] <= '9'; ++at)
        whole = whole < 100'000'000 ? whole * 10 + static_cast<unsigned long>(figure[at] - '0') : whole;
    const bool decimals = at + 1 < figure.size();
    const Current& current = Set();
    const catalogue::Entry* entry = Find(text.one);
    if (entry && entry->plural == text.other && !entry->forms.empty()) {
        const std::string_view rule =
            decimals && !current.decimalRule.empty() ? current.decimalRule : current.pluralRule;
        const std::optional<unsigned long> form = PluralForm(rule, whole);
        if (form && *form < entry->forms.size() && !entry->forms[*form].empty()) return entry->forms[*form];
    }
    // English: one for 1 alone, the plural for every other number, 1.0 among them.
    return !decimals && whole == 1 ? text.one : text.other;
}

std::string FillIn(std::string_view pattern, std::span<const Part> parts) {
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        const Part* part = nullptr;
        if (close != std::string_view::npos) {
            const std::string_view name = pattern.substr(i + 1, close - i - 1);
            for (const Part& candidate : parts)
                if (candidate.name == name) part = &candidate;
        }
        if (part) {
            text += part->text;
            i = close;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string Fill(std::string_view english, std::initializer_list<Part> parts) {
    return FillIn(Tr(english), std::span<const Part>(parts.begin(), parts.size()));
}

std::string Fill(const Plural& english, std::string_view figure, std::initializer_list<Part> parts) {
    return FillIn(Tr(english, figure), std::span<const Part>(parts.begin(), parts.size()));
}

} // namespace calc
