// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include "catalogue.h"

#include <algorithm>
#include <array>
#include <vector>

namespace calc {
namespace {

constexpr std::string_view kEnglish = "en";

// The language set, and its catalogue sorted for looking up.
struct Current {
    std::string_view code = kEnglish;
    std::vector<catalogue::Entry> sorted;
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
            current.sorted.assign(c.entries.begin(), c.entries.end());
            std::sort(current.sorted.begin(), current.sorted.end(), ByEnglish);
        }
}

std::string_view Language() noexcept {
    return Set().code;
}

std::string_view Tr(std::string_view english) {
    const std::vector<catalogue::Entry>& sorted = Set().sorted;
    const auto found =
        std::lower_bound(sorted.begin(), sorted.end(), catalogue::Entry{english, {}}, ByEnglish);
    return found != sorted.end() && found->english == english ? found->translated : english;
}

std::string Fill(std::string_view english, std::span<const std::string_view> parts) {
    const std::string_view pattern = Tr(english);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('}', i);
        if (pattern[i] == '{' && close == i + 2 && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            static_cast<std::size_t>(pattern[i + 1] - '0') < parts.size()) {
            text += parts[static_cast<std::size_t>(pattern[i + 1] - '0')];
            i = close;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace calc
