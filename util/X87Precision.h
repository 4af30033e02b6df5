#pragma once
// The x87 unit's control word: the extended arithmetic assumes the 64-bit
// significand and rounding to nearest. Some runtimes start with 53 bits (the
// Microsoft one does); mingw-w64's sets 64 today, and the program does not rely
// on that.
#include <cstdint>

namespace kesmo {

// Sets the precision to the 64-bit significand and the rounding to nearest,
// keeping the exception masks; returns the control word found before.
uint16_t UseExtendedPrecision();

// The control word as it is now.
uint16_t X87ControlWord();

}  // namespace kesmo
