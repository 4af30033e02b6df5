#pragma once
// Reading integers and doubles from text, for UTF-16 text and for the bytes of
// ASCII-compatible encodings alike. StrToIntSafe and StrToFloatSafe are these
// routines on UTF-16; the exchange-file reader uses them on the file's bytes,
// where every byte outside ASCII is as malformed as any character outside ASCII.
// Nothing is allocated for numbers of ordinary length.
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kesmo {

namespace number_parse {

template <class Ch>
bool IsDigit(Ch c) {
  return c >= Ch('0') && c <= Ch('9');
}

template <class Ch>
int HexDigitValue(Ch c) {
  if (c >= Ch('0') && c <= Ch('9')) return static_cast<int>(c - Ch('0'));
  if (c >= Ch('a') && c <= Ch('f')) return static_cast<int>(c - Ch('a')) + 10;
  if (c >= Ch('A') && c <= Ch('F')) return static_cast<int>(c - Ch('A')) + 10;
  return -1;
}

template <class Ch>
std::size_t SkipLeadingSpaces(std::basic_string_view<Ch> s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == Ch(' ')) ++i;
  return i;
}

// Hexadecimal digits from i to the end, as a 32-bit pattern; false when there
// are none, when a character is not a hexadecimal digit or the value needs more
// than 32 bits.
template <class Ch>
bool ParseHex(std::basic_string_view<Ch> s, std::size_t i, uint32_t& out) {
  if (i >= s.size()) return false;
  uint64_t acc = 0;
  for (; i < s.size(); ++i) {
    const int d = HexDigitValue(s[i]);
    if (d < 0) return false;
    acc = acc * 16 + static_cast<uint64_t>(d);
    if (acc > 0xFFFFFFFFu) return false;
  }
  out = static_cast<uint32_t>(acc);
  return true;
}

// Decimal digits from i to the end as a magnitude up to 2^31; false when there
// are none, a character is not a digit or the magnitude is larger.
template <class Ch>
bool ParseDecimalMagnitude(std::basic_string_view<Ch> s, std::size_t i, uint64_t& out) {
  if (i >= s.size()) return false;
  uint64_t acc = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    acc = acc * 10 + static_cast<uint64_t>(s[i] - Ch('0'));
    if (acc > 2147483648u) return false;
  }
  out = acc;
  return true;
}

// The text as a whole: leading spaces, an optional sign, then decimal digits or
// a hexadecimal number introduced by "$", "x", "X", "0x" or "0X"; anything else,
// or a decimal value outside the 32-bit range, gives 0.
template <class Ch>
int32_t ParseInt(std::basic_string_view<Ch> s) {
  // The common shape first: an optional minus and 1 to 9 decimal digits,
  // which cannot leave the 32-bit range.
  {
    const std::size_t sign = !s.empty() && s[0] == Ch('-') ? 1 : 0;
    if (s.size() - sign - 1 < 9) {
      uint32_t magnitude = 0;
      bool digits = true;
      for (std::size_t i = sign; i < s.size(); ++i) {
        const auto d = static_cast<uint32_t>(s[i]) - static_cast<uint32_t>('0');
        digits &= d < 10;
        magnitude = magnitude * 10 + d;
      }
      if (digits) {
        return sign != 0 ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
      }
    }
  }
  std::size_t i = SkipLeadingSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == Ch('+') || s[i] == Ch('-'))) {
    negative = s[i] == Ch('-');
    ++i;
  }
  if (i >= s.size()) return 0;

  std::size_t hexStart = 0;
  if (s[i] == Ch('$') || s[i] == Ch('x') || s[i] == Ch('X')) {
    hexStart = i + 1;
  } else if (s[i] == Ch('0') && i + 1 < s.size() && (s[i + 1] == Ch('x') || s[i + 1] == Ch('X'))) {
    hexStart = i + 2;
  }
  if (hexStart != 0) {
    uint32_t pattern = 0;
    if (!ParseHex(s, hexStart, pattern)) return 0;
    // The pattern is negated in 32 bits, so -$80000000 stays -2147483648.
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }

  uint64_t magnitude = 0;
  if (!ParseDecimalMagnitude(s, i, magnitude)) return 0;
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
  if (magnitude > 2147483647u) return 0;
  return static_cast<int32_t>(magnitude);
}

