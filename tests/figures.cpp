// SPDX-License-Identifier: GPL-3.0-or-later
// The same figures from every build of the core. From a seed it makes inputs with nothing but IEEE
// arithmetic and the core's own logarithm, so that the desktop build and the WebAssembly build
// make the same ones, and prints a digest of what the core writes for each block of them:
//   figures  the fifteen result texts and their hints, for inputs of every kind, most of them put
//            within a few units in the last place of a rounding tie of some result;
//   reading  typed texts read as numbers in three regional formats;
//   writing  doubles written with 0 to 9 decimals, many next to a decimal tie;
//   choke    the choke designer's figures as shown, for frequencies, forms and cables, typed too.
// usage: pendrake_figures figures|reading|writing|choke COUNT SEED [BLOCK]
// With BLOCK it prints that block's texts whole instead, to show where two builds part.
//        pendrake_figures texts SEPARATOR f Du Dl Iu Il
// prints the fifteen texts for those inputs, a line each, for tests of the faces to compare with;
//        pendrake_figures texts SEPARATOR f Du Dl Iu Il LANGUAGE
// the same in the language of a browser's tag.
#include "calc/choke.h"
#include "calc/dipole.h"
#include "calc/language.h"
#include "calc/form.h"
#include "calc/format.h"
#include "calc/logarithm.h"
#include "calc/number_reading.h"
#include "calc/results.h"

#include <cinttypes>
#include <cmath>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr long kBlock = 10000;

// Only the generator's raw output is specified alike for every standard library; the
// distributions are not, so every number is made from it here.
struct Random {
    std::mt19937_64 engine;
    double Unit() { return static_cast<double>(engine() >> 11) * 0x1p-53; } // [0, 1)
    long Below(long n) { return static_cast<long>(engine() % static_cast<std::uint64_t>(n)); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // Spread over orders of magnitude without a library function.
    double Spread(double low, double high) {
        const double u = Unit();
        return low + (high - low) * (u * u * u * u);
    }
};

double Nudged(double x, long ulps) {
    for (; ulps > 0; --ulps)
        x = std::nextafter(x, HUGE_VAL);
    for (; ulps < 0; ++ulps)
        x = std::nextafter(x, -HUGE_VAL);
    return x;
}

// A double as its bits: the C libraries write %a each in their own way.
std::string Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, bits);
    return text;
}

// A rounding tie of a figure with `decimals` decimals near `value`: n + 1/2 units of the last place.
double TieNear(double value, int decimals) {
    double unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit /= 10;
    return (std::floor(value / unit) + 0.5) * unit;
}

const calc::InputSettings& Settings(calc::Input input) {
    return calc::FieldOf(input).settings;
}

double Within(calc::Input input, double value) {
    const calc::InputSettings& s = Settings(input);
    return value < s.minimum ? s.minimum : value > s.maximum ? s.maximum : value;
}

// The number that ln(x) = y, by Newton's steps on the core's logarithm alone.
double ExpByNewton(double y) {
    double x = 1 + y; // y is small and positive here; a start above the root converges from above
    for (int i = 0; i < 60; ++i)
        x = x * (1 + (y - calc::Ln(x)));
    return x;
}

