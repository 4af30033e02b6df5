#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Cuts one line of the exchange file into tokens on its bytes, in UTF-8 or the
// ANSI code page, without decoding the line. The bytes that separate and quote
// (blank, tab, double quote, equals sign, CR, LF and the other control bytes)
// are below 0x40, and in both encodings such a byte is always that character:
// it is never part of a multi-byte character (UTF-8 continuation bytes and the
// trail bytes of double-byte code pages are 0x40 or above), and decoding stops
// and restarts at it. So the tokens are the same as on the decoded line, and a
// token decoded on its own is the same text. Numbers are read on the bytes;
// only text values are decoded.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ReaderTokens.h"
#include "exchange/ReaderWindowMarks.h"
#include "util/NumberParse.h"

namespace kesmo {

class ByteLineTokens {
 public:
  static constexpr int kMaxTokens = TempLineTokens::kMaxTokens;

  // Whether a line's plain part (spaces, and kept bytes from '#' up, to the
  // first other byte) is cut 64 bytes at a time with SSE2, or byte by byte as
  // on targets without it; both give the same tokens.
  enum class Path { Vector, Scalar };
  static constexpr bool kHasVector =
#if defined(__SSE2__)
      true;
#else
      false;
#endif

  // utf8: the bytes are UTF-8; otherwise they are in the ANSI code page.
  explicit ByteLineTokens(bool utf8, Path path = Path::Vector)
      : utf8_(utf8), vector_(kHasVector && path == Path::Vector) {}

  // Splits the line at the start of text, which ends before the first CR or LF
  // or with text, by the rules of TempLineTokens::Split; returns its length.
  std::size_t Split(std::string_view text) {
#if defined(__SSE2__)
    if (vector_ && text.size() >= 64) {
      const std::size_t length = SplitInWindow(text.data());
      if (length != kNotInWindow) return length;
    }
#endif
    return SplitAny(text);
  }

  int Count() const { return count_; }
  // Token k's bytes, or none when the line has no token k.
  std::string_view Bytes(int k) const {
    if (k < 0 || k >= count_) return {};
    const auto i = static_cast<std::size_t>(k);
    return std::string_view(base_ + begin_[i], end_[i] - begin_[i]);
  }
  // Token 0, the keyword: as it is in the line (entity keywords are ASCII, and a
  // byte outside ASCII never equals one), and as text.
  std::string_view Keyword() const { return Bytes(0); }
  // Whether token 0 holds an equals sign. Only a token that runs to the line's
  // end (after a quote or an equals sign) can, so most lines need no search.
  bool KeywordHasEquals() const {
    return restIsFirst_ && Keyword().find('=') != std::string_view::npos;
  }
  std::u16string_view Key() const {
    if (!keyDecoded_) {
      key_.clear();
      if (count_ > 0) Decode(0, key_);
      keyDecoded_ = true;
    }
    return key_;
  }
  // Token k as text; valid until the next call.
  std::u16string_view Text(int k) const;
  // Token k as text, written over out (a record's own string, which is then
  // the only copy).
  void TextInto(int k, std::u16string& out) const;
  double Num(int k) const { return number_parse::ParseFloat(Bytes(k)); }
  int32_t Int(int k) const { return number_parse::ParseInt(Bytes(k)); }

 private:
  // What SplitInWindow gives for a line that it leaves to SplitAny.
  static constexpr std::size_t kNotInWindow = ~std::size_t{0};
#if defined(__SSE2__)
  // A line that ends at a CR or LF within the 64 bytes from p, with only
  // spaces and kept bytes from '#' up before it, the most common kind: its
  // tokens from one window's marks, and its length; kNotInWindow for any other
  // line.
  std::size_t SplitInWindow(const char* p) {
    const window_marks::WindowMarks m = window_marks::MarkWindow(p);
    const int length = std::countr_zero(m.stops);
    if (length == 64 || (p[length] != '\n' && p[length] != '\r')) return kNotInWindow;
    // As in CutPlain, for a window that holds the whole line: a token starts at
    // each kept byte after a blank or the line's start, and ends at each blank
    // after a kept byte or at the line's end; a blank that ends a token begins
    // the next, empty until a kept byte comes.
    const uint64_t plain = (uint64_t{1} << length) - 1;
    const uint64_t kept = ~m.blanks & plain;
    uint64_t starts = kept & ~(kept << 1), ends = m.blanks & plain & (kept << 1);
    std::size_t opened = 0, k = 0;
    for (; starts != 0; starts &= starts - 1)
      begin_[opened++] = static_cast<uint32_t>(std::countr_zero(starts));
    for (; ends != 0; ends &= ends - 1) end_[k++] = static_cast<uint32_t>(std::countr_zero(ends));
    if (opened > k) {
      end_[k] = static_cast<uint32_t>(length);
    } else {
      begin_[k] = end_[k] = 0;
    }
    count_ = k == 0 && opened == 0 ? 0 : static_cast<int>(k) + 1;
    base_ = p;
    cuts_.clear();
    restIsFirst_ = false;
    keyDecoded_ = false;
    return static_cast<std::size_t>(length);
  }
#endif
  // Any line, by the cut of its plain part and then byte by byte.
  [[gnu::noinline]] std::size_t SplitAny(std::string_view text);
  std::size_t SplitCopying(std::string_view text);
  void Decode(int k, std::u16string& out) const;

  bool utf8_;
  bool vector_;
  const char* base_ = nullptr;  // the line, or chars_ for a line that was copied
  std::string chars_;
  std::array<uint32_t, kMaxTokens> begin_{};
  std::array<uint32_t, kMaxTokens> end_{};
  // Places in chars_ where a dropped byte sat inside a token: a multi-byte
  // character never spans them, so decoding restarts there.
  std::vector<uint32_t> cuts_;
  int count_ = 0;
  bool restIsFirst_ = false;  // token 0 runs to the line's end
  mutable std::u16string key_;
  mutable bool keyDecoded_ = false;
  mutable std::u16string text_;
};

}  // namespace kesmo
