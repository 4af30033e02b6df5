#pragma once
// Sine, cosine and arctangent in extended precision, the program's own on every
// platform and compiler, so that a run writes the same bytes everywhere.
//
// Each is evaluated in double-extended arithmetic (about 128 bits: an exact
// reduction by multiples of pi/2 with 2/pi to 16704 bits, then series) and
// rounded once to the 64-bit significand. The estimate's error is some 2^-120
// of the value (against a 113-bit reference it stays below that reference's own
// 2^-49 units in the last place), so the result is the correctly rounded value
// unless the true value lies within that error of a rounding boundary.
#include <kesmo/util/Extended.h>
#include "util/DoubleExtended.h"

namespace kesmo {

// Both at once; NaN for infinite or NaN x.
void SinCosExtended(Extended x, Extended& sine, Extended& cosine);
Extended SinExtended(Extended x);
Extended CosExtended(Extended x);

// The angle of the vector (x, y) in (-pi, pi], with the C library's rules for
// zeros, infinities and NaN.
Extended Atan2Extended(Extended y, Extended x);

// The double-extended estimates before the final rounding, for measuring them.
void SinCosDoubleExtended(Extended x, DoubleExtended& sine, DoubleExtended& cosine);
DoubleExtended Atan2DoubleExtended(Extended y, Extended x);

}  // namespace kesmo
