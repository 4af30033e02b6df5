// Rounding a value to a number of decimals in extended precision.
#include <cmath>
#include <cstdint>

#include <kesmo/util/MyFunc.h>

using kesmo::Extended;

namespace {

constexpr Extended kRoundUpAddend = 0.9L;
constexpr Extended kRoundHalfUpAddend = 0.5L;

// 10^n for n from 1 to 14; 1 for every other n.
Extended PowerOfTen(int32_t n) {
  if (n < 1 || n > 14) return 1;
  Extended f = 1;
  for (int32_t i = 0; i < n; ++i) f *= 10;
  return f;
}

}  // namespace

double RoundDigits(int32_t n, int32_t mode, double x) {
  if (!std::isfinite(x)) return x;
  const Extended f = PowerOfTen(n);
  const Extended scaled = static_cast<Extended>(std::fabs(x)) * f;
  Extended whole;
  switch (mode) {
    case 0:
      whole = std::trunc(scaled);
      break;
    case 1:
      whole = std::trunc(scaled + kRoundUpAddend);
      break;
    default:
      whole = std::trunc(scaled + kRoundHalfUpAddend);
      break;
  }
  const double r = static_cast<double>(whole / f);
  return x >= 0 ? r : -r;
}
