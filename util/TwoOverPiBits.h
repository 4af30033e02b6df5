#pragma once
// The binary digits of 2/pi, enough for an exact reduction of every finite
// extended value by multiples of pi/2.
#include <array>
#include <cstdint>

namespace kesmo {

// 2/pi = sum over k of kTwoOverPiBits[k] * 2^(-64 (k + 1)).
extern const std::array<uint64_t, 261> kTwoOverPiBits;

}  // namespace kesmo
