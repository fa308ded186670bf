// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/choke.h"
#include "calc/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

const calc::Coax& Cable(std::string_view name) {
    for (const calc::Coax& coax : calc::kCoaxes)
        if (coax.name == name) return coax;
    throw std::invalid_argument(std::string(name));
}

// The middle of the choke band of a frequency f: (0.94 f + 0.95 f) / 2.
double BandMiddle(double f) {
    return (f * 0.94 + f * 0.95) / 2;
}

TEST(CompleteElliptic, KnownValues) {
    const calc::EllipticIntegrals zero = calc::CompleteElliptic(0);
    EXPECT_DOUBLE_EQ(zero.first, kPi / 2);
    EXPECT_DOUBLE_EQ(zero.second, kPi / 2);
    // K and E of modulus 1/sqrt(2) (Abramowitz and Stegun, table 17.1).
    const calc::EllipticIntegrals half = calc::CompleteElliptic(std::sqrt(0.5));
    EXPECT_NEAR(half.first, 1.8540746773013719, 1e-15);
    EXPECT_NEAR(half.second, 1.3506438810476755, 1e-15);
    // Towards k = 1, from the same mean carried to 60 digits for the very doubles given here.
    struct Row {
        double k, first, second;
    };
    for (const Row row :
         {Row{0.9, 2.2805491384227703, 1.1716970527816142}, Row{0.99, 3.356600523361192, 1.028475809028804},
          Row{0.999999, 7.9474797735479674, 1.0000074474777243},
          Row{0.9999999999, 12.552646195042595, 1.0000000012052648}}) {
        const calc::EllipticIntegrals e = calc::CompleteElliptic(row.k);
        EXPECT_NEAR(e.first, row.first, 2e-15 * row.first) << row.k;
        EXPECT_NEAR(e.second, row.second, 2e-15) << row.k;
    }
}

#ifdef __GLIBCXX__
TEST(CompleteElliptic, AgreesWithTheStandardLibrary) {
    // libstdc++'s own figures part from the exact ones towards k = 1 (E(0.9179): ...060831 where
    // the mean in 60 digits gives ...060964), so the comparison stops at 0.95; the rows of
    // KnownValues cover the rest.
    for (double k = 0; k < 0.95; k += 0.0137) {
        const calc::EllipticIntegrals e = calc::CompleteElliptic(k);
        EXPECT_NEAR(e.first, std::comp_ellint_1(k), 4e-15 * std::comp_ellint_1(k)) << k;
        EXPECT_NEAR(e.second, std::comp_ellint_2(k), 3e-14) << k;
    }
    for (const double k : {1e-9, 1e-4}) {
        const calc::EllipticIntegrals e = calc::CompleteElliptic(k);
        EXPECT_NEAR(e.first, std::comp_ellint_1(k), 4e-15) << k;
        EXPECT_NEAR(e.second, std::comp_ellint_2(k), 4e-15) << k;
    }
}
#endif

TEST(Nagaoka, LundinAgreesWithinAFewPartsPerMillion) {
    // Lundin's stated accuracy is 3 ppm; both forms meet at a length equal to the diameter.
    double worst = 0;
    for (double x = 0.01; x <= 100; x *= 1.05) {
        const double exact = calc::Nagaoka(x);
        const double lundin = calc::NagaokaLundin(x);
        worst = std::max(worst, std::abs(lundin / exact - 1));
        EXPECT_NEAR(lundin / exact, 1, 5e-6) << "length / diameter " << x;
    }
    EXPECT_GT(worst, 1e-7); // the two are different formulas, not one written twice
}

TEST(Nagaoka, PublishedValues) {
    // Nagaoka's coefficient for length / diameter 1 and 0.5 and 2 (Grover, table 36: 0.6884,
    // 0.5255, 0.8181), and its limits.
    EXPECT_NEAR(calc::Nagaoka(1), 0.6884, 5e-5);
    EXPECT_NEAR(calc::Nagaoka(0.5), 0.5255, 5e-5);
    EXPECT_NEAR(calc::Nagaoka(2), 0.8181, 5e-5);
    EXPECT_NEAR(calc::Nagaoka(1e4), 1, 1e-4);
    EXPECT_LT(calc::Nagaoka(1e-3), 0.01);
}

struct RosaRow {
    double turns;
    double km;
};

