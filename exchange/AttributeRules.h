#pragma once
// The attribute rules that the command writer, the add operations and the
// re-emission share: the accepted ranges of widths, "cc" codes and solid
// colours, the line colour that carries a solid colour, and the packing of a
// solid colour from its red, green and blue parts.
#include <cstdint>

#include <kesmo/util/MyFunc.h>

namespace kesmo {

namespace attribute_rules {

inline constexpr int32_t kMaxWidth = 30000;
inline constexpr int32_t kMaxMbs = 8;                 // "cc" codes are 0..8
inline constexpr int32_t kMaxSolidColour = 16777215;  // largest 24-bit RGB value
// Line colour 10 carries a solid colour: "lc10 value" sets it, and a stored
// entity of colour 10 is drawn in its own packed solid colour.
inline constexpr int32_t kSolidLineColour = 10;

constexpr bool InRange(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

// A solid colour from red, green and blue; a part outside 0..255 counts as 0.
inline int32_t PackSolidRgb(int32_t r, int32_t g, int32_t b) {
  auto part = [](int32_t v) { return InRange(v, 0, 255) ? v : 0; };
  return MakeRGB(part(r), part(g), part(b));
}

}  // namespace attribute_rules

}  // namespace kesmo
