#pragma once
// Fills a model from exchange-file lines, as the host's reader would get them.
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TempFolder.h"
#include "util/CodePage.h"

// lines: UTF-8, separated by '\n'; written as UTF-8 with mark and CR LF.
inline void LoadModel(TJGdata& model, const std::string& lines) {
  TempFolder folder;
  std::string bytes = "\xEF\xBB\xBF";
  for (char c : lines) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  bytes += "\r\n";
  const auto path = folder.Path() / "JWC_TEMP.TXT";
  WriteBytes(path, bytes);
  model.OpenTempFile(kesmo::Utf8ToUtf16(path.string()));
}
