// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// gettext's plural rules: a catalogue's header says how many forms its texts have and which one a
// number n takes, as a C expression, "nplurals=2; plural=(n > 1);".
namespace calc {

// The number of forms the header gives; none where it gives no valid count.
std::optional<unsigned long> PluralCount(std::string_view header) noexcept;

// The form that `n` takes by the header's rule; none where the rule is not a valid expression of
// n (integers, n, ! - * / % + < <= > >= == != && || ?: and parentheses, as gettext reads them),
// divides by zero or gives a form beyond the count.
std::optional<unsigned long> PluralForm(std::string_view header, unsigned long n) noexcept;

} // namespace calc
