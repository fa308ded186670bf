// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke's calculation: all sixteen quantities and the fifteen texts with their hints,
// against the floor of the same fifteen texts written straight with std::to_chars, and snprintf.
#include "calc/dipole.h"
#include "calc/results.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

calc::Inputs Varying(std::size_t i) {
    // A different frequency each time, so that nothing is computed once and reused.
    return {.f = 14.2 + static_cast<double>(i % 1000) * 0.001, .Du = 8, .Dl = 1.5, .Iu = 1, .Il = 0.96};
}

void BM_Recalculate(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        calc::ResultTexts texts = calc::FormatResults(calc::Calculate(Varying(i++)), ',');
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_Recalculate);

using Writer = std::string (*)(double value, int decimals, const char* suffix, char separator);

std::string ToChars(double value, int decimals, const char* suffix, char separator) {
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::replace(buffer, end, '.', separator);
    return std::string(buffer, end) + suffix;
}

std::string Snprintf(double value, int decimals, const char* suffix, char separator) {
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f%s", decimals, value, suffix);
    std::string text(buffer, static_cast<std::size_t>(n));
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// The texts alone, without hints: what any way of writing them must at least do.
template <Writer write> std::array<std::string, calc::kResultCount> Texts(const calc::Quantities& q, char s) {
    return {write(q.ChokeLow, 3, "", s) + " - " + write(q.ChokeHigh, 3, " MHz", s),
            write(q.HalfWL, 2, "cm", s),
            write(q.QuartWL, 2, "cm", s),
            write(q.LDUpper, 4, "", s),
            write(q.KUpper, 9, "", s),
            write(q.LenUpper, 1, "cm", s),
            write(q.RatioUpper, 0, "", s),
            write(q.LDLower, 4, "", s),
            write(q.KLower, 9, "", s),
            write(q.LenLower, 1, "cm", s),
            write(q.RatioLower, 0, "", s),
            write(q.LA1ICUpper, 1, "cm", s),
            write(q.LA1ICLower, 1, "cm", s),
            write(q.VK1NAMUpper, 1, "cm", s),
            write(q.VK1NAMLower, 1, "cm", s)};
}

template <Writer write> void BM_RecalculateFloor(benchmark::State& state) {
    const calc::ResultTexts ours = calc::FormatResults(calc::Calculate(Varying(0)), ',');
    const auto theirs = Texts<write>(calc::Calculate(Varying(0)), ',');
    for (std::size_t k = 0; k < calc::kResultCount; ++k)
        if (ours[k].text != theirs[k]) state.SkipWithError("the floor writes other texts");
    std::size_t i = 0;
    for (auto _ : state) {
        auto texts = Texts<write>(calc::Calculate(Varying(i++)), ',');
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_RecalculateFloor<ToChars>)->Name("BM_RecalculateToCharsFloor");
BENCHMARK(BM_RecalculateFloor<Snprintf>)->Name("BM_RecalculateSnprintf");

void BM_CalculateOnly(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate(Varying(i++)));
}
BENCHMARK(BM_CalculateOnly);

} // namespace
