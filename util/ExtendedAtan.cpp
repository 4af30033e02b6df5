// Arctangent of a vector in extended precision: the quotient of the smaller by
// the larger coordinate, halved angles and a series in double-extended
// arithmetic, one final rounding.
#include <array>
#include <cmath>

#include "util/ExtendedMath.h"

namespace kesmo {

namespace {

using namespace double_extended;

// pi = kPi.hi + kPi.lo to about 2^-128 of its value.
constexpr DoubleExtended kPi{0xc90fdaa22168c235p-62L, -0xece675d1fc8f8cbbp-128L};
constexpr DoubleExtended kHalfPi{kPi.hi / 2, kPi.lo / 2};
// Below this quotient q, atan q = q (1 - q^2/3 ...) rounds as q itself: the
// exact quotient of two extended values lies at least 2^-130 of it away from a
// rounding boundary, and q^2/3 is far less.
constexpr Extended kTinyQuotient = 0x1p-100L;
// The series runs on arguments up to this after halving the angle.
constexpr Extended kSeriesLimit = 0.125L;

// Coefficients (-1)^k / (2k+1): enough terms for 2^-130 at 1/8.
constexpr int kTerms = 23;

const std::array<DoubleExtended, kTerms>& Coefficients() {
  static const std::array<DoubleExtended, kTerms> table = [] {
    std::array<DoubleExtended, kTerms> c;
    for (int k = 0; k < kTerms; ++k) {
      const DoubleExtended term = DivideBySmall({1, 0}, 2 * k + 1);
      c[k] = k % 2 == 0 ? term : Negate(term);
    }
    return c;
  }();
  return table;
}

// x 2^k exactly, by steps that neither overflow nor underflow on the way to a
// normal result.
Extended Scaled(Extended x, int k) {
  while (k > 8000) x *= PowerOfTwo(8000), k -= 8000;
  while (k < -8000) x *= PowerOfTwo(-8000), k += 8000;
  return x * PowerOfTwo(k);
}

// atan t for 2^-100 <= t <= 1.
DoubleExtended AtanOfQuotient(const DoubleExtended& t) {
  // atan t = 2 atan(t / (1 + sqrt(1 + t^2))): at most three halvings to 1/8.
  DoubleExtended u = t;
  Extended factor = 1;
  while (u.hi > kSeriesLimit) {
    const DoubleExtended root = SquareRoot(Add({1, 0}, Multiply(u, u)));
    u = Divide(u, Add({1, 0}, root));
    factor *= 2;
  }
  // From 1/23 on (times u^22 <= 2^-66) the terms are below 2^-70 of the sum.
  const DoubleExtended atan = Multiply(u, Polynomial(Coefficients(), 11, Multiply(u, u)));
  return {atan.hi * factor, atan.lo * factor};
}

DoubleExtended WithSign(const DoubleExtended& a, bool negative) { return negative ? Negate(a) : a; }

}  // namespace

DoubleExtended Atan2DoubleExtended(Extended y, Extended x) {
  if (std::isnan(x) || std::isnan(y)) return {x + y, 0};
  const bool below = std::signbit(y);
  const bool left = std::signbit(x);
  const Extended ax = std::fabs(x);
  const Extended ay = std::fabs(y);
  if (ay == 0) return WithSign(left ? kPi : DoubleExtended{0, 0}, below);
  if (ax == 0) return WithSign(kHalfPi, below);
  if (std::isinf(ax) || std::isinf(ay)) {
    DoubleExtended angle = !std::isinf(ay) ? DoubleExtended{0, 0} : kHalfPi;
    if (std::isinf(ax) && std::isinf(ay)) angle = DivideBySmall(kPi, 4);
    if (left) angle = Subtract(kPi, angle);
    return WithSign(angle, below);
  }

  const bool steep = ay > ax;
  const Extended num = steep ? ax : ay;
  const Extended den = steep ? ay : ax;
  const Extended quotient = num / den;
  DoubleExtended angle;
  if (quotient < kTinyQuotient) {
    angle = {quotient, 0};
  } else {
    // Both scaled by one power of two so that the quotient's parts stay exact.
    const int shift = -std::ilogb(den);
    angle = AtanOfQuotient(Divide({Scaled(num, shift), 0}, {Scaled(den, shift), 0}));
  }
  if (steep) angle = Subtract(kHalfPi, angle);
  if (left) angle = Subtract(kPi, angle);
  return WithSign(angle, below);
}

Extended Atan2Extended(Extended y, Extended x) {
  return double_extended::Rounded(Atan2DoubleExtended(y, x));
}

}  // namespace kesmo
