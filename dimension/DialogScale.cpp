#include <algorithm>
#include <limits>

#include <kesmo/dimension/DialogScale.h>

namespace kesmo {

namespace dialog {

namespace {

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t ScaleEdge(int32_t value, int32_t dpi) {
  if (dpi < 1 || dpi == kTableDpi) return value;
  // Rounding halves upwards is floor((2 * value * dpi + 96) / 192); the product
  // fits 64 bits for every 32-bit value and dpi.
  constexpr int64_t kDivisor = 2 * int64_t{kTableDpi};
  const int64_t twice = 2 * int64_t{value} * dpi + kTableDpi;
  int64_t scaled = twice / kDivisor;
  if (twice % kDivisor < 0) --scaled;  // floor, not truncation, below zero
  return Clamp32(scaled);
}

Rect ScaleRect(const Rect& r, int32_t dpi) {
  const int32_t left = ScaleEdge(r.left, dpi);
  const int32_t top = ScaleEdge(r.top, dpi);
  const int32_t right = ScaleEdge(Clamp32(int64_t{r.left} + r.width), dpi);
  const int32_t bottom = ScaleEdge(Clamp32(int64_t{r.top} + r.height), dpi);
  return {left, top, Clamp32(int64_t{right} - left), Clamp32(int64_t{bottom} - top)};
}

}  // namespace dialog

}  // namespace kesmo
