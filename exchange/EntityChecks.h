#pragma once
// Tests on entity values shared by the drawing commands and the add operations:
// which geometry is degenerate, and the text a dimension gets when it has none.
#include <cmath>
#include <initializer_list>
#include <string>

#include "util/Extended.h"
#include "util/MyFunc.h"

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
