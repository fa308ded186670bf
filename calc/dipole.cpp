#include "dipole.h"

#include <cmath>

namespace calc {

// Each line keeps its grouping: the texts show up to nine decimals, so the order of the
// operations decides digits that the user sees.
Quantities Calculate(const Inputs& in) noexcept {
    Quantities q{};
    q.HalfWL = (149.896229 / in.f) * 100;
    q.QuartWL = q.HalfWL * 0.5;
    q.LDUpper = q.HalfWL / (in.Du / 10);
    q.LDLower = q.HalfWL / (in.Dl / 10);
    q.KUpper = std::log(q.LDUpper) * 0.0084 + 0.9012;
    q.KLower = std::log(q.LDLower) * 0.0084 + 0.9012;
    q.LenUpper = (in.Iu * q.QuartWL) * q.KUpper;
    q.LenLower = (in.Il * q.QuartWL) * q.KLower;
    q.RatioUpper = in.f * q.LenUpper;
    q.RatioLower = in.f * q.LenLower;
    q.ChokeHigh = in.f * 0.95;
    q.ChokeLow = in.f * 0.94;
    q.LA1ICUpper = 6820 / in.f;
    q.LA1ICLower = 6670 / in.f;
    q.VK1NAMUpper = 6838 / in.f;
    q.VK1NAMLower = 6526 / in.f;
    return q;
}

} // namespace calc
