// Tokeniser of the exchange file's lines.
#include "exchange/ReaderTokens.h"

namespace kesmo {

void TempLineTokens::Split(std::u16string_view line) {
  if (chars_.size() < line.size()) chars_.resize(line.size());
  char16_t* const out = chars_.data();
  uint32_t n = 0;     // characters written
  std::size_t k = 0;  // current token
  bool quote = false;
  begin_[0] = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    // Digits, letters, signs and points, the bulk of a line: kept in either mode.
    if (c > u'"' && c != u'=') {
      out[n++] = c;
      continue;
    }
    if (!quote) {
      if (c == u' ' || c == u'\t') {
        if (n == begin_[k]) continue;  // the current token is still empty
        end_[k] = n;
        if (k + 1 == kMaxTokens) {
          count_ = kMaxTokens;
          return;
        }
        ++k;
        begin_[k] = n;
        continue;
      }
      if (c == u'"') {
        quote = true;
        continue;
      }
      if (c == u'=') {
        quote = true;
        out[n++] = c;
        continue;
      }
    }
    if (c < u' ') continue;
    out[n++] = c;
  }
  end_[k] = n;
  count_ = static_cast<int>(k) + 1;
  if (count_ == 1 && n == 0) count_ = 0;
}

}  // namespace kesmo
