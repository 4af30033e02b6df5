#pragma once
// The straightforward reading of an exchange file that the fast reader is held
// against: the whole file decoded to UTF-16 first, cut into lines, and every
// line handed to the per-line parser on its own.
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "util/TextFile.h"

inline void ReadReference(TJGdata& g, std::string_view bytes) {
  kesmo::TextEncoding encoding = kesmo::TextEncoding::Ansi;
  const std::u16string text = kesmo::DecodeText(bytes, encoding);
  kesmo::ForEachLine(std::u16string_view(text), [&](std::u16string_view line) {
    kesmo::TJGdataTestAccess::ReadTempLine(g, line);
  });
  g.MojiCode = encoding == kesmo::TextEncoding::Utf8;
}
