// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/form.h"

#include <array>
#include <cstddef>
#include <string_view>

// The feed-line choke: a close-wound single-layer coil of the feed line itself, whose conductor is
// the braid and whose turns are kept apart by the jacket. The designer finds the turns at which the
// coil self-resonates at a frequency, with the model's stated uncertainty. docs/choke.md holds the
// equations, their sources and how far they are right; scripts/choke writes it from this code.
namespace calc {

// The jacket's plastic, for the capacitance it adds between turns.
enum class Jacket { PVC, PE, FEP };
inline constexpr std::array<Jacket, 3> kJackets{Jacket::PVC, Jacket::PE, Jacket::FEP};
// Relative permittivity at HF: PVC compounds 3.0 (2.8 to 3.5 by compound), solid polyethylene 2.3,
// FEP (and PTFE) 2.1.
double Permittivity(Jacket material) noexcept;
std::string_view JacketName(Jacket material) noexcept; // "PVC", "PE", "FEP/PTFE"

struct Coax {
    std::string_view name;
    double braid;  // mm, outer diameter over the braid (the choke's conductor)
    double jacket; // mm, outer diameter over the jacket (the pitch when close-wound)
    Jacket material;
};

// Typical data-sheet diameters of common cables; docs/choke.md says where each comes from.
inline constexpr std::array<Coax, 8> kCoaxes{{
    {"RG-58", 3.6, 4.95, Jacket::PVC},
    {"RG-8X", 4.6, 6.1, Jacket::PVC},
    {"RG-213", 8.2, 10.3, Jacket::PVC},
    {"RG-174", 1.9, 2.8, Jacket::PVC},
    {"RG-316", 1.9, 2.5, Jacket::FEP},
    {"Aircell 7", 5.9, 7.3, Jacket::PVC},
    {"H155", 4.4, 5.4, Jacket::PVC},
    {"Ecoflex 10", 8.6, 10.2, Jacket::PVC},
}};

// What a typed cable ("Other") may hold, in mm: the braid thinner than the jacket, both within these.
struct DiameterRange {
    double minimum;
    double maximum;
};
inline constexpr DiameterRange kBraidDiameter{kSheetInputFields[3].settings.minimum,
                                              kSheetInputFields[3].settings.maximum};
inline constexpr DiameterRange kJacketDiameter{kSheetInputFields[4].settings.minimum,
                                               kSheetInputFields[4].settings.maximum};
// Finite diameters within their ranges, the braid strictly under the jacket, a known material.
bool IsValid(const Coax& coax) noexcept;

// The coil form's diameter, mm: 20 to 500, initially 110.
inline constexpr InputSettings kFormDiameter = kSheetInputFields[2].settings;

// The complete elliptic integrals of the first and second kind of modulus k (0 <= k < 1), from the
// arithmetic-geometric mean: every target computes them alike, and the C++ library of the
// WebAssembly build has no std::comp_ellint_1/2.
struct EllipticIntegrals {
    double first;  // K(k)
    double second; // E(k)
};
EllipticIntegrals CompleteElliptic(double k) noexcept;

// Nagaoka's coefficient of a current sheet of length / diameter x (> 0), exactly from the
// elliptic integrals, and by Lundin's 1985 handbook formula (within a few ppm).
double Nagaoka(double lengthOverDiameter) noexcept;
double NagaokaLundin(double lengthOverDiameter) noexcept;

// Rosa's corrections from a current sheet to round wire: ks for a turn's self-inductance (wire of
// diameter `wire` at `pitch`, same unit) and km for the mutual inductance of `turns` turns.
double RosaSelf(double pitch, double wire) noexcept;
double RosaMutual(double turns) noexcept;

// A close-wound coil of coax.
struct Coil {
    double turns;        // may be fractional
    double diameter;     // mm, braid centre to braid centre: form diameter + jacket diameter
    double pitch;        // mm, the jacket's diameter
    double wire;         // mm, the braid's diameter
    double permittivity; // of the jacket
};
Coil WoundCoil(double turns, double formDiameter, const Coax& coax) noexcept;
double WindingLength(const Coil& coil) noexcept; // mm: turns x pitch
double CoaxLength(const Coil& coil) noexcept;    // cm along the helix: turns x sqrt((pi D)^2 + p^2)

// Low-frequency inductance, uH: Nagaoka's current sheet less Rosa's round-wire corrections.
double Inductance(const Coil& coil) noexcept;

// Knight's helical velocity factor of a free coil at its first self-resonance (the half-wave mode
// along the conductor), for a coil of length / diameter x with `inside` and `outside` relative
// permittivities: the resonance is this factor times c / (2 x conductor length).
double HelicalVelocityFactor(double lengthOverDiameter, double inside = 1, double outside = 1) noexcept;
// Knight's fit of Medhurst's low-frequency self-capacitance, pF, for a winding `length` long and
// `diameter` across (mm) at `pitch` (mm), with `inside` the permittivity of a former filling it.
double QuasiStaticCapacitance(double length, double diameter, double pitch, double inside = 1,
                              double outside = 1) noexcept;
// The self-resonance of the coil without the jacket, MHz, by Knight's helical line: in air, or with
// a former of permittivity `inside` filling it.
double BareResonance(const Coil& coil, double inside = 1) noexcept;
// What the jacket adds to the capacitance between two adjacent turns, pF: the capacitance of the
// facing braids through plastic and air (each field line through both jackets and the gap in
// series, the lines in parallel) less that of the same geometry in air. A model of ours.
double JacketCapacitance(const Coil& coil) noexcept;
// The capacitance across the coil's inductance that resonates at its self-resonance, pF: the bare
// coil's, from Knight's resonance, in parallel with the jacket's chain of turns, JacketCapacitance / N.
double SelfCapacitance(const Coil& coil) noexcept;
// The coil's self-resonance, MHz: 1 / (2 pi sqrt(Inductance x SelfCapacitance)).
double SelfResonance(const Coil& coil) noexcept;

// Where the designer answers (docs/choke.md): winding length over diameter from 0.3, below which
// the model parts from NEC-2 by more than 13 % and faster the shorter the coil, to 8, about where
// the longest coils that check it end.
inline constexpr double kShortestWinding = 0.3;
inline constexpr double kLongestWinding = 8;
// The model's resonance against every coil that checks it from the shortest winding up, as a
// fraction: from 13.3 % below the coil's to 12.1 % above it. scripts/choke --check fails when these
// are no longer what docs/choke.md finds; the range of turns comes from them.
inline constexpr double kResonanceBelow = -0.133;
inline constexpr double kResonanceAbove = 0.121;

enum class ChokeLimit {
    None,
    InvalidInput, // a frequency, form diameter or cable outside what the designer takes
    FewerThanOne, // even one turn resonates below the frequency
    TooShort,     // the winding would be shorter than kShortestWinding x its diameter
    TooLong,      // ... longer than kLongestWinding x its diameter
};

struct ChokeDesign {
    bool possible = false;
    ChokeLimit limit = ChokeLimit::InvalidInput;
    double turns = 0;         // turns at which the model resonates at the frequency exactly
    int wind = 0;             // whole turns to wind: of the two next to `turns`, the nearer in resonance
    double inductance = 0;    // uH, of `wind` turns
    double capacitance = 0;   // pF, SelfCapacitance of `wind` turns
    double windingLength = 0; // mm, of `wind` turns
    double coaxLength = 0;    // cm of coax the winding takes
    double resonance = 0;     // MHz, of `wind` turns
    // The turns over which the model's stated error spreads: where the model resonates
    // kResonanceAbove above the frequency (the real coil then at it, if the model errs most
    // upwards), and where it resonates kResonanceBelow below it.
    double turnsLow = 0;
    double turnsHigh = 0;
    double perTurn = 0; // the fraction by which one more turn lowers the resonance of `wind` turns
};

// The choke for `frequency` (MHz, the band's middle: (ChokeLow + ChokeHigh) / 2) on a form of
// `formDiameter` mm. Any input gives finite figures or possible == false with the reason.
ChokeDesign DesignChoke(double frequency, double formDiameter, const Coax& coax) noexcept;

} // namespace calc