// Checks the float grammar on s (sign and leading spaces already taken off):
// digits, an optional "." with digits, at least one digit in all, and an
// optional exponent with at least one digit.
template <class Ch>
bool IsUnsignedDecimalNumber(std::basic_string_view<Ch> s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  std::size_t mantissaDigits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < n && s[i] == Ch('.')) {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (s[i] == Ch('e') || s[i] == Ch('E'))) {
    ++i;
    if (i < n && (s[i] == Ch('+') || s[i] == Ch('-'))) ++i;
    if (i >= n || !IsDigit(s[i])) return false;
    while (i < n && IsDigit(s[i])) ++i;
  }
  return i == n;
}

// Out of range (beyond a double, or a nonzero value below the smallest
// subnormal) is refused like any malformed text.
inline bool ParseValidatedNumber(const char* first, const char* last, double& value) {
  const auto res = std::from_chars(first, last, value, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == last;
}

// The general reading of a double: leading spaces, an optional sign, then the
// grammar above, correctly rounded; malformed or out-of-range text gives 0.
// Kept out of ParseFloat, whose common ways then need fewer registers.
template <class Ch>
[[gnu::noinline]] double ParseFloatGeneral(std::basic_string_view<Ch> s) {
  std::size_t i = SkipLeadingSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == Ch('+') || s[i] == Ch('-'))) {
    negative = s[i] == Ch('-');
    ++i;
  }
  const std::basic_string_view<Ch> body = s.substr(i);
  if (!IsUnsignedDecimalNumber(body)) return 0;

  // The body is plain ASCII now; numbers of ordinary length need no heap.
  double value = 0;
  bool ok = false;
  constexpr std::size_t kLocal = 64;
  if (body.size() <= kLocal) {
    char buf[kLocal];
    for (std::size_t k = 0; k < body.size(); ++k) buf[k] = static_cast<char>(body[k]);
    ok = ParseValidatedNumber(buf, buf + body.size(), value);
  } else {
    const std::string text(body.begin(), body.end());
    ok = ParseValidatedNumber(text.data(), text.data() + text.size(), value);
  }
  if (!ok) return 0;
  return negative ? -value : value;
}

namespace detail {

// The value, zero or more, with the sign bit set when negative: the same as
// negating it, without a branch on a sign that varies from number to number.
inline double WithSign(double value, bool negative) {
  return std::bit_cast<double>(std::bit_cast<uint64_t>(value) |
                               (static_cast<uint64_t>(negative) << 63));
}

// Eight bytes of text from p, the first in the lowest byte.
inline uint64_t LoadEight(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The bytes of two words that are not ASCII digits: byte j of first in bit j,
// byte j of second in bit 8 + j. The portable form, which targets without
// SSE2 use and the tests compare with the vector form.
inline unsigned NonDigitMarksPortable(uint64_t first, uint64_t second) {
  unsigned marks = 0;
  for (int j = 0; j < 16; ++j) {
    const auto byte = static_cast<unsigned char>((j < 8 ? first : second) >> (8 * (j % 8)));
    marks |= static_cast<unsigned>(byte < '0' || byte > '9') << j;
  }
  return marks;
}

// The same marks, with SSE2 where the target has it.
inline unsigned NonDigitMarks(uint64_t first, uint64_t second) {
#if defined(__SSE2__)
  const __m128i v = _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first));
  // Signed, so that bytes from 0x80 are below '0'.
  const __m128i outside =
      _mm_or_si128(_mm_cmpgt_epi8(_mm_set1_epi8('0'), v), _mm_cmpgt_epi8(v, _mm_set1_epi8('9')));
  return static_cast<unsigned>(_mm_movemask_epi8(outside));
#else
  return NonDigitMarksPortable(first, second);
#endif
}

// The number that the digit values in the eight bytes make, the first byte
// the most significant digit.
inline uint64_t EightDigits(uint64_t values) {
  values = (values * 10 + (values >> 8)) & 0x00FF00FF00FF00FFu;
  values = (values * 100 + (values >> 16)) & 0x0000FFFF0000FFFFu;
  return (values * 10000 + (values >> 32)) & 0xFFFFFFFFu;
}

// 10^k for k digits after the point, exact, then the same negated: dividing
// by -10^k gives the quotient by 10^k negated, bit for bit (zero included), so
// the sign costs no step of its own.
inline constexpr std::array<double, 18> kPointScale = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                                       1e6,  1e7,  1e8,  -1e0, -1e1, -1e2,
                                                       -1e3, -1e4, -1e5, -1e6, -1e7, -1e8};

