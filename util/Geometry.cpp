// Plane geometry in degrees with the program's own value of pi
// (3.14159265358979), computed in extended precision.
#include <cmath>

#include <kesmo/util/MyFunc.h>
#include "util/ExtendedMath.h"

using kesmo::Atan2Extended;
using kesmo::Extended;
using kesmo::SinCosExtended;

namespace {

constexpr Extended kProgramPi = 3.14159265358979L;
constexpr Extended kDegreeFactor = kProgramPi / 180;
constexpr Extended kFullTurn = 6.28318530717958L;
// The bounds are the doubles nearest 1e-14 and 1e-10, so that a difference of
// exactly 1e-10 as written counts as equal.
constexpr double kZeroVectorBound = 1e-14;
constexpr double kEqualityBound = 1e-10;
constexpr double kDegreesPerTurn = 360;

}  // namespace

bool SameValueEps(double a, double b) {
  return std::fabs(static_cast<Extended>(a) - b) <= kEqualityBound;
}

void RotatePoint(double x, double y, double cx, double cy, double angle, double& nx, double& ny) {
  const Extended t = angle * kDegreeFactor;
  Extended s = 0;
  Extended c = 0;
  SinCosExtended(t, s, c);
  const Extended dx = static_cast<Extended>(x) - cx;
  const Extended dy = static_cast<Extended>(y) - cy;
  nx = static_cast<double>((c * dx + cx) - s * dy);
  ny = static_cast<double>((s * dx + cy) + c * dy);
}

double VectorAngleRad(double dx, double dy) {
  if (std::fabs(dx) < kZeroVectorBound && std::fabs(dy) < kZeroVectorBound) {
    return 0;
  }
  double r = static_cast<double>(Atan2Extended(dy, dx));
  if (SameValueEps(0, r)) return 0;
  if (r < 0) r = static_cast<double>(r + kFullTurn);
  return r;
}

double VectorAngleDeg(double dx, double dy) {
  return static_cast<double>(VectorAngleRad(dx, dy) / kDegreeFactor);
}

double NormalizeDeg(double a) {
  if (!std::isfinite(a)) return 0;
  // The exact remainder gives what the loops alone would give, and lets them
  // end for values too large for a step of 360 to change.
  a = std::fmod(a, kDegreesPerTurn);
  while (a < 0) a = static_cast<double>(static_cast<Extended>(a) + kDegreesPerTurn);
  while (a >= kDegreesPerTurn) a = static_cast<double>(static_cast<Extended>(a) - kDegreesPerTurn);
  const Extended m = std::fabs(static_cast<Extended>(a));
  if (m <= kEqualityBound || std::fabs(m - kDegreesPerTurn) <= kEqualityBound) return 0;
  return a;
}

double Distance2D(double x1, double y1, double x2, double y2) {
  const Extended dx = static_cast<Extended>(x2) - x1;
  const Extended dy = static_cast<Extended>(y2) - y1;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}
