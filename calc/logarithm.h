// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace calc {

// The natural logarithm, correctly rounded except for arguments whose logarithm lies within about
// 2^-98 of a rounding midpoint, computed with nothing but IEEE additions, multiplications and
// divisions. The C libraries' logarithms differ in the last bit for a few arguments in a million
// (glibc picks a variant by the processor's instructions, musl's and Arm's differ again), so a
// figure could come out one way on one machine and another way elsewhere; this one is the same
// on every target. NaN and negative numbers give NaN, zero minus infinity, infinity infinity.
double Ln(double x) noexcept;

} // namespace calc
