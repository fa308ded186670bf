// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// The compiled catalogues: for each language the English texts and their translations, in the
// order of the catalogue.
namespace calc::catalogue {

struct Entry {
    std::string_view english;
    std::string_view translated;
};

struct Catalogue {
    std::string_view code;
    std::span<const Entry> entries;
};

extern const std::span<const Catalogue> kCatalogues;

} // namespace calc::catalogue
