// SPDX-License-Identifier: GPL-3.0-or-later
#include "results.h"

#include "format.h"
#include "language.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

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
    if (row.bandEnd) {
        AppendFixed(out.low, q.*row.quantity, row.decimals, separator);
        AppendFixed(out.high, q.*row.bandEnd, row.decimals, separator);
        out.figure = Fill(kRangePattern, {{"low", out.low}, {"high", out.high}});
    } else {
        AppendFixed(out.figure, q.*row.quantity, row.decimals, separator);
    }
    out.unit = row.unit;
    out.text = WithResultUnit(out.figure, out.unit);
    if (row.bandEnd) {
        out.spoken = Fill(kSpokenRangePattern, {{"low", out.low}, {"high", SpokenFigure(out.high, out.unit)}});
    } else {
        out.spoken = SpokenFigure(out.figure, out.unit);
    }
    if (row.lengthHint) {
        out.hint = FeetAndInches(q.*row.quantity, separator);
        out.spokenHint = SpokenFeetAndInches(q.*row.quantity, separator);
    }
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

namespace {

// A length in whole feet and the inches beyond them, both as written; none for a value that is
// not finite or beyond any antenna.
struct FeetInches {
    std::string feet;
    std::string inches;
    long long wholeFeet = 0;
};

std::optional<FeetInches> Imperial(double cm, char separator) {
    constexpr double kCentimetresPerInch = 2.54;
    constexpr long long kTenthsPerFoot = 120;
    const double tenths = std::round(cm / kCentimetresPerInch * 10);
    if (!std::isfinite(tenths) || std::abs(tenths) > 1e15) return std::nullopt;
    // Whole tenths of an inch, so integer digits write them exactly.
    const auto total = static_cast<long long>(std::abs(tenths));
    const long long inchTenths = total % kTenthsPerFoot;
    FeetInches out;
    out.wholeFeet = total / kTenthsPerFoot;
    out.feet = tenths < 0 ? "-" : "";
    out.feet += std::to_string(out.wholeFeet);
    out.inches = std::to_string(inchTenths / 10);
    out.inches += separator;
    out.inches += static_cast<char>('0' + inchTenths % 10);
    return out;
}

} // namespace

std::string FeetAndInches(double cm, char separator) {
    const std::optional<FeetInches> length = Imperial(cm, separator);
    if (!length) return {};
    return Fill(kFeetAndInchesPattern, {{"feet", length->feet}, {"inches", length->inches}});
}

std::string SpokenFeetAndInches(double cm, char separator) {
    std::optional<FeetInches> length = Imperial(cm, separator);
    if (!length) return {};
    // A negative length under a foot keeps its sign on the inches.
    if (length->wholeFeet == 0) {
        if (length->feet.starts_with('-')) length->inches.insert(0, 1, '-');
        return Fill(kSpokenInches, length->inches, {{"count", length->inches}});
    }
    const std::string feet = Fill(kSpokenFeet, length->feet, {{"count", length->feet}});
    const std::string inches = Fill(kSpokenInches, length->inches, {{"count", length->inches}});
    return Fill(kSpokenFeetAndInchesPattern, {{"feet", feet}, {"inches", inches}});
}

namespace {

std::string_view Symbol(std::string_view unit) noexcept {
    while (unit.starts_with(' '))
        unit.remove_prefix(1);
    return unit;
}

} // namespace

std::string WithResultUnit(std::string_view figure, std::string_view unit) {
    constexpr std::array<std::string_view, kUnitSymbols.size()> kPatterns{
        kMegahertzPattern, kMillimetresPattern, kCentimetresPattern, kMicrohenriesPattern, kPercentPattern};
    for (std::size_t i = 0; i < kUnitSymbols.size(); ++i)
        if (Symbol(unit) == kUnitSymbols[i]) return Fill(kPatterns[i], {{"value", figure}});
    return std::string(figure) + std::string(unit);
}

std::string Aside(std::string_view text) {
    return Fill(kAsidePattern, {{"text", text}});
}

std::string Labelled(std::string_view caption, std::string_view value) {
    constexpr std::string_view kFullWidthColon = "\uFF1A";
    if (caption.ends_with(kFullWidthColon)) return std::string(caption) + std::string(value);
    std::string text(caption);
    if (!text.empty() && !value.empty()) text += ' ';
    return text += value;
}

std::string SpokenCaption(std::string_view caption) {
    std::string spoken(Meaning(caption));
    // "L/D" as the language writes it stands for words a voice would spell out otherwise.
    const std::string_view symbol = "L/D";
    for (std::size_t at = spoken.find(symbol); at != std::string::npos; at = spoken.find(symbol, at))
        spoken.replace(at, symbol.size(), Tr(kLengthToDiameter));
    return spoken;
}

std::string SpokenFormula(std::string_view formula) {
    const std::size_t slash = formula.find('/');
    if (slash == std::string_view::npos) return std::string(formula);
    return Fill(kFormulaPattern, {{"number", formula.substr(0, slash)}});
}

std::string_view UnitInWords(std::string_view unit) noexcept {
    constexpr std::array<std::string_view, kUnitSymbols.size()> kWords{"megahertz", "millimetres", "centimetres",
                                                                       "microhenries", "percent"};
    for (std::size_t i = 0; i < kUnitSymbols.size(); ++i)
        if (Symbol(unit) == kUnitSymbols[i]) return kWords[i];
    return {};
}

std::string SpokenFigure(std::string_view figure, std::string_view unit) {
    constexpr std::array<const Plural*, 4> kSpoken{&kSpokenMegahertz, &kSpokenMillimetres, &kSpokenCentimetres,
                                                   &kSpokenMicrohenries};
    for (std::size_t i = 0; i < kSpoken.size(); ++i)
        if (Symbol(unit) == kUnitSymbols[i]) return Fill(*kSpoken[i], figure, {{"value", figure}});
    if (Symbol(unit) == "%") return Fill(kSpokenPercentPattern, {{"value", figure}});
    return std::string(figure);
}

std::string SpokenUnit(std::string_view figure, std::string_view unit) {
    const std::string_view name = UnitInWords(unit);
    if (name.empty() || figure.empty()) return std::string(name.empty() ? name : Tr(name));
    // The figure's words without the figure, and the blank, plain or no-break, beside it.
    std::string words = SpokenFigure(figure, unit);
    if (const std::size_t at = words.find(figure); at != std::string::npos) words.erase(at, figure.size());
    for (const std::string_view blank : {"\u00A0", "\u202F", " "}) {
        while (words.starts_with(blank))
            words.erase(0, blank.size());
        while (words.ends_with(blank))
            words.erase(words.size() - blank.size());
    }
    return words;
}

} // namespace calc