// The value of whole.fraction from the digit values of both parts, eight each,
// the first byte the most significant digit, and the count of digits after
// the point (0 to 8), with at most 15 digits in all, negated when negative:
// whole * 10^after + fraction is an integer below 2^53, which a double holds
// exactly, and one division by an exact power of ten rounds it correctly. The
// portable form, which targets without SSE2 use and the tests compare with the
// vector form.
inline double PointedValuePortable(uint64_t wholeDigits, uint64_t fractionDigits, std::size_t after,
                                   bool negative) {
  const uint64_t mantissa = EightDigits(wholeDigits) * static_cast<uint64_t>(kPointScale[after]) +
                            EightDigits(fractionDigits);
  return static_cast<double>(static_cast<int64_t>(mantissa)) /
         kPointScale[after + (negative ? 9 : 0)];
}

// Both parts converted side by side: pairs of digits into 16-bit lanes, then
// fours into 32 bits, then eights into the low half of each 64-bit lane; both
// are below 2^31 and converted as 32-bit integers, and whole * 10^after +
// fraction is exact in doubles as in integers.
inline double PointedValue(uint64_t wholeDigits, uint64_t fractionDigits, std::size_t after,
                           bool negative) {
#if defined(__SSE2__)
  __m128i v =
      _mm_set_epi64x(static_cast<long long>(fractionDigits), static_cast<long long>(wholeDigits));
  v = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                    _mm_srli_epi16(v, 8));
  v = _mm_madd_epi16(v, _mm_set1_epi32(0x00010064));
  v = _mm_add_epi64(_mm_mul_epu32(v, _mm_set1_epi32(10000)), _mm_srli_epi64(v, 32));
  const __m128d parts = _mm_cvtepi32_pd(_mm_shuffle_epi32(v, 0x08));
  const double mantissa =
      _mm_cvtsd_f64(parts) * kPointScale[after] + _mm_cvtsd_f64(_mm_unpackhi_pd(parts, parts));
  return mantissa / kPointScale[after + 9 * static_cast<std::size_t>(negative)];
#else
  return PointedValuePortable(wholeDigits, fractionDigits, after, negative);
#endif
}

// The value of the text whose first eight bytes are first and whose digits
// after the point fill the top `after` bytes (1 to 8) of last, with `whole`
// digits (1 to 8) before the point: both parts' digit values, placed as
// PointedValue takes them.
inline double PointedWords(uint64_t first, uint64_t last, std::size_t whole, std::size_t after,
                           bool negative) {
  constexpr uint64_t kZeros = 0x3030303030303030u;
  const uint64_t fractionBytes = ~uint64_t{0} << (8 * (8 - after));
  // The digits are the lowest bytes, so nothing borrows from them; shifted to
  // the top, with zeros as leading digits.
  const uint64_t wholeDigits = (first - kZeros) << (8 * (8 - whole));
  // Masked before subtracting, so a byte below '0' borrows from no digit.
  const uint64_t fractionDigits = (last & fractionBytes) - (kZeros & fractionBytes);
  return PointedValue(wholeDigits, fractionDigits, after, negative);
}

// Takes a minus sign off the start of the n bytes at s (at least one):
// whether there was one.
inline bool TakeMinus(const char*& s, std::size_t& n) {
  const bool negative = *s == '-';
  s += static_cast<std::size_t>(negative);
  n -= static_cast<std::size_t>(negative);
  return negative;
}

// Reads an optional minus sign and "digits.digits" that fills the n bytes at s
// exactly (8 to 16 bytes after the sign: 1 to 8 digits before the point and 1
// to 8 after) eight bytes at a time, both loads within the text, into value;
// false for any other shape, which the caller reads byte by byte. The digits
// make an integer below 10^15, which a double holds exactly, divided by an
// exact power of ten: one correctly rounded division. Registers only, so that
// the caller needs no frame for it.
inline bool ReadPointedDecimal(const char* s, std::size_t n, double& value) {
  if (n - 8 > 9) return false;
  const bool negative = TakeMinus(s, n);
  if (n - 8 > 8) return false;
  const uint64_t first = LoadEight(s), last = LoadEight(s + n - 8);
  // Byte j of first marked in bit j, byte j of last in bit 8 + j. Eight
  // digits before the point leave no mark in the first word: the point is
  // then the ninth byte.
  const unsigned marks = NonDigitMarks(first, last);
  const auto whole = static_cast<std::size_t>(std::countr_zero(marks | 0x100u));
  const std::size_t after = n - whole - 1;
  // The point is then inside the text, with digits on both sides of it, and
  // the top `after` bytes of last are the digits after it.
  if (whole == 0 || after - 1 > 7 || s[whole] != '.' || (marks >> (16 - after)) != 0) return false;
  value = PointedWords(first, last, whole, after, negative);
  return true;
}

