#pragma once
// Internal to the util library: not for use outside util/.
// Windows' table for code page 932 holds five single bytes that are no
// character of JIS X 0208 and that other converters refuse: they read as
// these characters and are written back as the same bytes.
#include <cstdint>

namespace kesmo {

struct Cp932SingleByte {
  unsigned char byte;
  char16_t unit;
};

inline constexpr Cp932SingleByte kCp932SingleBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'}};

// The character of one of those bytes; U+FFFD for any other byte.
constexpr char16_t Cp932SingleByteUnit(unsigned char byte) {
  for (const Cp932SingleByte& s : kCp932SingleBytes) {
    if (s.byte == byte) return s.unit;
  }
  return u'\uFFFD';
}

// The byte of one of those characters; 0 for any other.
constexpr unsigned char Cp932SingleByteOf(char16_t unit) {
  for (const Cp932SingleByte& s : kCp932SingleBytes) {
    if (s.unit == unit) return s.byte;
  }
  return 0;
}

}  // namespace kesmo