TEST(Rosa, MutualCorrectionMatchesGroversTable) {
    // F. W. Grover, Inductance Calculations, table 7 (as given by D. W. Knight).
    const RosaRow rows[] = {{1, 0.0000},  {2, 0.1137},  {3, 0.1663},  {5, 0.2180},  {10, 0.2664},
                            {20, 0.2964}, {30, 0.3079}, {50, 0.3182}, {100, 0.3269}};
    for (const RosaRow& row : rows)
        EXPECT_NEAR(calc::RosaMutual(row.turns), row.km, 6e-5) << row.turns << " turns";
}

TEST(Rosa, SelfCorrectionOfTouchingAndSpacedWire) {
    EXPECT_NEAR(calc::RosaSelf(1, 1), 0.5568, 6e-5); // wire as thick as the pitch
    EXPECT_NEAR(calc::RosaSelf(2, 1), -0.1363, 5e-5);
}

// The inductance by another road: every turn a circular filament, Maxwell's mutual inductance of
// each pair of coaxial circles, mu0 a [(2/k - k) K - (2/k) E] with k^2 = 4a^2 / (4a^2 + z^2), and
// each turn's own, mu0 a [ln(8a / r) - 7/4] for round wire of radius r.
double FilamentSum(const calc::Coil& coil) {
    constexpr double kMu0 = 4e-7 * kPi;
    const double a = coil.diameter / 2000;
    const int n = static_cast<int>(coil.turns);
    double sum = n * kMu0 * a * (std::log(8 * a / (coil.wire / 2000)) - 1.75);
    for (int s = 1; s < n; ++s) {
        const double z = s * coil.pitch / 1000;
        const double k = std::sqrt(4 * a * a / (4 * a * a + z * z));
        const calc::EllipticIntegrals e = calc::CompleteElliptic(k);
        sum += 2 * (n - s) * kMu0 * a * ((2 / k - k) * e.first - 2 / k * e.second);
    }
    return sum * 1e6;
}

TEST(Inductance, AgreesWithTheSumOverTurns) {
    for (const calc::Coil coil :
         {calc::Coil{40, 50, 2, 1, 1}, calc::Coil{10, 100, 5, 2, 1}, calc::WoundCoil(24, 110, Cable("RG-58")),
          calc::WoundCoil(6, 500, Cable("RG-213"))})
        EXPECT_NEAR(calc::Inductance(coil) / FilamentSum(coil), 1, 1e-3) << coil.turns << " turns";
}

TEST(Jacket, AddsNothingInAirAndStaysBetweenIndependentBounds) {
    for (const calc::Coax& coax : calc::kCoaxes) {
        calc::Coil coil = calc::WoundCoil(10, 110, coax);
        const double jacket = calc::JacketCapacitance(coil);
        // Per metre of turn, against two bare cylinders in air and fully in the plastic
        // (pi e0 / acosh(p / d) each), and against the equivalent-radius estimate of a coated wire.
        const double perMetre = jacket / (kPi * coil.diameter / 1000);
        const double air = kPi * 8.8541878128 / std::acosh(coil.pitch / coil.wire);
        const double er = coil.permittivity;
        EXPECT_GT(perMetre, 0) << coax.name;
        EXPECT_LT(perMetre, (er - 1) * air) << coax.name;
        const double a = coil.wire / 2, c = coil.pitch / 2;
        const double equivalent = c * std::pow(a / c, 1 / er);
        const double byRadius = kPi * 8.8541878128 / std::acosh(c / equivalent) - air;
        EXPECT_NEAR(perMetre / byRadius, 1, 0.25) << coax.name;
        coil.permittivity = 1;
        EXPECT_EQ(calc::JacketCapacitance(coil), 0) << coax.name;
    }
}

// The coils Alex Pettit, KK4VB, measured (docs/choke.md): one 3.561 m length of 1.83 mm wire in
// 30.5 turns, close-wound and stretched.
struct Measured {
    double length; // mm
    double mhz;
};

TEST(SelfResonance, MeasuredCoilsWithinTheStatedError) {
    for (const Measured m : {Measured{62.2, 37.0}, Measured{158.8, 57.4}, Measured{323.9, 67.8}}) {
        const double turns = 30.5;
        const double diameter = std::sqrt(3561.0 * 3561.0 - m.length * m.length) / (kPi * turns);
        const calc::Coil coil{turns, diameter, m.length / turns, 1.83, 1};
        const double error = calc::SelfResonance(coil) / m.mhz - 1;
        EXPECT_GE(error, calc::kResonanceBelow) << m.length << " mm";
        EXPECT_LE(error, calc::kResonanceAbove) << m.length << " mm";
        EXPECT_NEAR(calc::CoaxLength(coil), 356.1, 0.05); // the one wire, in cm
    }
}