// The n bytes at s (1 to 8) in the low bytes of a word, zeros above them, read
// without a byte past them: two loads that overlap where n is below 8.
inline uint64_t LoadUpToEight(const char* s, std::size_t n) {
  if (n >= 4) {
    uint32_t low, high;
    std::memcpy(&low, s, sizeof low);
    std::memcpy(&high, s + n - 4, sizeof high);
    return low | (uint64_t{high} << (8 * (n - 4)));
  }
  const auto byte = [&](std::size_t i) {
    return uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
  };
  return byte(0) | byte(n / 2) | byte(n - 1);
}

// Reads an optional minus sign and then, filling the n bytes at s exactly, 1
// to 7 digits, or digits, a point and digits (7 bytes at most), into value;
// false for any other text. The digits make an integer below 10^7, exact as a
// double, divided by an exact power of ten: one correctly rounded division.
inline bool ReadShortDecimal(const char* s, std::size_t n, double& value) {
  constexpr uint64_t kZeros = 0x3030303030303030u;
  if (n - 1 > 7) return false;
  const bool negative = TakeMinus(s, n);
  if (n - 1 > 6) return false;
  const uint64_t text = LoadUpToEight(s, n);
  const unsigned marks = NonDigitMarks(text, 0) & ((1u << n) - 1);
  if (marks == 0) {
    value = PointedValue((text - kZeros) << (8 * (8 - n)), 0, 0, negative);
    return true;
  }
  const auto whole = static_cast<std::size_t>(std::countr_zero(marks));
  const std::size_t after = n - whole - 1;
  // One point, with digits on both sides of it.
  if (whole == 0 || after == 0 || s[whole] != '.' || (marks >> (whole + 1)) != 0) return false;
  // The text shifted up to end at the top byte, as the long reader's last word.
  value = PointedWords(text, text << (8 * (8 - n)), whole, after, negative);
  return true;
}

}  // namespace detail

// The same value as ParseFloatGeneral, bit for bit, read digit by digit. A
// plain decimal (an optional sign, at most 19 digits with an optional point)
// whose digits make an integer that a double holds exactly and whose fraction
// has at most 22 digits is that integer divided by an exact power of ten: one
// correctly rounded division, which is the correctly rounded value.
// Everything else takes the general way.
template <class Ch>
[[gnu::noinline]] double ParseFloatDigitwise(std::basic_string_view<Ch> s) {
  static constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const Ch* p = s.data();
  const Ch* const end = p + s.size();
  const bool negative = p != end && *p == Ch('-');
  if (p != end && (*p == Ch('-') || *p == Ch('+'))) ++p;
  // Digits, then a point and digits; 20 digits or more may wrap the integer,
  // which is then not used.
  uint64_t mantissa = 0;
  const Ch* const first = p;
  while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - Ch('0'));
  const std::ptrdiff_t whole = p - first;
  std::ptrdiff_t fraction = 0;
  if (p != end && *p == Ch('.')) {
    const Ch* const point = ++p;
    while (p != end && IsDigit(*p))
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - Ch('0'));
    fraction = p - point;
  }
  const std::ptrdiff_t digits = whole + fraction;
  if (p != end || digits == 0 || digits > 19 || mantissa > (uint64_t{1} << 53) || fraction > 22) {
    return ParseFloatGeneral(s);
  }
  return detail::WithSign(
      static_cast<double>(mantissa) / kPow10[static_cast<std::size_t>(fraction)], negative);
}

// The same value as ParseFloatGeneral, bit for bit. On bytes, the common shape
// of coordinates is read first, without a test per byte, then a single digit,
// then other short decimals the same way; the rest digit by digit.
template <class Ch>
double ParseFloat(std::basic_string_view<Ch> s) {
  if constexpr (std::is_same_v<Ch, char> && std::endian::native == std::endian::little) {
    double value;
    if (detail::ReadPointedDecimal(s.data(), s.size(), value)) return value;
  }
  // A single digit, as flags and codes often are, then other short decimals.
  if (s.size() == 1 && IsDigit(s[0])) return static_cast<double>(s[0] - Ch('0'));
  if constexpr (std::is_same_v<Ch, char> && std::endian::native == std::endian::little) {
    double value;
    if (detail::ReadShortDecimal(s.data(), s.size(), value)) return value;
  }
  return ParseFloatDigitwise(s);
}

}  // namespace number_parse

}  // namespace kesmo
