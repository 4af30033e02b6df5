#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Tests on entity values shared by the drawing commands and the add operations:
// which geometry is degenerate, what a quadrilateral with a repeated corner
// becomes, and the text a dimension gets when it has none.
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

#include <kesmo/util/Extended.h>
#include <kesmo/util/MyFunc.h>

namespace kesmo {

namespace entity_checks {

inline constexpr double kEps = 1e-10;

// Two points closer than 1e-10 in both coordinates.
inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kEps && std::fabs(y2 - y1) < kEps;
}

// Whether every value is a finite number. The host reads NAN and INF as 0, so a
// command carrying one would draw something else than asked; it is not sent.
inline bool AllFinite(std::initializer_list<double> xs) {
  for (double x : xs) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

// A direction vector that is no direction.
inline bool NoDirection(double dx, double dy) {
  return std::fabs(dx) <= kEps && std::fabs(dy) <= kEps;
}

// A text of spaces and control characters only.
inline bool IsBlank(const std::u16string& m) { return StripSpaces(m).empty(); }

inline bool IsRingDegenerate(double r, double h, double ri) {
  return r <= kEps || ri <= kEps || ri >= r - kEps || std::fabs(h) <= kEps;
}

// The corners that a quadrilateral solid keeps, as indices 0..3 of its corners:
// all four; the three of the triangle that a repeated corner leaves; or none
// when opposite corners meet.
struct SolidCorners {
  int count = 0;
  std::array<std::size_t, 4> index{};
};

inline SolidCorners QuadrilateralCorners(const std::array<double, 4>& x,
                                         const std::array<double, 4>& y) {
  auto same = [&](std::size_t a, std::size_t b) { return SamePoint(x[a], y[a], x[b], y[b]); };
  if (same(0, 1)) return {3, {0, 2, 3}};
  if (same(0, 2)) return {};
  if (same(0, 3)) return {3, {0, 1, 2}};
  if (same(1, 2)) return {3, {0, 1, 3}};
  if (same(1, 3)) return {};
  if (same(2, 3)) return {3, {0, 1, 2}};
  return {4, {0, 1, 2, 3}};
}

// The length of a dimension line brought to the nearest multiple of 1e-10,
// halves going up, written as the dimension's text.
inline double DimensionLength(double lx1, double ly1, double lx2, double ly2) {
  const Extended d = Distance2D(lx1, ly1, lx2, ly2);
  const Extended step = 1e-10L;
  return static_cast<double>(std::trunc(d / step + 0.5L) * step);
}

inline std::u16string DimensionLengthText(double lx1, double ly1, double lx2, double ly2) {
  return FloatStr(DimensionLength(lx1, ly1, lx2, ly2));
}

}  // namespace entity_checks

}  // namespace kesmo
