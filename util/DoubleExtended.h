#pragma once
// Double-extended numbers: an unevaluated sum hi + lo of two extended values,
// about 128 significant bits. The operations are built from error-free
// transformations of the x87 arithmetic (round to nearest, 64-bit significand),
// so every platform that computes with that format gets the same bits.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <kesmo/util/Extended.h>

namespace kesmo {

struct DoubleExtended {
  Extended hi = 0;
  Extended lo = 0;
};

namespace double_extended {

// 2^k for a k of the normal range (-16382 to 16383), built from its bits.
inline Extended PowerOfTwo(int k) {
  const uint64_t significand = uint64_t{1} << 63;
  const auto exponent = static_cast<uint16_t>(k + 16383);
  Extended value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &exponent,
              sizeof exponent);
  return value;
}

// a + b exactly, given |a| >= |b| or a == 0.
inline DoubleExtended FastTwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly, any order.
inline DoubleExtended TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  const Extended bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Splits a into two halves of 32 significant bits each (Dekker); |a| < 2^16000.
inline DoubleExtended Split(Extended a) {
  constexpr Extended kSplitter = 4294967297.0L;  // 2^32 + 1
  const Extended c = kSplitter * a;
  const Extended high = c - (c - a);
  return {high, a - high};
}

// a * b exactly (Dekker), barring underflow of the low part.
inline DoubleExtended TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const DoubleExtended as = Split(a);
  const DoubleExtended bs = Split(b);
  const Extended e = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

inline DoubleExtended Add(const DoubleExtended& a, const DoubleExtended& b) {
  DoubleExtended s = TwoSum(a.hi, b.hi);
  const DoubleExtended t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}

// The value rounded once to extended; a zero keeps its sign.
inline Extended Rounded(const DoubleExtended& a) { return a.lo == 0 ? a.hi : a.hi + a.lo; }

inline DoubleExtended Negate(const DoubleExtended& a) { return {-a.hi, -a.lo}; }

inline DoubleExtended Subtract(const DoubleExtended& a, const DoubleExtended& b) {
  return Add(a, Negate(b));
}

inline DoubleExtended Multiply(const DoubleExtended& a, const DoubleExtended& b) {
  const DoubleExtended p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / b with b a positive whole number small enough to be exact.
inline DoubleExtended DivideBySmall(const DoubleExtended& a, Extended b) {
  const Extended q1 = a.hi / b;
  const DoubleExtended p = TwoProduct(q1, b);
  const Extended rest = ((a.hi - p.hi) - p.lo) + a.lo;
  return FastTwoSum(q1, rest / b);
}

inline DoubleExtended Divide(const DoubleExtended& a, const DoubleExtended& b) {
  const Extended q1 = a.hi / b.hi;
  const DoubleExtended rest = Subtract(a, Multiply(b, {q1, 0}));
  const Extended q2 = rest.hi / b.hi;
  const DoubleExtended rest2 = Subtract(rest, Multiply(b, {q2, 0}));
  const DoubleExtended q = FastTwoSum(q1, q2);
  return Add(q, {rest2.hi / b.hi, 0});
}

// The sum of c[k] z^k by Horner's rule. The terms from c[wide] on must be below
// 2^-64 of the sum: they are summed in extended precision alone.
template <std::size_t N>
DoubleExtended Polynomial(const std::array<DoubleExtended, N>& c, std::size_t wide,
                          const DoubleExtended& z) {
  Extended tail = 0;
  for (std::size_t k = N; k-- > wide;) tail = tail * z.hi + c[k].hi;
  DoubleExtended sum{tail, 0};
  for (std::size_t k = wide; k-- > 0;) sum = Add(Multiply(sum, z), c[k]);
  return sum;
}

// The square root of a > 0: the correctly rounded root of the high part (the
// x87 square root is an exact IEEE operation), corrected by one Newton step
// with an exact residual.
inline DoubleExtended SquareRoot(const DoubleExtended& a) {
  const Extended s = std::sqrt(a.hi);
  const DoubleExtended square = TwoProduct(s, s);
  const Extended rest = ((a.hi - square.hi) - square.lo) + a.lo;
  return FastTwoSum(s, rest / (2 * s));
}

}  // namespace double_extended

}  // namespace kesmo
