/*
 * Reads the x87 control word and changes only its precision and rounding fields, handing back the
 * previous word.
 */
#include "util/X87Precision.h"

namespace kesmo {

namespace {

constexpr uint16_t kPrecisionBits = 0x0300;  // 11: 64-bit significand
constexpr uint16_t kRoundingBits = 0x0c00;   // 00: to nearest

}  // namespace

uint16_t X87ControlWord() {
  uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

uint16_t UseExtendedPrecision() {
  const uint16_t before = X87ControlWord();
  // Other bits stay as found: 0x027F becomes 0x037F.
  const uint16_t wanted = static_cast<uint16_t>((before & ~kRoundingBits) | kPrecisionBits);
  if (wanted != before) __asm__ volatile("fldcw %0" : : "m"(wanted));
  return before;
}

}  // namespace kesmo
