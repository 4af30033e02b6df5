// Sine and cosine in extended precision for the Windows build.
//
// mingw-w64's sinl, cosl and sincosl hand the whole argument to the x87 FSIN,
// FCOS and FSINCOS instructions, which reduce it with a 66-bit pi: near a
// multiple of pi/2 the result is off in its sixth significant digit (cos of 90
// degrees gives 1.61922884e-15 where the true value is 1.61923086e-15), and the
// dimension's coordinates would differ from every other build. These
// definitions take the place of the runtime's: the argument is reduced to
// [-pi/4, pi/4] with pi/2 in three parts (Cody and Waite), where the
// instructions are exact to the last bit.
#include <cmath>

namespace {

// pi/2 = kPio2Hi + kPio2Mid + kPio2Lo; the first two have 32 significant bits,
// so their products with a quadrant number below 2^32 are exact.
constexpr long double kPio2Hi = 0xc90fdaa200000000p-63L;
constexpr long double kPio2Mid = 0x85a308d300000000p-97L;
constexpr long double kPio2Lo = 0x98cc51701b839a25p-132L;
constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
// Beyond this the quadrant number no longer fits the exact products.
constexpr long double kReducibleLimit = 0x1p30L;

void SinCosReduced(long double r, long double& s, long double& c) {
  __asm__("fsincos" : "=t"(c), "=u"(s) : "0"(r));
}

// Sine and cosine of x through its quadrant q and the remainder x - q * pi/2.
void SinCosExtended(long double x, long double& sine, long double& cosine) {
  if (!std::isfinite(x)) {
    sine = cosine = x - x;  // NaN, as the runtime gives
    return;
  }
  if (std::fabs(x) >= kReducibleLimit) x = std::fmod(x, 4 * kPio2Hi + 4 * kPio2Mid + 4 * kPio2Lo);
  const long double q = std::nearbyint(x * kTwoOverPi);
  const long double r = ((x - q * kPio2Hi) - q * kPio2Mid) - q * kPio2Lo;
  long double s = 0, c = 0;
  SinCosReduced(r, s, c);
  switch (static_cast<long long>(q) & 3) {
    case 0:
      sine = s, cosine = c;
      break;
    case 1:
      sine = c, cosine = -s;
      break;
    case 2:
      sine = -s, cosine = -c;
      break;
    default:
      sine = -c, cosine = s;
      break;
  }
}

}  // namespace

extern "C" {

long double sinl(long double x) {
  long double s = 0, c = 0;
  SinCosExtended(x, s, c);
  return s;
}

long double cosl(long double x) {
  long double s = 0, c = 0;
  SinCosExtended(x, s, c);
  return c;
}

// The compiler merges a sine and a cosine of one argument into these calls.
// All three are defined so that the runtime's object holding them is never linked.
void sincosl(long double x, long double* s, long double* c) { SinCosExtended(x, *s, *c); }

void sincos(double x, double* s, double* c) {
  long double ls = 0, lc = 0;
  SinCosExtended(x, ls, lc);
  *s = static_cast<double>(ls);
  *c = static_cast<double>(lc);
}

void sincosf(float x, float* s, float* c) {
  long double ls = 0, lc = 0;
  SinCosExtended(x, ls, lc);
  *s = static_cast<float>(ls);
  *c = static_cast<float>(lc);
}

}  // extern "C"
