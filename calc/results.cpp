#include "results.h"

#include "format.h"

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
