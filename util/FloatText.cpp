// Doubles written as text with at most 15 significant digits.
#include <cmath>
#include <string>

#include <kesmo/util/MyFunc.h>
#include "util/DecimalDigits.h"

namespace decimal_digits = kesmo::decimal_digits;

namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation for 0.d x 10^e with kMinFixedExponent <= e <= kMaxFixedExponent.
constexpr int kMinFixedExponent = -3;
constexpr int kMaxFixedExponent = 15;

void AppendFixed(std::u16string& out, const decimal_digits::Digits& v) {
  if (v.negative) out += u'-';
  const int e = v.exponent;
  // No digits stand before the point: -e zeros come first, so 0.12 x 10^-3 becomes 0.00012.
  if (e <= 0) {
    out += u"0.";
    out.append(static_cast<std::size_t>(-e), u'0');
    for (int i = 0; i < v.count; ++i) out += static_cast<char16_t>(v.d[i]);
    return;
  }
  // Places before the point that have no stored digit are filled with zeros: digits 12 with e = 4
  // give 1200.
  for (int i = 0; i < e; ++i) out += i < v.count ? static_cast<char16_t>(v.d[i]) : u'0';
  // The point appears only when digits remain after it, so 1200 ends without one.
  if (v.count > e) {
    out += u'.';
    for (int i = e; i < v.count; ++i) out += static_cast<char16_t>(v.d[i]);
  }
}

}  // namespace

std::u16string FloatStr(double x) {
  if (!std::isfinite(x)) return decimal_digits::NonFiniteText(x);
  decimal_digits::Digits v = decimal_digits::Expand(x);
  // Rounded before the exponent is tested below, since a carry can raise it and change the
  // notation.
  decimal_digits::RoundToDigits(v, kSignificantDigits);
  // Returning before AppendFixed writes a sign keeps a minus off zero.
  if (v.count == 0) return u"0";
  std::u16string out;
  out.reserve(32);
  if (v.exponent >= kMinFixedExponent && v.exponent <= kMaxFixedExponent) {
    AppendFixed(out, v);
  } else {
    decimal_digits::AppendScientific(out, v);
  }
  return out;
}
