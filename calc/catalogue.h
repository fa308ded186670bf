// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// The compiled catalogues: for each language the English texts and their translations, in the
// order of the catalogue.
namespace calc::catalogue {

// A text and its translation; a text whose words follow a number also has its English plural and
// a translation for each of the language's plural forms.
struct Entry {
    std::string_view english;
    std::string_view translated;
    std::string_view plural = {};
    std::span<const std::string_view> forms = {};
};

// A language's texts and its plural rules, as C expressions of n: which form a whole number takes,
// and which one a number written with decimals takes, from its integer part.
struct Catalogue {
    std::string_view code;
    std::span<const Entry> entries;
    std::string_view pluralRule;
    std::string_view decimalRule;
};

extern const std::span<const Catalogue> kCatalogues;

} // namespace calc::catalogue
