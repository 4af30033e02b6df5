// Reading JWC_TEMP.TXT: loading and decoding the file, and trying each line's
// tokens against the rules in their fixed order.
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/ReaderRules.h"
#include "exchange/ReaderTokens.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (fn.empty() || !FileExistsSafe(fn)) return false;
  std::u16string text;
  TextEncoding encoding = TextEncoding::Ansi;
  if (!LoadTextFile(fn, text, encoding)) return false;
  MojiCode = encoding == TextEncoding::Utf8;
  TempLineReader::ReadText(*this, text);
  return false;
}

void TJGdata::ReadTempLine(std::u16string_view line) {
  TempLineTokens tokens;
  tokens.Split(line);
  TempLineReader::ReadTokens(*this, tokens);
}

void TempLineReader::ReadText(TJGdata& g, std::u16string_view text) {
  TempLineTokens tokens;  // reused for every line
  ForEachLine(text, [&](std::u16string_view line) {
    tokens.Split(line);
    ReadTokens(g, tokens);
  });
}

void TempLineReader::ReadTokens(TJGdata& g, const TempLineTokens& t) {
  if (t.Count() == 0) return;
  if (ReadEnvironment(g, t)) return;
  if (ReadState(g, t)) return;
  ReadEntity(g, t);
}
