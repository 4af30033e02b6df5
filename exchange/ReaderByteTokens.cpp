// Tokeniser of the exchange file's lines on their bytes.
#include "exchange/ReaderByteTokens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "util/CodePage.h"

namespace kesmo {

namespace {

// What a byte does in a line.
enum ByteClass : uint8_t { kKept, kBlank, kQuote, kEquals, kLineEnd, kControl };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 0x20; ++c) classes[c] = kControl;
  classes['\r'] = classes['\n'] = kLineEnd;
  classes[' '] = classes['\t'] = kBlank;
  classes['"'] = kQuote;
  classes['='] = kEquals;
  return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// Where a run of kept bytes from i may end: the first byte at or after i, found
// eight at a time while eight more bytes are there, that is below '#' or is
// '='. Every byte before it is kept; it may still be one ('!'), or it is where
// the caller's byte loop takes over.
std::size_t SkipKeptWords(const char* p, std::size_t i, std::size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    while (n - i >= 8) {
      uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      // The lowest marked byte is exact: below '#' or zero after xor with '='
      // (bytes from 0x80 are never marked); marks above it may be spurious.
      const uint64_t equals = word ^ (kOnes * '=');
      const uint64_t marks =
          ((word - kOnes * '#') & ~word & kHighs) | ((equals - kOnes) & ~equals & kHighs);
      if (marks != 0) return i + static_cast<std::size_t>(std::countr_zero(marks) / 8);
      i += 8;
    }
  }
  return i;
}

#if defined(__SSE2__)
using window_marks::MarkWindow;
using window_marks::WindowMarks;

// Where the cut of a line's plain part got to: the byte from which the
// byte-by-byte cut goes on, the current token and whether it has begun.
struct PlainCut {
  std::size_t i = 0, k = 0;
  bool open = false;
};

// Cuts the plain part of the line at p (n bytes to the end of the text: spaces,
// and kept bytes from '#' up) into the tokens' begins and ends, 64 bytes at a
// time while 64 more bytes are there. Stops at the first other byte, in the
// last 63 bytes of the text, or before a window in which the tokens could
// reach maxTokens.
PlainCut CutPlain(const char* p, std::size_t n, uint32_t* begin, uint32_t* end,
                  std::size_t maxTokens) {
  PlainCut c;
  while (n - c.i >= 64) {
    const WindowMarks m = MarkWindow(p + c.i);
    const int length = m.stops == 0 ? 64 : std::countr_zero(m.stops);
    const uint64_t plain = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    const uint64_t kept = ~m.blanks & plain;
    // Whether the byte before each is kept, that is, a token is open there.
    const uint64_t after = (kept << 1) | (c.open ? 1 : 0);
    uint64_t starts = kept & ~after, ends = m.blanks & plain & after;
    // Each end closes token k, k + 1, ...; each start opens the next token
    // after the one open at the window's start, if any. A window holds at
    // most 32 ends (each follows a kept byte), so the tokens stay below the
    // number kept. (Counting the ends would take a library call on targets
    // without a population count instruction.)
    if (c.k + 33 >= maxTokens) break;
    std::size_t opened = c.k + (c.open ? 1 : 0);
    for (; starts != 0; starts &= starts - 1)
      begin[opened++] =
          static_cast<uint32_t>(c.i + static_cast<std::size_t>(std::countr_zero(starts)));
    for (; ends != 0; ends &= ends - 1)
      end[c.k++] = static_cast<uint32_t>(c.i + static_cast<std::size_t>(std::countr_zero(ends)));
    c.i += static_cast<std::size_t>(length);
    c.open = opened > c.k;
    if (c.open) {
      end[c.k] = static_cast<uint32_t>(c.i);
    } else {
      begin[c.k] = end[c.k] = 0;
    }
    if (length < 64) break;
  }
  return c;
}
#endif

}  // namespace