calc::Inputs MakeInputs(Random& random, long index) {
    using calc::Input;
    calc::Inputs in{.f = random.Spread(0.01, 500),
                    .Du = random.Spread(0.1, 75),
                    .Dl = random.Spread(0.1, 75),
                    .Iu = random.Between(0.001, 1),
                    .Il = random.Between(0.01, 1)};
    const calc::Quantities q = calc::Calculate(in);
    const bool upper = random.Below(2) == 0;
    double& d = upper ? in.Du : in.Dl;
    double& iso = upper ? in.Iu : in.Il;
    const double k = upper ? q.KUpper : q.KLower;
    switch (index % 9) {
    case 0: break; // anywhere
    case 1: {      // as typed: whole units of each box's last decimal, read as the box reads
        const auto typed = [&random](Input input) {
            const calc::InputSettings& s = Settings(input);
            double units = 1;
            for (int i = 0; i < s.decimals; ++i)
                units *= 10;
            const long steps = random.Below(static_cast<long>((s.maximum - s.minimum) * units) + 1);
            const std::string text =
                calc::FormatFixed(s.minimum + static_cast<double>(steps) / units, s.decimals, '.');
            return Within(input, *calc::ReadNumber(std::u16string(text.begin(), text.end()), {}));
        };
        in = {typed(Input::Frequency), typed(Input::DiameterUpper), typed(Input::DiameterLower),
              typed(Input::IsolationUpper), typed(Input::IsolationLower)};
        break;
    }
    case 2: // the half and quarter wavelength at 2 decimals
        in.f = 14989.6229 / (random.Below(2) ? TieNear(q.HalfWL, 2) : 2 * TieNear(q.QuartWL, 2));
        break;
    case 3: { // a rule of thumb at 1 decimal
        constexpr double kRules[] = {6820, 6670, 6838, 6526};
        const double constant = kRules[random.Below(4)];
        in.f = constant / TieNear(constant / in.f, 1);
        break;
    }
    case 4: // an end of the choke band at 3 decimals
        in.f = random.Below(2) ? TieNear(q.ChokeLow, 3) / 0.94 : TieNear(q.ChokeHigh, 3) / 0.95;
        break;
    case 5: // an L/D ratio at 4 decimals
        d = q.HalfWL * 10 / TieNear(upper ? q.LDUpper : q.LDLower, 4);
        break;
    case 6: // a K factor at 9 decimals: the ratio that gives it, and the diameter for that ratio
        d = q.HalfWL * 10 / ExpByNewton((TieNear(k, 9) - 0.9012) / 0.0084);
        break;
    case 7: // a section length at 1 decimal
        iso = TieNear(iso * q.QuartWL * k, 1) / (q.QuartWL * k);
        break;
    case 8: // a resulting ratio at 0 decimals
        iso = TieNear(iso * q.QuartWL * k * in.f, 0) / (q.QuartWL * k * in.f);
        break;
    }
    // Straddle the tie: the inverse above lands within a few units of the last place of it.
    double* const fields[] = {&in.f, &in.Du, &in.Dl, &in.Iu, &in.Il};
    double& nudged = *fields[random.Below(5)];
    nudged = Nudged(nudged, random.Below(9) - 4);
    in.f = Within(Input::Frequency, in.f);
    in.Du = Within(Input::DiameterUpper, in.Du);
    in.Dl = Within(Input::DiameterLower, in.Dl);
    in.Iu = Within(Input::IsolationUpper, in.Iu);
    in.Il = Within(Input::IsolationLower, in.Il);
    return in;
}

std::string Figures(Random& random, long index) {
    const calc::Inputs in = MakeInputs(random, index);
    std::string line =
        Bits(in.f) + ' ' + Bits(in.Du) + ' ' + Bits(in.Dl) + ' ' + Bits(in.Iu) + ' ' + Bits(in.Il);
    for (const calc::ResultText& text : calc::FormatResults(calc::Calculate(in), '.')) {
        line += '\t';
        line += text.text;
        if (!text.hint.empty()) line += " (" + text.hint + ")";
    }
    return line;
}

std::string Reading(Random& random, long) {
    static const std::u16string kAlphabet =
        u"0123456789\u0660\u0661\u0665\u0669\u06F4\u0967.,\u066B\u066C eE+-";
    static const calc::NumberFormat kFormats[] = {calc::MakeNumberFormat(u".", u","),
                                                  calc::MakeNumberFormat(u",", u"."),
                                                  calc::MakeNumberFormat(u"\u066B", u"\u066C")};
    std::u16string text;
    const long length = 1 + random.Below(24);
    // Mostly digits, so that many texts are numbers, long ones included.
    for (long i = 0; i < length; ++i)
        text += random.Below(3)
                    ? static_cast<char16_t>(u'0' + random.Below(10))
                    : kAlphabet[static_cast<std::size_t>(random.Below(static_cast<long>(kAlphabet.size())))];
    std::string line;
    for (const calc::NumberFormat& format : kFormats) {
        const std::optional<double> value = calc::ReadNumber(text, format);
        line += value ? ' ' + Bits(*value) : std::string(" none");
    }
    return line;
}

