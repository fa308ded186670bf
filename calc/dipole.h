// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dipole arithmetic: five inputs in, every derived quantity out.
// Meaningful domain: f > 0, Du > 0, Dl > 0, Iu and Il finite; other values give infinities or NaN,
// never undefined behaviour.

namespace calc {

struct Inputs {
    double f;  // operating frequency, MHz
    double Du; // diameter of the upper section, mm
    double Dl; // diameter of the lower section, mm
    double Iu; // isolation factor of the upper section, 1.0 for bare wire
    double Il; // isolation factor of the lower section
};

// Lengths in centimetres, frequencies in MHz.
struct Quantities {
    double HalfWL;
    double QuartWL;
    double LDUpper;
    double LDLower;
    double KUpper;
    double KLower;
    double LenUpper;
    double LenLower;
    double RatioUpper;
    double RatioLower;
    double ChokeHigh;
    double ChokeLow;
    double LA1ICUpper;
    double LA1ICLower;
    double VK1NAMUpper;
    double VK1NAMLower;
};

Quantities Calculate(const Inputs& in) noexcept;

} // namespace calc
