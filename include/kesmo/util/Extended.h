#pragma once
// Extended precision: the 80-bit x87 format with a 64-bit significand.
// Every computation that must match the program's own rounding uses this type.
#include <limits>

namespace kesmo {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit format with a 64-bit significand "
              "(long double on x86-64 with g++, clang or mingw-w64)");

// pi at the full precision of the extended format.
inline constexpr Extended kExtendedPi = 3.14159265358979323846264338327950288L;

}  // namespace kesmo