TEST(SelfResonance, FallsWithEveryTurn) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200; ++i) {
        const calc::Coax& coax = calc::kCoaxes[static_cast<std::size_t>(random() % calc::kCoaxes.size())];
        const double form = 20 + 480 * unit(random);
        const double longest = calc::kLongestWinding * (form + coax.jacket) / coax.jacket;
        double previous = std::numeric_limits<double>::infinity();
        for (double turns = 1; turns <= longest; turns *= 1.0 + 0.02 * unit(random) + 0.001) {
            const double f = calc::SelfResonance(calc::WoundCoil(turns, form, coax));
            ASSERT_TRUE(std::isfinite(f)) << coax.name << " on " << form << " mm, " << turns << " turns";
            ASSERT_LT(f, previous) << coax.name << " on " << form << " mm, " << turns << " turns";
            previous = f;
        }
    }
}

TEST(DesignChoke, WorkedCaseAsPublished) {
    // RG-58 on a 110 mm form for 14.2 MHz: the published models and a NEC-2 helix ask for 14 to 28.
    const calc::ChokeDesign d = calc::DesignChoke(BandMiddle(14.2), 110, Cable("RG-58"));
    ASSERT_TRUE(d.possible);
    EXPECT_GE(d.turns, 14);
    EXPECT_LE(d.turns, 28);
    EXPECT_EQ(calc::FormatFixed(d.turns, 1, '.'), "24.1");
    EXPECT_EQ(d.wind, 24);
    EXPECT_EQ(calc::FormatFixed(d.inductance, 2, '.'), "43.04");
    EXPECT_EQ(calc::FormatFixed(d.windingLength, 0, '.'), "119");
    EXPECT_EQ(calc::FormatFixed(d.coaxLength, 0, '.'), "867");
    EXPECT_EQ(calc::FormatFixed(d.resonance, 3, '.'), "13.465");
    EXPECT_EQ(calc::FormatFixed(d.turnsLow, 1, '.'), "20.0");
    EXPECT_EQ(calc::FormatFixed(d.turnsHigh, 1, '.'), "30.7");
    // 24 whole turns land in the band 13.348 - 13.490 MHz.
    EXPECT_GT(d.resonance, 14.2 * 0.94);
    EXPECT_LT(d.resonance, 14.2 * 0.95);
}

void ExpectConsistent(const calc::ChokeDesign& d, double f, double form, const calc::Coax& coax) {
    const std::string what =
        std::string(coax.name) + " on " + std::to_string(form) + " mm at " + std::to_string(f);
    if (!d.possible) {
        EXPECT_NE(d.limit, calc::ChokeLimit::None) << what;
        for (const double figure : {d.turns, d.inductance, d.capacitance, d.windingLength, d.coaxLength,
                                    d.resonance, d.turnsLow, d.turnsHigh, d.perTurn})
            EXPECT_EQ(figure, 0) << what;
        EXPECT_EQ(d.wind, 0) << what;
        return;
    }
    EXPECT_EQ(d.limit, calc::ChokeLimit::None) << what;
    for (const double figure : {d.turns, d.inductance, d.capacitance, d.windingLength, d.coaxLength,
                                d.resonance, d.turnsLow, d.turnsHigh, d.perTurn})
        EXPECT_TRUE(std::isfinite(figure) && figure > 0) << what;
    EXPECT_GE(d.turns, 1) << what;
    EXPECT_LE(std::abs(d.wind - d.turns), 1) << what;
    EXPECT_NEAR(calc::SelfResonance(calc::WoundCoil(d.turns, form, coax)) / f, 1, 1e-9) << what;
    EXPECT_LE(d.turnsLow, d.turns) << what;
    EXPECT_GE(d.turnsHigh, d.turns) << what;
    EXPECT_LT(d.perTurn, 1) << what;
    // Of the two whole numbers around the exact turns, the one nearer in resonance.
    const double other = d.wind <= d.turns ? d.wind + 1 : d.wind - 1;
    if (other >= 1) {
        const double otherResonance = calc::SelfResonance(calc::WoundCoil(other, form, coax));
        EXPECT_LE(std::abs(d.resonance - f), std::abs(otherResonance - f)) << what;
    }
    const calc::Coil coil = calc::WoundCoil(d.wind, form, coax);
    EXPECT_DOUBLE_EQ(d.windingLength, d.wind * coax.jacket) << what;
    EXPECT_DOUBLE_EQ(d.resonance, calc::SelfResonance(coil)) << what;
    const double ratio = d.turns * coax.jacket / (form + coax.jacket);
    EXPECT_GE(ratio, calc::kShortestWinding * (1 - 1e-12)) << what;
    EXPECT_LE(ratio, calc::kLongestWinding * (1 + 1e-12)) << what;
}

