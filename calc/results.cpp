#include "results.h"

#include "format.h"

#include <cmath>

namespace calc {
namespace {

std::string Length(double cm, int decimals, char separator) {
    std::string text;
    AppendFixed(text, cm, decimals, separator);
    text += "cm";
    return text;
}

std::string ChokeBand(double low, double high, char separator) {
    std::string text;
    AppendFixed(text, low, 3, separator);
    text += " - ";
    AppendFixed(text, high, 3, separator);
    text += " MHz";
    return text;
}

} // namespace

ResultTexts FormatResults(const Quantities& q, char separator) {
    return {
        ChokeBand(q.ChokeLow, q.ChokeHigh, separator),
        Length(q.HalfWL, 2, separator),
        Length(q.QuartWL, 2, separator),
        FormatFixed(q.LDUpper, 4, separator),
        FormatFixed(q.KUpper, 9, separator),
        Length(q.LenUpper, 1, separator),
        FormatFixed(q.RatioUpper, 0, separator),
        FormatFixed(q.LDLower, 4, separator),
        FormatFixed(q.KLower, 9, separator),
        Length(q.LenLower, 1, separator),
        FormatFixed(q.RatioLower, 0, separator),
        Length(q.LA1ICUpper, 1, separator),
        Length(q.LA1ICLower, 1, separator),
        Length(q.VK1NAMUpper, 1, separator),
        Length(q.VK1NAMLower, 1, separator),
    };
}

} // namespace calc

namespace calc {

std::string FeetAndInches(double cm, char separator) {
    const double tenths = std::round(cm / 2.54 * 10);
    if (!std::isfinite(tenths) || std::abs(tenths) > 1e15) return {};
    const auto total = static_cast<long long>(std::abs(tenths));
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(total / 120);
    text += " ft ";
    AppendFixed(text, static_cast<double>(total % 120) / 10, 1, separator);
    text += " in";
    return text;
}

ResultTexts FormatImperialHints(const Quantities& q, char separator) {
    ResultTexts hints;
    hints[1] = FeetAndInches(q.HalfWL, separator);
    hints[2] = FeetAndInches(q.QuartWL, separator);
    hints[5] = FeetAndInches(q.LenUpper, separator);
    hints[9] = FeetAndInches(q.LenLower, separator);
    hints[11] = FeetAndInches(q.LA1ICUpper, separator);
    hints[12] = FeetAndInches(q.LA1ICLower, separator);
    hints[13] = FeetAndInches(q.VK1NAMUpper, separator);
    hints[14] = FeetAndInches(q.VK1NAMLower, separator);
    return hints;
}

} // namespace calc
