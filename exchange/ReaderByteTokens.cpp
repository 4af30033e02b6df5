// Tokeniser of the exchange file's lines on their bytes.
#include "exchange/ReaderByteTokens.h"

#include <algorithm>

#include "util/CodePage.h"

std::size_t ByteLineTokens::Split(std::string_view text) {
  cuts_.clear();
  uint32_t n = 0;     // bytes written
  std::size_t k = 0;  // current token
  bool quote = false, full = false;
  begin_[0] = 0;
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
        chars_[n++] = static_cast<char>(c);
        continue;
      }
      if (c == '"') {
        quote = true;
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
  key_.clear();
  if (count_ > 0) Decode(0, key_);
  return i;
}

std::u16string_view ByteLineTokens::Text(int k) const {
  text_.clear();
  if (k >= 0 && k < count_) Decode(k, text_);
  return text_;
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
    const std::string_view part(chars_.data() + from, to - from);
    out += utf8_ ? Utf8ToUtf16(part) : AnsiToUtf16(part);
    from = to;
  };
  for (const uint32_t cut : cuts_) {
    if (cut > begin_[i] && cut < end_[i]) decode(cut);
  }
  decode(end_[i]);
}