TEST(DesignChoke, RandomFormsCablesAndBands) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int possible = 0;
    for (int i = 0; i < 3000; ++i) {
        const double f = BandMiddle(0.01 * std::pow(50000.0, unit(random)));
        const double form = 20 + 480 * unit(random);
        calc::Coax coax = calc::kCoaxes[static_cast<std::size_t>(random() % calc::kCoaxes.size())];
        if (i % 3 == 0) { // typed by the user
            coax.jacket = calc::kJacketDiameter.minimum +
                          (calc::kJacketDiameter.maximum - calc::kJacketDiameter.minimum) * unit(random);
            coax.braid = std::max(calc::kBraidDiameter.minimum, coax.jacket * (0.3 + 0.69 * unit(random)));
            coax.material = calc::kJackets[static_cast<std::size_t>(random() % calc::kJackets.size())];
            if (!calc::IsValid(coax)) continue;
        }
        const calc::ChokeDesign d = calc::DesignChoke(f, form, coax);
        possible += d.possible;
        ExpectConsistent(d, f, form, coax);
    }
    EXPECT_GT(possible, 500); // the generator reaches designs, not only refusals
}

TEST(DesignChoke, EndsOfTheFrequencyAndFormRanges) {
    for (const calc::Coax& coax : calc::kCoaxes)
        for (const double form : {20.0, 110.0, 500.0}) {
            const calc::ChokeDesign lowest = calc::DesignChoke(BandMiddle(0.01), form, coax);
            EXPECT_FALSE(lowest.possible);
            EXPECT_EQ(lowest.limit, calc::ChokeLimit::TooLong);
            ExpectConsistent(lowest, BandMiddle(0.01), form, coax);
            const calc::ChokeDesign highest = calc::DesignChoke(BandMiddle(500), form, coax);
            EXPECT_FALSE(highest.possible);
            EXPECT_TRUE(highest.limit == calc::ChokeLimit::TooShort ||
                        highest.limit == calc::ChokeLimit::FewerThanOne);
            ExpectConsistent(highest, BandMiddle(500), form, coax);
        }
    // A thick cable on the thinnest form: even one turn is too many.
    const calc::ChokeDesign one = calc::DesignChoke(BandMiddle(500), 20, Cable("RG-213"));
    EXPECT_EQ(one.limit, calc::ChokeLimit::FewerThanOne);
}

TEST(DesignChoke, RefusesWhatItDoesNotTake) {
    const calc::Coax& rg58 = Cable("RG-58");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double f : {nan, inf, -1.0, 0.0})
        EXPECT_EQ(calc::DesignChoke(f, 110, rg58).limit, calc::ChokeLimit::InvalidInput) << f;
    for (const double form : {nan, inf, 19.9, 500.1, -110.0})
        EXPECT_EQ(calc::DesignChoke(13.419, form, rg58).limit, calc::ChokeLimit::InvalidInput) << form;
    for (const calc::Coax& bad :
         {calc::Coax{"", 5, 5, calc::Jacket::PVC}, calc::Coax{"", 6, 5, calc::Jacket::PVC},
          calc::Coax{"", nan, 5, calc::Jacket::PVC}, calc::Coax{"", 3, inf, calc::Jacket::PE},
          calc::Coax{"", 0.4, 5, calc::Jacket::PE}, calc::Coax{"", 3, 36, calc::Jacket::PE},
          calc::Coax{"", 3, 5, static_cast<calc::Jacket>(9)}}) {
        EXPECT_FALSE(calc::IsValid(bad));
        EXPECT_EQ(calc::DesignChoke(13.419, 110, bad).limit, calc::ChokeLimit::InvalidInput);
    }
}

TEST(Coaxes, EveryListedCableIsValidAndTypedOnesAreBounded) {
    for (const calc::Coax& coax : calc::kCoaxes) {
        EXPECT_TRUE(calc::IsValid(coax)) << coax.name;
        EXPECT_GT(calc::Permittivity(coax.material), 2) << coax.name;
    }
    EXPECT_TRUE(
        calc::IsValid({"", calc::kBraidDiameter.minimum, calc::kJacketDiameter.minimum, calc::Jacket::FEP}));
    EXPECT_TRUE(
        calc::IsValid({"", calc::kBraidDiameter.maximum, calc::kJacketDiameter.maximum, calc::Jacket::PE}));
}

} // namespace
