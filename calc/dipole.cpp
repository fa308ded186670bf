// SPDX-License-Identifier: GPL-3.0-or-later
#include "dipole.h"

#include "logarithm.h"

namespace calc {
namespace {

constexpr double kHalfLightSpeed = 149.896229; // half the speed of light in 10^6 m/s: metres per MHz
constexpr double kCentimetresPerMetre = 100;
constexpr double kQuarterOfHalfWave = 0.5;
constexpr double kMillimetresPerCentimetre = 10;
constexpr double kKSlope = 0.0084;  // K2ATY: K over the natural logarithm of the L/D ratio
constexpr double kKOffset = 0.9012; // K2ATY: K where the L/D ratio is 1
constexpr double kChokeHighFraction = 0.95;
constexpr double kChokeLowFraction = 0.94;
constexpr double kLA1ICUpperConstant = 6820; // MHz·cm
constexpr double kLA1ICLowerConstant = 6670;
constexpr double kVK1NAMUpperConstant = 6838;
constexpr double kVK1NAMLowerConstant = 6526;

} // namespace

// Each line keeps its grouping: the texts show up to nine decimals, so the order of the
// operations decides digits that the user sees. The library is built without contraction, so no
// multiply-add is fused either.
Quantities Calculate(const Inputs& in) noexcept {
    Quantities q{};
    q.HalfWL = (kHalfLightSpeed / in.f) * kCentimetresPerMetre;
    q.QuartWL = q.HalfWL * kQuarterOfHalfWave;
    q.LDUpper = q.HalfWL / (in.Du / kMillimetresPerCentimetre);
    q.LDLower = q.HalfWL / (in.Dl / kMillimetresPerCentimetre);
    q.KUpper = Ln(q.LDUpper) * kKSlope + kKOffset;
    q.KLower = Ln(q.LDLower) * kKSlope + kKOffset;
    q.LenUpper = (in.Iu * q.QuartWL) * q.KUpper;
    q.LenLower = (in.Il * q.QuartWL) * q.KLower;
    q.RatioUpper = in.f * q.LenUpper;
    q.RatioLower = in.f * q.LenLower;
    q.ChokeHigh = in.f * kChokeHighFraction;
    q.ChokeLow = in.f * kChokeLowFraction;
    q.LA1ICUpper = kLA1ICUpperConstant / in.f;
    q.LA1ICLower = kLA1ICLowerConstant / in.f;
    q.VK1NAMUpper = kVK1NAMUpperConstant / in.f;
    q.VK1NAMLower = kVK1NAMLowerConstant / in.f;
    return q;
}

} // namespace calc
