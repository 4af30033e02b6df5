#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Building and buffering the command lines that the writer sends to the host.
// Private to the writer and the drawing commands.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/EntityStore.h"

namespace kesmo {

namespace detail {
struct WriterTag;
// The writer's note of a line sent, for TJGdata::CheckCallOrder.
template <>
struct Access<WriterTag> {
  static void NoteSent(TJGdata& g) {
    if (g.readSinceInit_ && g.order_ == OrderStatus::Kept) g.order_ = OrderStatus::SentBeforeInit;
    g.sentSinceInit_ = true;
  }
};
}  // namespace detail

namespace command_line {

// Appends one line to the command buffer, block by block. CR, LF and NUL are
// dropped first: one command is always exactly one line of the file, so a text
// value can neither inject further commands nor cut the file short.
inline void Append(TJGdata& g, std::u16string&& line) {
  std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
  GrowByStorageRule(g.t_Mem, g.t_MemN) = std::move(line);
  detail::Access<detail::WriterTag>::NoteSent(g);
}

// One command line: a keyword (empty for a plain line) and fields joined by
// single blanks; a free text is the last field, behind a double quote.
class Builder {
 public:
  explicit Builder(std::u16string_view keyword) {
    line_.reserve(64);
    line_ += keyword;
  }

  // Appends text directly, without a blank (as in lc5 or lgA).
  Builder& Glue(std::u16string_view s) {
    line_ += s;
    return *this;
  }
  Builder& Num(std::initializer_list<double> xs) {
    for (double x : xs) {
      Blank();
      line_ += FloatStr(x);
    }
    return *this;
  }
  Builder& Int(int32_t n) {
    Blank();
    line_ += IntStr(n);
    return *this;
  }
  Builder& Text(std::u16string_view m) {
    Blank();
    line_ += u'"';
    line_ += m;
    return *this;
  }

  void SendTo(TJGdata& g) { Append(g, std::move(line_)); }

 private:
  void Blank() {
    if (!line_.empty()) line_ += u' ';
  }

  std::u16string line_;
};

}  // namespace command_line

}  // namespace kesmo
