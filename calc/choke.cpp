// SPDX-License-Identifier: GPL-3.0-or-later
#include "choke.h"

#include "logarithm.h"

#include <cmath>
#include <limits>

namespace calc {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMu0 = 4e-7 * kPi;            // H/m
constexpr double kEpsilon0 = 8.8541878128e-12; // F/m
constexpr double kLight = 299.792458;          // m/us: MHz from c / metres

// exp(x) from IEEE operations alone, like Ln: the C libraries' exp differs in the last bit
// between targets. Cody and Waite's reduction by ln 2, then Taylor's series on |r| <= 0.35.
double Exp(double x) noexcept {
    if (!(x > -745)) return x != x ? x : 0;
    if (x > 709) return std::numeric_limits<double>::infinity();
    constexpr double kLn2High = 0.693147180369123816490; // 32 significant bits: k * it is exact
    constexpr double kLn2Low = 1.90821492927058770002e-10;
    const double k = std::floor(x * 1.44269504088896340736 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    double sum = 1;
    for (int n = 18; n >= 1; --n)
        sum = 1 + sum * r / n;
    return std::ldexp(sum, static_cast<int>(k));
}

// atan(x) by reduction to |t| <= tan(pi/12) and Taylor's series, IEEE operations alone.
double Atan(double x) noexcept {
    if (x != x) return x;
    if (x < 0) return -Atan(-x);
    if (x > 1) return kPi / 2 - Atan(1 / x);
    constexpr double kRoot3 = 1.73205080756887729353;
    double base = 0;
    if (x > 0.26794919243112270647) { // tan(pi/12)
        x = (x * kRoot3 - 1) / (x + kRoot3);
        base = kPi / 6;
    }
    const double x2 = x * x;
    double sum = 0;
    for (int n = 31; n >= 1; n -= 2)
        sum = 1.0 / n - x2 * sum;
    return base + x * sum;
}

double Acosh(double x) noexcept {
    return Ln(x + std::sqrt((x - 1) * (x + 1)));
}

// Modified Bessel functions by Abramowitz and Stegun's polynomials 9.8.1-9.8.8 (relative error
// below about 2e-7), which Knight's empirical formulas need no better than that. Above x = 3.75
// each is an exponential times a polynomial; the products I0 K0 and I1 K1 are taken without the
// exponentials, which cancel, so that no argument overflows.
double SmallI0(double x) noexcept {
    const double t = (x / 3.75) * (x / 3.75);
    return 1 + t * (3.5156229 +
                    t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
}

double SmallI1(double x) noexcept {
    const double t = (x / 3.75) * (x / 3.75);
    return x * (0.5 + t * (0.87890594 +
                           t * (0.51498869 +
                                t * (0.15084934 + t * (0.02658733 + t * (0.00301532 + t * 0.00032411))))));
}

// I0(x) sqrt(x) / e^x and I1(x) sqrt(x) / e^x for x > 3.75.
double LargeI0(double x) noexcept {
    const double u = 3.75 / x;
    return 0.39894228 +
           u * (0.01328592 +
                u * (0.00225319 +
                     u * (-0.00157565 +
                          u * (0.00916281 +
                               u * (-0.02057706 + u * (0.02635537 + u * (-0.01647633 + u * 0.00392377)))))));
}

double LargeI1(double x) noexcept {
    const double u = 3.75 / x;
    return 0.39894228 +
           u * (-0.03988024 +
                u * (-0.00362018 +
                     u * (0.00163801 +
                          u * (-0.01031555 +
                               u * (0.02282967 + u * (-0.02895312 + u * (0.01787654 - u * 0.00420059)))))));
}

double SmallK0(double x) noexcept {
    const double y = x * x / 4;
    return -Ln(x / 2) * SmallI0(x) +
           (-0.57721566 +
            y * (0.42278420 +
                 y * (0.23069756 + y * (0.03488590 + y * (0.00262698 + y * (0.00010750 + y * 0.0000074))))));
}

double SmallK1(double x) noexcept {
    const double y = x * x / 4;
    return Ln(x / 2) * SmallI1(x) +
           (1 / x) *
               (1 + y * (0.15443144 + y * (-0.67278579 +
                                           y * (-0.18156897 +
                                                y * (-0.01919402 + y * (-0.00110404 + y * (-0.00004686)))))));
}

// K0(x) sqrt(x) e^x and K1(x) sqrt(x) e^x for x > 2.
double LargeK0(double x) noexcept {
    const double y = 2 / x;
    return 1.25331414 +
           y * (-0.07832358 +
                y * (0.02189568 + y * (-0.01062446 + y * (0.00587872 + y * (-0.00251540 + y * 0.00053208)))));
}

double LargeK1(double x) noexcept {
    const double y = 2 / x;
    return 1.25331414 +
           y * (0.23498619 +
                y * (-0.03655620 +
                     y * (0.01504268 + y * (-0.00780353 + y * (0.00325614 + y * (-0.00068245))))));
}

struct BesselProducts {
    double zero; // I0(x) K0(x)
    double one;  // I1(x) K1(x)
};

BesselProducts Products(double x) noexcept {
    if (x > 3.75) return {LargeI0(x) * LargeK0(x) / x, LargeI1(x) * LargeK1(x) / x};
    if (x > 2) {
        const double scale = Exp(-x) / std::sqrt(x);
        return {SmallI0(x) * LargeK0(x) * scale, SmallI1(x) * LargeK1(x) * scale};
    }
    return {SmallI0(x) * SmallK0(x), SmallI1(x) * SmallK1(x)};
}

bool Finite(double x) noexcept {
    return x - x == 0;
}

} // namespace

double Permittivity(Jacket material) noexcept {
    switch (material) {
    case Jacket::PVC: return 3.0;
    case Jacket::PE: return 2.3;
    case Jacket::FEP: return 2.1;
    }
    return 0;
}

std::string_view JacketName(Jacket material) noexcept {
    switch (material) {
    case Jacket::PVC: return "PVC";
    case Jacket::PE: return "PE";
    case Jacket::FEP: return "FEP/PTFE";
    }
    return "";
}

bool IsValid(const Coax& coax) noexcept {
    const auto within = [](double x, DiameterRange range) {
        return x >= range.minimum && x <= range.maximum;
    };
    return within(coax.braid, kBraidDiameter) && within(coax.jacket, kJacketDiameter) &&
           coax.braid < coax.jacket && Permittivity(coax.material) > 0;
}

EllipticIntegrals CompleteElliptic(double k) noexcept {
    // K = pi / (2 AGM(1, k')); E = K (1 - sum 2^(n-1) c_n^2), c_0 = k.
    double a = 1;
    const double complement2 = (1 - k) * (1 + k); // k'^2 without 1 - k^2's cancellation
    double b = std::sqrt(complement2);
    double rest = (1 + complement2) / 2; // 1 - c_0^2 / 2
    double weight = 0.5;
    // The c_n fall quadratically; once one is below 1e-9 the next adds under 1e-17 to E and a is
    // the mean to the last bit. Stopping at a == b instead lets a last unit of rounding, doubled
    // each step, creep into the sum.
    for (int i = 0; i < 16; ++i) {
        const double c = (a - b) / 2;
        const double mean = (a + b) / 2;
        b = std::sqrt(a * b);
        a = mean;
        weight *= 2;
        rest -= weight * c * c;
        if (c < 1e-9 * a) break;
    }
    const double first = kPi / (2 * a);
    return {first, first * rest};
}

double Nagaoka(double lengthOverDiameter) noexcept {
    // k^2 = D^2 / (D^2 + l^2): K_N = 4 / (3 pi k') [(k'^2 / k^2)(K - E) + E - k].
    const double x = lengthOverDiameter;
    const double hypotenuse = std::sqrt(1 + x * x);
    const double k = 1 / hypotenuse;
    const double complement = x / hypotenuse;
    const EllipticIntegrals e = CompleteElliptic(k);
    // For long coils K - E and E - k nearly cancel; (K - E) / k^2 by the series keeps the digits.
    double kMinusE = e.first - e.second;
    if (k < 1e-3) kMinusE = kPi / 4 * k * k * (1 + 3.0 / 8 * k * k);
    return 4 / (3 * kPi * complement) * (complement * complement / (k * k) * kMinusE + e.second - k);
}

double NagaokaLundin(double lengthOverDiameter) noexcept {
    // R. Lundin, Proc. IEEE 73 (1985) 1428: one form for short coils, one for long.
    const double x = lengthOverDiameter;
    if (x <= 1) {
        const double x2 = x * x;
        const double ratio = (1 + 0.383901 * x2 + 0.017108 * x2 * x2) / (1 + 0.258952 * x2);
        return 2 * x / kPi *
               (ratio * (Ln(4 / x) - 0.5) + 0.093842 * x2 + 0.002029 * x2 * x2 - 0.000801 * x2 * x2 * x2);
    }
    const double y = 1 / x;
    const double y2 = y * y;
    return (1 + 0.383901 * y2 + 0.017108 * y2 * y2) / (1 + 0.258952 * y2) - 4 * y / (3 * kPi);
}

double RosaSelf(double pitch, double wire) noexcept {
    return 1.25 - Ln(2 * pitch / wire);
}

double RosaMutual(double turns) noexcept {
    // Knight's series (after Grover 1929) that vanishes at one turn: within 2e-8 of Rosa's km.
    const double n = turns;
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n5 = n3 * n2;
    const double n7 = n5 * n2;
    const double n9 = n7 * n2;
    constexpr double kLimit = 0.33787706640934548356; // ln(2 pi) - 3/2
    constexpr double kLast = -kLimit + 0.33084236 + 1.0 / 120 - 1.0 / 504 + 0.0011925;
    return kLimit - Ln(n) / (6 * n) - 0.33084236 / n - 1 / (120 * n3) + 1 / (504 * n5) - 0.0011925 / n7 +
           kLast / n9;
}

Coil WoundCoil(double turns, double formDiameter, const Coax& coax) noexcept {
    return {turns, formDiameter + coax.jacket, coax.jacket, coax.braid, Permittivity(coax.material)};
}

double WindingLength(const Coil& coil) noexcept {
    return coil.turns * coil.pitch;
}

double CoaxLength(const Coil& coil) noexcept {
    const double around = kPi * coil.diameter;
    return coil.turns * std::sqrt(around * around + coil.pitch * coil.pitch) / 10;
}

double Inductance(const Coil& coil) noexcept {
    // L = mu0 [pi D^2 N^2 / (4 l) K_N - D N (ks + km) / 2], lengths in metres, in uH.
    const double d = coil.diameter / 1000;
    const double l = WindingLength(coil) / 1000;
    const double n = coil.turns;
    const double sheet = kMu0 * kPi * d * d * n * n / (4 * l) * Nagaoka(l / d);
    const double wire = kMu0 * d * n * (RosaSelf(coil.pitch, coil.wire) + RosaMutual(n)) / 2;
    return (sheet - wire) * 1e6;
}

double HelicalVelocityFactor(double lengthOverDiameter, double inside, double outside) noexcept {
    // D. W. Knight, "The self-resonance and self-capacitance of solenoid coils" (2016), the free
    // coil's nominal velocity factor: Ollendorff's sheath helix at the argument of a half wave
    // along the winding (with Knight's long-coil term), its ends loaded by the capacitances of the
    // field outside, solved for the factor z that satisfies z = atan(b / z) / a.
    const double x0 = lengthOverDiameter;
    const double x = kPi / (2 * x0) + 0.117 * Exp(-22 * Exp(-0.75 * x0));
    const double kl = Nagaoka(x0);
    const double average = outside / 2 * (1 + kl + inside / outside * (1 - kl));
    const double bare = 1 / std::sqrt(average);
    const BesselProducts p = Products(x);
    const double helical = bare * std::sqrt(p.zero / p.one);
    const double e0 = kEpsilon0 * 1e12; // pF/m
    const double field = average * 2 * e0 / (1 + Ln(1 + x0));
    const double argument = 1.015 + x0 * x0;
    const double ends = e0 * (inside + outside) / Acosh(argument);
    const double resistance = bare * 59.9584916 * std::sqrt(2 * p.zero * p.one); // R0 tan(psi)
    const double b = 1e6 * x0 / (kLight * kPi * (field + ends) * resistance);
    const double a = kPi / (2 * helical);
    double z = helical;
    for (int i = 0; i < 60; ++i) {
        const double g = z - Atan(b / z) / a;
        const double slope = 1 + (b / a) / (z * z + b * b);
        const double next = z - g / slope;
        if (next == z) break;
        z = next;
    }
    return z;
}

double QuasiStaticCapacitance(double length, double diameter, double pitch, double inside,
                              double outside) noexcept {
    // Knight: C = (4 e0 ex l / pi) [1 + kc (1 + ei / ex) / 2] / cos^2(psi), kc fitted to Medhurst.
    const double dl = diameter / length;
    const double kc = 0.717439 * dl + 0.933048 * dl * std::sqrt(dl) + 0.106 * dl * dl;
    const double sinPsi = pitch / (kPi * diameter);
    const double cos2 = 1 - sinPsi * sinPsi;
    const double e0 = kEpsilon0 * 1e12 / 1000; // pF/mm
    return 4 * e0 * outside * length / kPi * (1 + kc * (1 + inside / outside) / 2) / cos2;
}

double BareResonance(const Coil& coil, double inside) noexcept {
    const double conductor = CoaxLength(coil) / 100; // m
    return HelicalVelocityFactor(WindingLength(coil) / coil.diameter, inside) * kLight / (2 * conductor);
}

double JacketCapacitance(const Coil& coil) noexcept {
    // Per unit length of two parallel braids of radius a in jackets of radius c at centre distance
    // p: a field line at height y crosses plastic 2(sqrt(c^2-y^2) - sqrt(a^2-y^2)) long and air
    // p - 2 sqrt(c^2-y^2) long in series; the lines from -a to a add in parallel. y = a (1 - s^2)
    // makes the integrand smooth for the midpoint rule.
    const double a = coil.wire / 2;
    const double c = coil.pitch / 2;
    const double er = coil.permittivity;
    constexpr int kSteps = 256;
    double sum = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double s = (i + 0.5) / kSteps;
        const double y = a * (1 - s * s);
        const double outer = std::sqrt((c - y) * (c + y));
        const double inner = a * s * std::sqrt(2 - s * s);
        const double plastic = 2 * (outer - inner);
        const double air = coil.pitch - 2 * outer;
        sum += 2 * a * s * (1 / (air + plastic / er) - 1 / (air + plastic));
    }
    const double perMetre = 2 * kEpsilon0 * sum / kSteps; // F/m: the integrand has no unit
    return perMetre * kPi * coil.diameter / 1000 * 1e12;
}

namespace {

// SelfCapacitance and SelfResonance with the jacket's capacitance, which the turns do not change,
// computed once by the caller, and the coil's inductance, which both need.
double CapacitanceWith(const Coil& coil, double jacket, double inductance) noexcept {
    const double omega = 2 * kPi * BareResonance(coil) * 1e6;
    const double henry = inductance * 1e-6;
    const double bare = 1 / (omega * omega * henry);
    return bare * 1e12 + jacket / coil.turns;
}

double ResonanceWith(const Coil& coil, double jacket) noexcept {
    const double inductance = Inductance(coil);
    const double product = inductance * 1e-6 * CapacitanceWith(coil, jacket, inductance) * 1e-12;
    return 1 / (2 * kPi * std::sqrt(product)) / 1e6;
}

} // namespace

double SelfCapacitance(const Coil& coil) noexcept {
    return CapacitanceWith(coil, JacketCapacitance(coil), Inductance(coil));
}

double SelfResonance(const Coil& coil) noexcept {
    return ResonanceWith(coil, JacketCapacitance(coil));
}

namespace {

// The turns at which the model resonates at `frequency`, between `low` and `high` turns, whose
// resonances `atLow` and `atHigh` straddle it: the resonance falls with every turn added, so
// bisection always ends, at two neighbouring doubles. Its steps far from the answer are known
// without the model: regula falsi first finds where the answer lies, and bisection then takes the
// model only near there, where its rounding may decide. So the answer is the one that bisection
// alone gives, in a fraction of the steps. Regula falsi goes by the resonance's reciprocal, which
// grows with the turns nearly in proportion, the Illinois way (halving the figure of an end that
// stays twice), with a bisection where two steps did not halve the bracket.
double TurnsFor(double frequency, double low, double atLow, double high, double atHigh, double formDiameter,
                const Coax& coax, double jacket) noexcept {
    const auto resonance = [&](double turns) {
        return ResonanceWith(WoundCoil(turns, formDiameter, coax), jacket);
    };
    // Far beyond the model's rounding, which is some units in the last place.
    const double margin = 1e-13 * high;
    const double period = 1 / frequency;
    double near = low, beyondNear = period - 1 / atLow, far = high, beyondFar = period - 1 / atHigh;
    int kept = 0; // the end that stayed in the last step: -1 the near one, 1 the far one
    double width = far - near;
    bool halve = false;
    for (int i = 0; i < 200 && far - near > margin; ++i) {
        double trial = (near + far) / 2;
        if (!halve) {
            // A little beyond where the line says, towards the end that stayed, so that once the
            // line is right the bracket closes from both sides.
            const double line =
                near + beyondNear * (far - near) / (beyondNear - beyondFar) + kept * margin / 4;
            if (line > near && line < far) trial = line;
        }
        const double there = resonance(trial);
        if (there > frequency) {
            near = trial;
            beyondNear = period - 1 / there;
            if (kept == 1) beyondFar /= 2;
            kept = 1;
        } else {
            far = trial;
            beyondFar = period - 1 / there;
            if (kept == -1) beyondNear /= 2;
            kept = -1;
        }
        if (i % 2 == 1) {
            halve = far - near > width / 2;
            width = far - near;
        }
    }
    near -= margin;
    far += margin;
    for (int i = 0; i < 80 && low < high; ++i) {
        const double middle = (low + high) / 2;
        if (middle <= low || middle >= high) break;
        if (middle <= near || (middle < far && resonance(middle) > frequency))
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

} // namespace

ChokeDesign DesignChoke(double frequency, double formDiameter, const Coax& coax) noexcept {
    ChokeDesign design;
    const bool inputs = Finite(frequency) && frequency > 0 && Finite(formDiameter) &&
                        formDiameter >= kFormDiameter.minimum && formDiameter <= kFormDiameter.maximum;
    if (!inputs || !IsValid(coax)) return design;
    const double diameter = formDiameter + coax.jacket;
    // The turns at the two ends of where the model was checked, and at least one.
    const double shortest = kShortestWinding * diameter / coax.jacket;
    const double longest = kLongestWinding * diameter / coax.jacket;
    const double fewest = shortest < 1 ? 1 : shortest;
    const double jacket = JacketCapacitance(WoundCoil(1, formDiameter, coax));
    const auto resonance = [&](double turns) {
        return ResonanceWith(WoundCoil(turns, formDiameter, coax), jacket);
    };
    const double atFewest = resonance(fewest);
    if (atFewest < frequency) {
        design.limit = fewest > 1 ? ChokeLimit::TooShort : ChokeLimit::FewerThanOne;
        return design;
    }
    const double atLongest = resonance(longest);
    if (atLongest > frequency) {
        design.limit = ChokeLimit::TooLong;
        return design;
    }
    const double turns =
        TurnsFor(frequency, fewest, atFewest, longest, atLongest, formDiameter, coax, jacket);
    // Of the whole numbers on either side, the one that resonates nearer the frequency.
    const double below = std::floor(turns) < 1 ? 1 : std::floor(turns);
    const double above = below + 1;
    const double distanceBelow = resonance(below) - frequency;
    const double distanceAbove = frequency - resonance(above);
    const double wind = distanceBelow <= distanceAbove ? below : above;
    const Coil coil = WoundCoil(wind, formDiameter, coax);
    design.possible = true;
    design.limit = ChokeLimit::None;
    design.turns = turns;
    design.wind = static_cast<int>(wind);
    design.inductance = Inductance(coil);
    design.capacitance = SelfCapacitance(coil);
    design.windingLength = WindingLength(coil);
    design.coaxLength = CoaxLength(coil);
    design.resonance = SelfResonance(coil);
    design.perTurn = 1 - resonance(wind + 1) / design.resonance;
    // The coil the model puts kResonanceAbove too high resonates where the model asks for
    // frequency x (1 + kResonanceAbove), at fewer turns; likewise below, at more.
    const double atOne = resonance(1);
    const auto clamp = [&](double target) {
        if (atOne < target) return 1.0;
        if (atLongest > target) return longest;
        return TurnsFor(target, 1, atOne, longest, atLongest, formDiameter, coax, jacket);
    };
    design.turnsLow = clamp(frequency * (1 + kResonanceAbove));
    design.turnsHigh = clamp(frequency * (1 + kResonanceBelow));
    return design;
}

} // namespace calc