std::size_t ByteLineTokens::SplitAny(std::string_view text) {
  // Most lines drop no byte inside a token: their tokens are taken from the
  // line where they stand. A line that does (a control byte, a quote inside a
  // token, more tokens than kept) is copied token by token instead.
  const std::size_t n = text.size();
  const char* const p = text.data();
  std::size_t i = 0, k = 0;
  bool open = false;  // the current token has begun
  begin_[0] = end_[0] = 0;
  restIsFirst_ = false;
#if defined(__SSE2__)
  if (vector_) {
    const PlainCut plain = CutPlain(p, n, begin_.data(), end_.data(), kMaxTokens);
    i = plain.i;
    k = plain.k;
    open = plain.open;
  }
#endif
  while (i < n) {
    const uint8_t c = ClassOf(p[i]);
    if (c == kKept) {
      if (!open) begin_[k] = static_cast<uint32_t>(i);
      open = true;
      i = SkipKeptWords(p, i + 1, n);
      while (i < n && ClassOf(p[i]) == kKept) ++i;
      end_[k] = static_cast<uint32_t>(i);
      continue;
    }
    if (c == kBlank) {
      ++i;
      if (!open) continue;
      if (k + 1 == kMaxTokens) return SplitCopying(text);
      ++k;
      open = false;
      begin_[k] = end_[k] = 0;
      continue;
    }
    if (c == kLineEnd) break;
    if (c == kControl || (c == kQuote && open)) return SplitCopying(text);
    // A quote that begins a token (dropped) or an equals sign (kept): the rest
    // of the line is the token.
    std::size_t j = c == kQuote ? i + 1 : i;
    if (!open) begin_[k] = static_cast<uint32_t>(j);
    restIsFirst_ = k == 0;
    open = true;
    while (j < n && static_cast<unsigned char>(p[j]) >= 0x20) ++j;
    if (j < n && ClassOf(p[j]) != kLineEnd) return SplitCopying(text);
    end_[k] = static_cast<uint32_t>(j);
    i = j;
    break;
  }
  base_ = p;
  cuts_.clear();
  count_ = static_cast<int>(k) + 1;
  if (k == 0 && end_[0] == begin_[0]) count_ = 0;
  keyDecoded_ = false;
  return i;
}

std::size_t ByteLineTokens::SplitCopying(std::string_view text) {
  cuts_.clear();
  uint32_t n = 0;     // bytes written
  std::size_t k = 0;  // current token
  bool quote = false, full = false;
  begin_[0] = 0;
  restIsFirst_ = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == chars_.size()) chars_.resize(std::max<std::size_t>(64, 2 * chars_.size()));
    // Digits, letters, signs, points and every byte of a multi-byte character:
    // kept in either mode.
    if (c > '"' && c != '=') {
      chars_[n++] = static_cast<char>(c);
      continue;
    }
    if (c == '\r' || c == '\n') break;
    if (full) continue;
    if (!quote) {
      if (c == ' ' || c == '\t') {
        if (n == begin_[k]) continue;  // the current token is still empty
        end_[k] = n;
        if (k + 1 == kMaxTokens) {
          full = true;  // the rest of the line is dropped
          continue;
        }
        ++k;
        begin_[k] = n;
        continue;
      }
      if (c == '=') {
        quote = true;
        restIsFirst_ = k == 0;
        chars_[n++] = static_cast<char>(c);
        continue;
      }
      if (c == '"') {
        quote = true;
        restIsFirst_ = k == 0;
        if (n > begin_[k]) cuts_.push_back(n);
        continue;
      }
    }
    if (c < ' ') {
      if (n > begin_[k]) cuts_.push_back(n);
      continue;
    }
    chars_[n++] = static_cast<char>(c);
  }
  if (full) {
    count_ = kMaxTokens;
  } else {
    end_[k] = n;
    count_ = static_cast<int>(k) + 1;
    if (count_ == 1 && n == 0) count_ = 0;
  }
  base_ = chars_.data();
  keyDecoded_ = false;
  return i;
}

std::u16string_view ByteLineTokens::Text(int k) const {
  TextInto(k, text_);
  return text_;
}

void ByteLineTokens::TextInto(int k, std::u16string& out) const {
  out.clear();
  if (k >= 0 && k < count_) Decode(k, out);
}

void ByteLineTokens::Decode(int k, std::u16string& out) const {
  const auto i = static_cast<std::size_t>(k);
  const std::string_view bytes = Bytes(k);
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out.append(bytes.begin(), bytes.end());
    return;
  }
  // Decoded piece by piece between the places where a byte was dropped.
  uint32_t from = begin_[i];
  auto decode = [&](uint32_t to) {
    const std::string_view part(base_ + from, to - from);
    out += utf8_ ? Utf8ToUtf16(part) : AnsiToUtf16(part);
    from = to;
  };
  for (const uint32_t cut : cuts_) {
    if (cut > begin_[i] && cut < end_[i]) decode(cut);
  }
  decode(end_[i]);
}

}  // namespace kesmo
