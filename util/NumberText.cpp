// Integers and doubles read from text and integers written as text.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "util/MyFunc.h"

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::size_t SkipLeadingSpaces(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

// Hexadecimal digits from i to the end, as a 32-bit pattern; false when there
// are none, when a character is not a hexadecimal digit or the value needs more
// than 32 bits.
bool ParseHex(std::u16string_view s, std::size_t i, uint32_t& out) {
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
bool ParseDecimalMagnitude(std::u16string_view s, std::size_t i, uint64_t& out) {
  if (i >= s.size()) return false;
  uint64_t acc = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    acc = acc * 10 + static_cast<uint64_t>(s[i] - u'0');
    if (acc > 2147483648u) return false;
  }
  out = acc;
  return true;
}

// Checks the float grammar on s (sign and leading spaces already taken off):
// digits, an optional "." with digits, at least one digit in all, and an
// optional exponent with at least one digit.
bool IsUnsignedDecimalNumber(std::u16string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  std::size_t mantissaDigits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < n && s[i] == u'.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    if (i >= n || !IsDigit(s[i])) return false;
    while (i < n && IsDigit(s[i])) ++i;
  }
  return i == n;
}

// Out of range (beyond a double, or a nonzero value below the smallest
// subnormal) is refused like any malformed text.
bool ParseValidatedNumber(const char* first, const char* last, double& value) {
  const auto res = std::from_chars(first, last, value, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == last;
}

}  // namespace

std::u16string BoolToNumStr(bool flag) { return flag ? u"1" : u"0"; }

std::u16string IntStr(int32_t n) {
  char buf[12];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::u16string(buf, res.ptr);
}

int32_t StrToIntSafe(std::u16string_view s) {
  std::size_t i = SkipLeadingSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i >= s.size()) return 0;

  std::size_t hexStart = 0;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hexStart = i + 1;
  } else if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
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

double StrToFloatSafe(std::u16string_view s) {
  std::size_t i = SkipLeadingSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  const std::u16string_view body = s.substr(i);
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
