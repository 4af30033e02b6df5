// Integers and doubles read from text and integers written as text.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <kesmo/util/MyFunc.h>
#include "util/NumberParse.h"

int kesmo::HexDigitValue(char16_t c) { return number_parse::HexDigitValue(c); }

std::u16string BoolToNumStr(bool flag) { return flag ? u"1" : u"0"; }

std::u16string IntStr(int32_t n) {
  // The longest result, -2147483648, has 11 characters, so 12 always suffice and to_chars cannot
  // fail here.
  char buf[12];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  // to_chars writes no terminating NUL, so res.ptr marks the end; digits and minus are ASCII and
  // widen unchanged.
  return std::u16string(buf, res.ptr);
}

int32_t StrToIntSafe(std::u16string_view s) { return kesmo::number_parse::ParseInt(s); }

double StrToFloatSafe(std::u16string_view s) { return kesmo::number_parse::ParseFloat(s); }
