#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Cuts one line of the exchange file into tokens. The buffers are reused from
// line to line, so splitting allocates only while a line is longer than any before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/NumberParse.h"

namespace kesmo {

class TempLineTokens {
 public:
  static constexpr int kMaxTokens = 400;

  // Splits line: blanks and tabs separate tokens; a double quote (dropped) or an
  // equals sign (kept) puts the rest of the line into the current token; other
  // characters below U+0020 are dropped. A separator after a token opens one more,
  // possibly empty, token. Tokens beyond kMaxTokens are ignored.
  void Split(std::u16string_view line);

  // Number of tokens; 0 for a line without any (empty, or only separators and quotes).
  int Count() const { return count_; }

  // Token k, or an empty text when the line has no token k.
  std::u16string_view operator[](int k) const {
    if (k < 0 || k >= count_ || k >= kMaxTokens) return {};
    const auto i = static_cast<std::size_t>(k);
    return std::u16string_view(chars_.data() + begin_[i], end_[i] - begin_[i]);
  }

  // The reading shared with ByteLineTokens: token 0 as the keyword (Keyword in
  // the line's own characters, Key as text), token k as text (TextInto: written
  // over a string), as a number and as an integer.
  std::u16string_view Key() const { return (*this)[0]; }
  std::u16string_view Keyword() const { return (*this)[0]; }
  bool KeywordHasEquals() const { return Key().find(u'=') != std::u16string_view::npos; }
  std::u16string_view Text(int k) const { return (*this)[k]; }
  void TextInto(int k, std::u16string& out) const { out.assign((*this)[k]); }
  double Num(int k) const { return number_parse::ParseFloat((*this)[k]); }
  int32_t Int(int k) const { return number_parse::ParseInt((*this)[k]); }

 private:
  std::u16string chars_;
  std::array<uint32_t, kMaxTokens> begin_{};
  std::array<uint32_t, kMaxTokens> end_{};
  int count_ = 0;
};

}  // namespace kesmo
