// Sine and cosine in extended precision: exact reduction by multiples of pi/2
// (Payne and Hanek), series in double-extended arithmetic, one final rounding.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "util/ExtendedMath.h"
#include "util/TwoOverPiBits.h"

namespace kesmo {

namespace {

using namespace double_extended;
__extension__ typedef unsigned __int128 Wide;

// pi/2 = kHalfPi.hi + kHalfPi.lo to about 2^-128 of its value.
constexpr DoubleExtended kHalfPi{0xc90fdaa22168c235p-63L, -0xece675d1fc8f8cbbp-129L};
// Below this |x| is its own sine and 1 its cosine after rounding: x^2/2 < 2^-65.
constexpr Extended kTinyArgument = 0x1p-32L;
// Up to here the argument needs no reduction (below pi/4, at least 1/2).
constexpr Extended kReductionStart = 0.78L;

// Words of 2/pi multiplied with the significand. Six cut x * 2/pi off below
// 2^-318 of a quadrant, so a remainder down to 2^-190 of a quadrant still has
// 128 exact bits; the 2^79 finite extended values, spread over the quadrant,
// come no closer to a multiple of pi/2 than some 2^-80 of it.
constexpr int kWords = 6;

// x * 2/pi as a little-endian whole number of words, 2^s times the value.
using Product = std::array<uint64_t, kWords + 2>;

bool BitAt(const Product& p, int index) {
  if (index < 0 || index >= 64 * static_cast<int>(p.size())) return false;
  return ((p[index / 64] >> (index % 64)) & 1) != 0;
}

// Clears the bits from index s on.
void KeepBelow(Product& p, int s) {
  for (int i = 0; i < static_cast<int>(p.size()); ++i) {
    const int low = 64 * i;
    if (low >= s) {
      p[i] = 0;
    } else if (s - low < 64) {
      p[i] &= (uint64_t{1} << (s - low)) - 1;
    }
  }
}

// The 64 bits whose highest is `top`; bits below index 0 count as zeros.
uint64_t BitsBelow(const Product& p, int top) {
  const int low = top - 63;
  if (low <= -64) return 0;
  if (low < 0) return p[0] << -low;
  const int word = low / 64;
  const int shift = low % 64;
  if (shift == 0) return p[word];
  return (p[word] >> shift) | (p[word + 1] << (64 - shift));
}

// The index of the highest set bit, -1 for zero.
int HighestBit(const Product& p) {
  for (int i = static_cast<int>(p.size()) - 1; i >= 0; --i) {
    if (p[i] != 0) return 64 * i + 63 - std::countl_zero(p[i]);
  }
  return -1;
}

// x >= kReductionStart, finite: r = x - q pi/2 with |r| <= pi/4; returns q mod 4.
int ReduceByHalfPi(Extended x, DoubleExtended& r) {
  uint64_t significand = 0;
  uint16_t biased = 0;
  std::memcpy(&significand, &x, sizeof significand);
  std::memcpy(&biased, reinterpret_cast<const unsigned char*>(&x) + sizeof significand,
              sizeof biased);
  // x = significand * 2^e, e >= -64.
  const int e = (biased & 0x7fff) - 16383 - 63;

  // Words before k0 add multiples of 4 to x * 2/pi: only the quadrant mod 4 matters.
  const int k0 = e >= 2 ? (e - 2) / 64 : 0;
  Product p{};
  for (int i = 0; i < kWords; ++i) {
    const Wide product = static_cast<Wide>(significand) * kTwoOverPiBits[k0 + kWords - 1 - i];
    Wide sum = static_cast<Wide>(p[i]) + static_cast<uint64_t>(product);
    p[i] = static_cast<uint64_t>(sum);
    sum = static_cast<Wide>(p[i + 1]) + static_cast<uint64_t>(product >> 64) +
          static_cast<uint64_t>(sum >> 64);
    p[i + 1] = static_cast<uint64_t>(sum);
  }
  // x * 2/pi = p * 2^-s (mod 4): the fraction is the bits below s.
  const int s = 64 * (k0 + kWords) - e;
  int quadrant = (BitAt(p, s) ? 1 : 0) + (BitAt(p, s + 1) ? 2 : 0);
  KeepBelow(p, s);
  // A fraction of one half or more belongs to the next quadrant: 2^s - fraction.
  const bool negative = BitAt(p, s - 1);
  if (negative) {
    quadrant = (quadrant + 1) & 3;
    bool carry = true;
    for (uint64_t& word : p) {
      word = ~word + (carry ? 1 : 0);
      carry = carry && word == 0;
    }
    KeepBelow(p, s);
  }
  const int top = HighestBit(p);
  if (top < 0) {
    r = {};
    return quadrant;
  }
  // The fraction's leading 128 bits as a double-extended number.
  const DoubleExtended fraction =
      FastTwoSum(static_cast<Extended>(BitsBelow(p, top)) * PowerOfTwo(top - 63 - s),
                 static_cast<Extended>(BitsBelow(p, top - 64)) * PowerOfTwo(top - 127 - s));
  r = Multiply(fraction, kHalfPi);
  if (negative) r = Negate(r);
  return quadrant;
}

// Series coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)!: enough terms for
// 2^-130 at |r| = pi/4.
constexpr int kSineTerms = 17;
constexpr int kCosineTerms = 18;
struct SeriesCoefficients {
  std::array<DoubleExtended, kSineTerms> sine;
  std::array<DoubleExtended, kCosineTerms> cosine;
};

const SeriesCoefficients& Coefficients() {
  static const SeriesCoefficients table = [] {
    SeriesCoefficients c;
    DoubleExtended inverseFactorial{1, 0};
    for (int n = 0; n < 2 * kCosineTerms; ++n) {
      if (n > 0) inverseFactorial = DivideBySmall(inverseFactorial, n);
      const DoubleExtended term = (n / 2) % 2 == 0 ? inverseFactorial : Negate(inverseFactorial);
      if (n % 2 == 0) {
        c.cosine[n / 2] = term;
      } else if (n / 2 < kSineTerms) {
        c.sine[n / 2] = term;
      }
    }
    return c;
  }();
  return table;
}

// |r| <= pi/4. From 1/21! and 1/22! on (times r^20, r^22 <= 2^-7) the terms
// are below 2^-72 of the sum.
void SinCosSeries(const DoubleExtended& r, DoubleExtended& sine, DoubleExtended& cosine) {
  const SeriesCoefficients& c = Coefficients();
  const DoubleExtended z = Multiply(r, r);
  sine = Multiply(r, Polynomial(c.sine, 10, z));
  cosine = Polynomial(c.cosine, 11, z);
}

}  // namespace

void SinCosDoubleExtended(Extended x, DoubleExtended& sine, DoubleExtended& cosine) {
  if (!std::isfinite(x)) {
    sine = cosine = {x - x, 0};  // NaN
    return;
  }
  const Extended a = std::fabs(x);
  if (a < kTinyArgument) {
    sine = {x, 0};
    cosine = {1, 0};
    return;
  }
  DoubleExtended r{a, 0};
  const int quadrant = a < kReductionStart ? 0 : ReduceByHalfPi(a, r);
  DoubleExtended s;
  DoubleExtended c;
  SinCosSeries(r, s, c);
  switch (quadrant) {
    case 0:
      sine = s, cosine = c;
      break;
    case 1:
      sine = c, cosine = Negate(s);
      break;
    case 2:
      sine = Negate(s), cosine = Negate(c);
      break;
    default:
      sine = Negate(c), cosine = s;
      break;
  }
  if (x < 0) sine = Negate(sine);
}

void SinCosExtended(Extended x, Extended& sine, Extended& cosine) {
  DoubleExtended s;
  DoubleExtended c;
  SinCosDoubleExtended(x, s, c);
  sine = Rounded(s);
  cosine = Rounded(c);
}

Extended SinExtended(Extended x) {
  Extended s = 0;
  Extended c = 0;
  SinCosExtended(x, s, c);
  return s;
}

Extended CosExtended(Extended x) {
  Extended s = 0;
  Extended c = 0;
  SinCosExtended(x, s, c);
  return c;
}

}  // namespace kesmo
