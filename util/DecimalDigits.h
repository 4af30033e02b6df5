#pragma once
// Internal to the util library: not for use outside util/.
// The decimal expansion of a finite double to 18 significant digits, and the
// rounding of that digit string half away from zero. FloatStr and the
// fixed-decimal formats build their texts from it.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kesmo {

namespace decimal_digits {

inline constexpr int kMaxDigits = 18;

// The value is 0.d1d2...dcount x 10^exponent; count 0 means zero.
struct Digits {
  char d[kMaxDigits];  // ASCII digits, the first nonzero unless count is 0
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

inline void DropTrailingZeros(Digits& v) {
  while (v.count > 0 && v.d[v.count - 1] == '0') --v.count;
  if (v.count == 0) v.exponent = 0;
}

// x must be finite. The 18 digits are correctly rounded from the exact binary
// value (what %.17e gives); trailing zeros are dropped.
inline Digits Expand(double x) {
  Digits v;
  v.negative = std::signbit(x);
  if (x == 0) return v;
  // "d.ddddddddddddddddde-ddd": at most 1 + 1 + 17 + 2 + 3 characters.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                 kMaxDigits - 1);
  const char* p = buf;
  v.d[0] = *p++;
  ++p;  // the point
  for (int i = 1; i < kMaxDigits; ++i) v.d[i] = *p++;
  ++p;  // 'e'
  const bool expNegative = (*p++ == '-');
  int e = 0;
  while (p < res.ptr) e = e * 10 + (*p++ - '0');
  v.exponent = (expNegative ? -e : e) + 1;
  v.count = kMaxDigits;
  DropTrailingZeros(v);
  return v;
}

// Keeps the first `keep` digits; a dropped digit of 5 or more right after them
// rounds the kept part away from zero (a carry out of the first digit becomes a
// new leading 1). keep <= 0 leaves only what the carry makes. Trailing zeros go.
inline void RoundToDigits(Digits& v, int keep) {
  if (keep >= v.count) return;
  if (keep < 0) {
    v.count = 0;
    v.exponent = 0;
    return;
  }
  const bool up = v.d[keep] >= '5';
  v.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && v.d[i] == '9') --i;
    if (i >= 0) {
      ++v.d[i];
      v.count = i + 1;
    } else {
      v.d[0] = '1';
      v.count = 1;
      ++v.exponent;
      return;
    }
  }
  DropTrailingZeros(v);
}

// Scientific notation: d1[.d2...]E[-]exp, exponent without leading zeros.
inline void AppendScientific(std::u16string& out, const Digits& v) {
  if (v.negative) out += u'-';
  out += static_cast<char16_t>(v.d[0]);
  if (v.count > 1) {
    out += u'.';
    for (int i = 1; i < v.count; ++i) out += static_cast<char16_t>(v.d[i]);
  }
  out += u'E';
  char buf[8];
  const auto res = std::to_chars(buf, buf + sizeof buf, v.exponent - 1);
  for (const char* p = buf; p < res.ptr; ++p) out += static_cast<char16_t>(*p);
}

// The texts written for values that are not finite.
inline std::u16string NonFiniteText(double x) {
  if (std::isnan(x)) return u"NAN";
  return x < 0 ? u"-INF" : u"INF";
}

}  // namespace decimal_digits

}  // namespace kesmo
