// SPDX-License-Identifier: GPL-3.0-or-later
#include "results.h"

#include "format.h"

#include <cmath>

namespace calc {

static_assert(
    [] {
        for (std::size_t i = 0; i < kResultCount; ++i)
            if (kResultRows[i].result != static_cast<Result>(i)) return false;
        return true;
    }(),
    "the rows are in the order of the results, so that a row is found by its index");

ResultText FormatResult(const ResultRow& row, const Quantities& q, char separator) {
    ResultText out;
    AppendFixed(out.figure, q.*row.quantity, row.decimals, separator);
    if (row.bandEnd) {
        out.figure += " - ";
        AppendFixed(out.figure, q.*row.bandEnd, row.decimals, separator);
    }
    out.unit = row.unit;
    out.text.reserve(out.figure.size() + out.unit.size());
    out.text += out.figure;
    out.text += out.unit;
    if (row.lengthHint) out.hint = FeetAndInches(q.*row.quantity, separator);
    return out;
}

const ResultRow& RowOf(Result result) noexcept {
    return kResultRows[static_cast<std::size_t>(result)];
}

ResultTexts FormatResults(const Quantities& q, char separator) {
    ResultTexts texts;
    for (std::size_t i = 0; i < kResultCount; ++i)
        texts[i] = FormatResult(kResultRows[i], q, separator);
    return texts;
}

Result MoveFrom(Result from, Move move) noexcept {
    const auto index = static_cast<std::size_t>(from);
    const ResultRow& row = kResultRows[index];
    switch (move) {
    case Move::Down: return index + 1 < kResultCount ? kResultRows[index + 1].result : from;
    case Move::Up: return index > 0 ? kResultRows[index - 1].result : from;
    case Move::First: return kResultRows.front().result;
    case Move::Last: return kResultRows.back().result;
    case Move::Left:
    case Move::Right: {
        const Section towards = move == Move::Left ? Section::Upper : Section::Lower;
        if (row.section == Section::None || row.section == towards) return from;
        // The same result of the other section: the same caption, in a group of the same rule.
        for (const ResultRow& other : kResultRows)
            if (other.section == towards && other.caption == row.caption &&
                FieldOf(other.group)->rule == FieldOf(row.group)->rule)
                return other.result;
        return from;
    }
    }
    return from;
}

std::string FeetAndInches(double cm, char separator) {
    constexpr double kCentimetresPerInch = 2.54;
    constexpr long long kTenthsPerFoot = 120;
    const double tenths = std::round(cm / kCentimetresPerInch * 10);
    if (!std::isfinite(tenths) || std::abs(tenths) > 1e15) return {};
    // Whole tenths of an inch, so integer digits write them exactly.
    const auto total = static_cast<long long>(std::abs(tenths));
    const long long inchTenths = total % kTenthsPerFoot;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(total / kTenthsPerFoot);
    text += " ft ";
    text += std::to_string(inchTenths / 10);
    text += separator;
    text += static_cast<char>('0' + inchTenths % 10);
    text += " in";
    return text;
}

} // namespace calc
