#pragma once
// The straightforward reading of an exchange file that the fast reader is held
// against: the whole file decoded to UTF-16 first, cut into lines, and every
// line handed to the per-line parser on its own.
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "tests/common/TJGdataTestAccess.h"
#include "util/TextFile.h"

inline void ReadReference(TJGdata& g, std::string_view bytes) {
  TextEncoding encoding = TextEncoding::Ansi;
  const std::u16string text = DecodeText(bytes, encoding);
  ForEachLine(std::u16string_view(text),
              [&](std::u16string_view line) { TJGdataTestAccess::ReadTempLine(g, line); });
  g.MojiCode = encoding == TextEncoding::Utf8;
}
