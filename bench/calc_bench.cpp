// One keystroke's calculation: all sixteen quantities and the fifteen texts, against the same
// texts built with snprintf as a baseline.
#include "calc/dipole.h"
#include "calc/results.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

calc::Inputs Varying(std::size_t i) {
    // A different frequency each time, so that nothing is computed once and reused.
    return {14.2 + static_cast<double>(i % 1000) * 0.001, 8, 1.5, 1, 0.96};
}

void BM_Recalculate(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        calc::ResultTexts texts = calc::FormatResults(calc::Calculate(Varying(i++)), ',');
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_Recalculate);

std::string Snprintf(double value, int decimals, const char* suffix, char separator) {
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f%s", decimals, value, suffix);
    std::string text(buffer, static_cast<std::size_t>(n));
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

calc::ResultTexts SnprintfTexts(const calc::Quantities& q, char s) {
    return {Snprintf(q.ChokeLow, 3, "", s) + " - " + Snprintf(q.ChokeHigh, 3, " MHz", s),
            Snprintf(q.HalfWL, 2, "cm", s),
            Snprintf(q.QuartWL, 2, "cm", s),
            Snprintf(q.LDUpper, 4, "", s),
            Snprintf(q.KUpper, 9, "", s),
            Snprintf(q.LenUpper, 1, "cm", s),
            Snprintf(q.RatioUpper, 0, "", s),
            Snprintf(q.LDLower, 4, "", s),
            Snprintf(q.KLower, 9, "", s),
            Snprintf(q.LenLower, 1, "cm", s),
            Snprintf(q.RatioLower, 0, "", s),
            Snprintf(q.LA1ICUpper, 1, "cm", s),
            Snprintf(q.LA1ICLower, 1, "cm", s),
            Snprintf(q.VK1NAMUpper, 1, "cm", s),
            Snprintf(q.VK1NAMLower, 1, "cm", s)};
}

void BM_RecalculateSnprintfBaseline(benchmark::State& state) {
    if (SnprintfTexts(calc::Calculate(Varying(0)), ',') !=
        calc::FormatResults(calc::Calculate(Varying(0)), ','))
        state.SkipWithError("the baseline writes other texts");
    std::size_t i = 0;
    for (auto _ : state) {
        calc::ResultTexts texts = SnprintfTexts(calc::Calculate(Varying(i++)), ',');
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_RecalculateSnprintfBaseline);

void BM_CalculateOnly(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate(Varying(i++)));
}
BENCHMARK(BM_CalculateOnly);

} // namespace
