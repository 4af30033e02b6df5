// Reading JWC_TEMP.TXT: loading and decoding the file, and trying each line's
// tokens against the rules in their fixed order.
#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/ReaderCapacity.h"
#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "exchange/ReaderTokens.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (fn.empty() || !FileExistsSafe(fn)) return false;
  ReserveEntityArrays(*this, fn);
  // The file is decoded and read piece by piece; a piece always ends at a line end.
  TextEncoding encoding = TextEncoding::Ansi;
  const bool read = ReadTextPieces(
      fn, encoding, [this](std::u16string_view piece) { TempLineReader::ReadText(*this, piece); });
  MojiCode = read && encoding == TextEncoding::Utf8;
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

namespace {

// Every keyword of the header, environment and state lines begins with one of
// these; a line that begins otherwise (a plain line record begins with a number)
// can only be a drawing-file line or an entity.
bool MayBeStateKeyword(char16_t c) {
  switch (c) {
    case u'h':
    case u'b':
    case u'l':
    case u'c':
    case u'z':
    case u'p':
    case u'm':
    case u'#':
      return true;
    default:
      return false;
  }
}

}  // namespace

void TempLineReader::ReadTokens(TJGdata& g, const TempLineTokens& t) {
  if (t.Count() == 0) return;
  const std::u16string_view key = t[0];
  if (!key.empty() && !MayBeStateKeyword(key[0]) &&
      key.find(u"file=") == std::u16string_view::npos) {
    ReadEntity(g, t);
    return;
  }
  if (ReadEnvironment(g, t)) return;
  if (ReadState(g, t)) return;
  ReadEntity(g, t);
}