std::string Writing(Random& random, long index) {
    const int decimals = static_cast<int>(random.Below(10));
    double value = 0;
    if (index % 2) {
        std::uint64_t bits = random.engine();
        std::memcpy(&value, &bits, sizeof value);
    } else {                                       // next to a tie at these decimals
        const double near = random.Spread(0, 1e7); // drawn apart: arguments have no order
        value = Nudged(TieNear(near, decimals), random.Below(5) - 2);
    }
    return Bits(value) + ' ' + std::to_string(decimals) + ' ' + calc::FormatFixed(value, decimals, '.');
}

std::string Choke(Random& random, long index) {
    calc::Inputs in{};
    in.f = random.Spread(0.01, 500);
    const calc::Quantities q = calc::Calculate(in);
    const double middle = (q.ChokeLow + q.ChokeHigh) / 2;
    const double form = static_cast<double>(20 + random.Below(481));
    calc::Coax coax =
        calc::kCoaxes[static_cast<std::size_t>(random.Below(static_cast<long>(calc::kCoaxes.size())))];
    if (index % 4 == 0) { // typed, to a tenth of a millimetre
        coax.jacket = static_cast<double>(10 + random.Below(341)) / 10;
        coax.braid = static_cast<double>(5 + random.Below(static_cast<long>(coax.jacket * 10) - 4)) / 10;
        coax.material = calc::kJackets[static_cast<std::size_t>(random.Below(3))];
    }
    const calc::ChokeDesign d = calc::DesignChoke(middle, form, coax);
    std::string line = Bits(middle) + ' ' + Bits(form) + ' ' + Bits(coax.braid) + ' ' + Bits(coax.jacket) +
                       ' ' + std::string(calc::JacketName(coax.material));
    if (!d.possible) return line + " limit " + std::to_string(static_cast<int>(d.limit));
    for (const auto& [value, decimals] : {std::pair{d.turns, 1},
                                          {static_cast<double>(d.wind), 0},
                                          {d.inductance, 2},
                                          {d.capacitance, 2},
                                          {d.windingLength, 0},
                                          {d.coaxLength, 0},
                                          {d.resonance, 3},
                                          {d.turnsLow, 1},
                                          {d.turnsHigh, 1},
                                          {d.perTurn * 100, 1}})
        line += ' ' + calc::FormatFixed(value, decimals, '.');
    return line;
}

// FNV-1a, 64 bits.
std::uint64_t Digest(std::uint64_t digest, std::string_view text) {
    for (const char c : text) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 0x100000001b3;
    }
    return digest;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 8 || argc == 9) && std::string_view(argv[1]) == "texts") {
        // In the language of a browser's tag where one follows: a band's range is the language's.
        if (argc == 9) {
            const std::array<std::string_view, 1> tags{argv[8]};
            calc::SetLanguage(calc::PreferredLanguage(tags));
        }
        double values[5];
        for (int i = 0; i < 5; ++i)
            values[i] = std::strtod(argv[3 + i], nullptr);
        const calc::Inputs in{values[0], values[1], values[2], values[3], values[4]};
        for (const calc::ResultText& text : calc::FormatResults(calc::Calculate(in), argv[2][0]))
            std::printf("%s\n", text.text.c_str());
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: pendrake_figures figures|reading|writing|choke COUNT SEED [BLOCK]\n");
        return 2;
    }
    const std::string_view kind = argv[1];
    std::string (*const make)(Random&, long) = kind == "figures"   ? Figures
                                               : kind == "reading" ? Reading
                                               : kind == "writing" ? Writing
                                               : kind == "choke"   ? Choke
                                                                   : nullptr;
    if (!make) {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    Random random{std::mt19937_64(std::strtoull(argv[3], nullptr, 10))};
    const long shown = argc > 4 ? std::strtol(argv[4], nullptr, 10) : -1;
    std::uint64_t digest = 0xcbf29ce484222325;
    for (long i = 0; i < count; ++i) {
        const std::string line = make(random, i);
        if (shown >= 0) {
            if (i / kBlock == shown) std::printf("%ld %s\n", i, line.c_str());
            continue;
        }
        digest = Digest(Digest(digest, line), "\n");
        if ((i + 1) % kBlock == 0 || i + 1 == count) {
            std::printf("%ld %016" PRIx64 "\n", i / kBlock, digest);
            digest = 0xcbf29ce484222325;
        }
    }
    return 0;
}
