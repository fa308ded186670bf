// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs the core's tests start from: the form's initial values and the corners of the ranges.
#pragma once

#include "calc/dipole.h"

namespace inputs {

constexpr calc::Inputs kInitial{.f = 14.2, .Du = 8, .Dl = 1.5, .Iu = 1, .Il = 0.96};
// Every box at its lowest bound, and at its highest.
constexpr calc::Inputs kLowestCorner{.f = 0.01, .Du = 0.1, .Dl = 0.1, .Iu = 0.001, .Il = 0.01};
constexpr calc::Inputs kHighestCorner{.f = 500, .Du = 75, .Dl = 75, .Iu = 1, .Il = 1};

constexpr calc::Inputs WithFrequency(double f) {
    calc::Inputs in = kInitial;
    in.f = f;
    return in;
}

} // namespace inputs
