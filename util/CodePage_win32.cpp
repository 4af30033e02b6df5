// The system's ANSI code page on Windows, through MultiByteToWideChar and
// WideCharToMultiByte. A character that the code page cannot hold is written as
// one "?", never mapped to a look-alike ("best fit" could turn a full-width
// quote into a real one and change how a line is read back).
#include <windows.h>

#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace kesmo {

namespace {

// The conversion functions take int lengths; longer input goes character by character.
constexpr std::size_t kMaxChunk = 0x3FFFFFFF;

bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }

const wchar_t* Wide(std::u16string_view s) { return reinterpret_cast<const wchar_t*>(s.data()); }

// Converts bytes in one call; false when some bytes form no character.
bool DecodeExact(std::string_view bytes, std::u16string& out) {
  if (bytes.size() > kMaxChunk) return false;
  const int inLen = static_cast<int>(bytes.size());
  const int need =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), inLen, nullptr, 0);
  if (need <= 0) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(need));
  const int got = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), inLen,
                                      reinterpret_cast<wchar_t*>(out.data() + at), need);
  if (got != need) {
    out.resize(at);
    return false;
  }
  return true;
}

// Converts text in one call; false when a character had no form in the code page.
bool EncodeExact(std::u16string_view text, std::string& out) {
  if (text.size() > kMaxChunk) return false;
  const int inLen = static_cast<int>(text.size());
  const int need = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide(text), inLen, nullptr, 0,
                                       "?", nullptr);
  if (need <= 0) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(need));
  BOOL usedDefault = FALSE;
  const int got = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide(text), inLen,
                                      out.data() + at, need, "?", &usedDefault);
  if (got != need || usedDefault) {
    out.resize(at);
    return false;
  }
  return true;
}

std::size_t CharLength(std::u16string_view text, std::size_t i) {
  const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                    text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
  return pair ? 2 : 1;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  if (AnsiIsUtf8()) return Utf8ToUtf16(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  if (bytes.empty() || DecodeExact(bytes, out)) return out;
  // Some bytes form no character: decode one character (one byte, or a lead
  // byte with its trail byte) at a time; each that fails becomes U+FFFD and
  // decoding goes on at the next byte.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t len = (IsDBCSLeadByteEx(CP_ACP, p[i]) && i + 1 < bytes.size()) ? 2 : 1;
    if (p[i] < 0x80) {
      out.push_back(static_cast<char16_t>(p[i]));
    } else if (!DecodeExact(bytes.substr(i, len), out)) {
      out.push_back(u'\uFFFD');
      i += 1;
      continue;
    }
    i += len;
  }
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  if (AnsiIsUtf8()) return Utf16ToUtf8(text);
  std::string out;
  out.reserve(text.size());
  if (text.empty() || EncodeExact(text, out)) return out;
  // Some character has no form in the code page: convert one character (a
  // surrogate pair counts as one) at a time so that each becomes exactly one "?".
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t len = CharLength(text, i);
    if (text[i] < 0x80) {
      out.push_back(static_cast<char>(text[i]));
    } else if (!EncodeExact(text.substr(i, len), out)) {
      out.push_back('?');
    }
    i += len;
  }
  return out;
}

}  // namespace kesmo
