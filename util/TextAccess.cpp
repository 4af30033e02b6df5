// Classifying characters, blanking texts and reading parts of texts by code unit.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include <kesmo/util/MyFunc.h>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Start index clamped to the text: negative counts as 0, beyond the end as the end.
std::size_t ClampStart(std::u16string_view s, int32_t i) {
  if (i <= 0) return 0;
  return std::min(static_cast<std::size_t>(i), s.size());
}

}  // namespace

bool IsHankaku(std::u16string_view ch) {
  if (ch.empty()) return false;
  const char16_t c = ch[0];
  return (c >= 0x0020 && c <= 0x007E) || (c >= 0xFF61 && c <= 0xFF9F);
}

int32_t SurrogateKind(std::u16string_view ch) {
  if (ch.empty()) return 0;
  if (IsHighSurrogate(ch[0])) return 1;
  if (IsLowSurrogate(ch[0])) return 2;
  return 0;
}

std::u16string StripSpaces(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (const char16_t c : s) {
    if (c != u' ' && c != u'\u3000' && c >= 0x0020) out += c;
  }
  return out;
}

int32_t StrLength(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

std::u16string CharAt(std::u16string_view s, int32_t i) {
  // An index outside the text gives an empty text rather than a read past it.
  if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return {};
  return std::u16string(1, s[static_cast<std::size_t>(i)]);
}

int32_t PosZero(std::u16string_view sub, std::u16string_view s) {
  if (sub.empty()) return -1;
  const std::size_t p = s.find(sub);
  return p == std::u16string_view::npos ? -1 : static_cast<int32_t>(p);
}

std::u16string SubstrFrom(std::u16string_view s, int32_t i) {
  return std::u16string(s.substr(ClampStart(s, i)));
}

std::u16string Substr(std::u16string_view s, int32_t i, int32_t count) {
  if (count <= 0) return {};
  return std::u16string(s.substr(ClampStart(s, i), static_cast<std::size_t>(count)));
}

void StrToWBuf(char16_t* buf, std::size_t capacity, std::u16string_view s) {
  if (buf == nullptr || capacity == 0) return;
  std::size_t n = std::min(s.size(), capacity - 1);
  // A cut never leaves the first half of a surrogate pair at the end.
  if (n < s.size() && n > 0 && IsHighSurrogate(s[n - 1]) && IsLowSurrogate(s[n])) --n;
  std::copy_n(s.data(), n, buf);
  buf[n] = 0;
}
