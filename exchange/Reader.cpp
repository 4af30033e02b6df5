// Reading JWC_TEMP.TXT: the file read piece by piece, each piece cut into lines
// and each line's tokens tried against the rules in their fixed order.
#include <filesystem>
#include <string>
#include <system_error>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/ReaderCapacity.h"
#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "util/TextFile.h"

namespace {

// Decodes a piece of UTF-16 (even length, or the odd last byte of the file,
// which holds no code unit) into out.
std::u16string_view DecodeUtf16Piece(std::string_view bytes, bool bigEndian, std::u16string& out) {
  const std::size_t n = bytes.size() / 2;
  if (out.size() < n) out.resize(n);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t k = 0; k < n; ++k) {
    const unsigned first = p[2 * k], second = p[2 * k + 1];
    out[k] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return std::u16string_view(out.data(), n);
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  // The status is ReadTempFile's business; this form has always answered false.
  static_cast<void>(ReadTempFile(fn));
  return false;
}

kesmo::ReadStatus TJGdata::ReadTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (fn.empty() || !FileExistsSafe(fn)) return kesmo::ReadStatus::NotFound;
  kesmo::FileSource file(fn);
  if (!file.ok()) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(fn), ec)
               ? kesmo::ReadStatus::Unreadable
               : kesmo::ReadStatus::NotAFile;
  }
  readSinceInit_ = true;
  return kesmo::TempLineReader::ReadSource(*this, file) ? kesmo::ReadStatus::Read
                                                        : kesmo::ReadStatus::Unreadable;
}

bool kesmo::TempLineReader::ReadSource(TJGdata& g, ByteSource& source, std::size_t blockSize) {
  TextPieces pieces(source, blockSize);
  ReadProgress progress(source.Size());
  TempLineReader reader(&progress);
  ByteLineTokens byteTokens(true);
  std::u16string utf16;
  std::string_view piece;
  bool first = true;
  while (pieces.Next(piece)) {
    if (first) {
      first = false;
      byteTokens = ByteLineTokens(pieces.Encoding() == TextEncoding::Utf8);
    }
    switch (pieces.Encoding()) {
      case TextEncoding::Utf8:
      case TextEncoding::Ansi:
        reader.ReadBytes(g, piece, byteTokens, pieces.Offset());
        break;
      case TextEncoding::Utf16LE:
      case TextEncoding::Utf16BE:
        reader.ReadText(g,
                        DecodeUtf16Piece(piece, pieces.Encoding() == TextEncoding::Utf16BE, utf16),
                        pieces.Offset());
        break;
    }
  }
  // A file that fails to read keeps what was read before the failure.
  g.MojiCode = !pieces.Failed() && pieces.Encoding() == TextEncoding::Utf8;
  return !pieces.Failed();
}

void TJGdata::ReadTempLine(std::u16string_view line) {
  kesmo::TempLineTokens tokens;
  tokens.Split(line);
  kesmo::TempLineReader().ReadTokens(*this, tokens);
}

void kesmo::TempLineReader::ReadText(TJGdata& g, std::u16string_view text, uint64_t offset) {
  TempLineTokens tokens;  // reused for every line
  ForEachLine(text, [&](std::u16string_view line) {
    if (line.size() > kMaxLineBytes / 2) return;  // beyond the bound: left out
    if (progress_ != nullptr) progress_->At(offset + 2 * (line.data() - text.data()));
    tokens.Split(line);
    ReadTokens(g, tokens);
  });
}

void kesmo::TempLineReader::ReadBytes(TJGdata& g, std::string_view bytes, ByteLineTokens& tokens,
                                      uint64_t offset) {
  // Lines end at CR LF, a lone CR or a lone LF, as ForEachLine cuts them.
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (progress_ != nullptr) progress_->At(offset + i);
    const std::size_t end = i + tokens.Split(bytes.substr(i));
    if (end - i <= kMaxLineBytes) ReadTokens(g, tokens);  // a longer line is left out
    if (end == n) break;
    i = end + (bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n' ? 2 : 1);
  }
}

namespace {

// Which rule groups a keyword can match, by its first characters. The
// environment keywords begin with "h" or "b", and the drawing-file rule needs
// an equals sign; the state keywords begin with "l", "z", "m", "#" or "h", or are
// "cn", "cc", "pn" or "pl" followed by anything. A line that can match neither
// group goes straight to the entity records; the order of the rules is the same.
template <class Char>
bool MayBeEnvironment(std::basic_string_view<Char> key, bool hasEquals) {
  return key[0] == Char('h') || key[0] == Char('b') || hasEquals;
}

template <class Char>
bool MayBeState(std::basic_string_view<Char> key) {
  const Char second = key.size() > 1 ? key[1] : Char(0);
  switch (key[0]) {
    case Char('l'):
    case Char('z'):
    case Char('m'):
    case Char('#'):
    case Char('h'):
      return true;
    case Char('c'):
      return second == Char('n') || second == Char('c');
    case Char('p'):
      return second == Char('n') || second == Char('l');
    default:
      return false;
  }
}

}  // namespace

template <class Tokens>
void kesmo::TempLineReader::ReadTokens(TJGdata& g, const Tokens& t) {
  if (t.Count() == 0) return;  // an empty line, or only separators and quotes
  const auto key = t.Keyword();
  if (key.empty()) {
    ReadEntity(g, t);
    return;
  }
  if (MayBeEnvironment(key, t.KeywordHasEquals()) && ReadEnvironment(g, t)) return;
  if (MayBeState(key) && ReadState(g, t)) return;
  ReadEntity(g, t);
}
