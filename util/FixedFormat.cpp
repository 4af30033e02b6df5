// Doubles written with a fixed number of decimals, with or without digit
// grouping, and trailing zeros taken off a decimal fraction.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <kesmo/util/MyFunc.h>
#include "util/DecimalDigits.h"

namespace decimal_digits = kesmo::decimal_digits;

namespace {

constexpr int kMaxDecimals = 18;
// Above this many digits before the separator the value is written in scientific notation.
constexpr int kMaxIntegerDigits = 18;
constexpr char16_t kDecimalSeparator = u'.';
constexpr char16_t kGroupSeparator = u',';

std::u16string Format(int32_t n, double x, bool grouped) {
  if (!std::isfinite(x)) return decimal_digits::NonFiniteText(x);
  const int decimals = std::clamp<int32_t>(n, 0, kMaxDecimals);
  decimal_digits::Digits v = decimal_digits::Expand(x);
  std::u16string out;
  if (v.exponent > kMaxIntegerDigits) {
    decimal_digits::AppendScientific(out, v);
    return out;
  }
  decimal_digits::RoundToDigits(v, v.exponent + decimals);

  const int integerDigits = v.count == 0 ? 0 : std::max(v.exponent, 0);
  out.reserve(48);
  // A value that rounds to zero is written without a sign.
  if (v.negative && v.count > 0) out += u'-';
  if (integerDigits == 0) out += u'0';
  for (int i = 0; i < integerDigits; ++i) {
    if (grouped && i > 0 && (integerDigits - i) % 3 == 0) out += kGroupSeparator;
    out += i < v.count ? static_cast<char16_t>(v.d[i]) : u'0';
  }
  if (decimals > 0) {
    out += kDecimalSeparator;
    for (int k = 0; k < decimals; ++k) {
      const int i = v.exponent + k;  // index of the (k+1)-th decimal among the digits
      out += (v.count > 0 && i >= 0 && i < v.count) ? static_cast<char16_t>(v.d[i]) : u'0';
    }
  }
  return out;
}

}  // namespace

std::u16string FormatFixed(int32_t n, double x) { return Format(n, x, false); }

std::u16string FormatThousands(int32_t n, double x) { return Format(n, x, true); }

std::u16string TrimTrailingZeros(std::u16string_view s) {
  std::u16string_view exponentPart;
  const std::size_t e = s.find(u'E');
  if (e != std::u16string_view::npos) {
    exponentPart = s.substr(e);
    s = s.substr(0, e);
  }
  const std::size_t point = s.find(u'.');
  if (point != std::u16string_view::npos) {
    std::size_t end = s.size();
    while (end > point + 1 && s[end - 1] == u'0') --end;
    if (end == point + 1) end = point;
    s = s.substr(0, end);
  }
  std::u16string out(s);
  out += exponentPart;
  return out;
}
