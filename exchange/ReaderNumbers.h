#pragma once
// Numbers of the exchange file's tokens. Plain decimals, which are nearly all of
// them, are read directly; everything else goes to StrToFloatSafe and
// StrToIntSafe. Both ways give the same value for every text.
#include <array>
#include <cstdint>
#include <string_view>

#include "util/MyFunc.h"

// A decimal of at most 19 digits with an optional sign and decimal point, whose
// digits fit a double exactly and whose fraction has at most 22 digits, is one
// exact integer divided by an exact power of ten: a single correctly rounded
// division, as the general reader's correctly rounded result.
inline double ReadNumber(std::u16string_view s) {
  static constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == u'-';
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) ++i;
  uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= u'0' && c <= u'9') {
      if (++digits > 19) return StrToFloatSafe(s);
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - u'0');
      if (point) ++fraction;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return StrToFloatSafe(s);
    }
  }
  if (digits == 0 || mantissa > (uint64_t{1} << 53) || fraction > 22) return StrToFloatSafe(s);
  const double value = static_cast<double>(mantissa) / kPow10[static_cast<std::size_t>(fraction)];
  return negative ? -value : value;
}

// A decimal integer of one to nine digits with an optional sign is read
// directly; anything else by StrToIntSafe.
inline int32_t ReadInteger(std::u16string_view s) {
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == u'-';
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) ++i;
  if (i == s.size() || s.size() - i > 9) return StrToIntSafe(s);
  int32_t value = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < u'0' || c > u'9') return StrToIntSafe(s);
    value = value * 10 + (c - u'0');
  }
  return negative ? -value : value;
}
