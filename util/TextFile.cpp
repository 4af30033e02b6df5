// Decoding, loading and encoding of the line-oriented text files.
#include "util/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "util/CodePage.h"

namespace kesmo {

namespace {

// Two bytes make one code unit, and an odd last byte is ignored: 5 bytes give 2 units. Surrogates
// are copied without checking.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out(bytes.size() / 2, u'\0');
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t k = 0; k < out.size(); ++k) {
    // The little-endian bytes 42 30 give hi 0x30 and lo 0x42, so the unit is 0x3042.
    const unsigned hi = bigEndian ? p[2 * k] : p[2 * k + 1];
    const unsigned lo = bigEndian ? p[2 * k + 1] : p[2 * k];
    out[k] = static_cast<char16_t>((hi << 8) | lo);
  }
  return out;
}

void AppendUtf8Clean(std::string& out, const std::u16string& line) {
  // Most lines hold no CR, LF or NUL; only copy when one must be dropped.
  if (line.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string::npos) {
    out += Utf16ToUtf8(line);
    return;
  }
  std::u16string clean;
  clean.reserve(line.size());
  for (char16_t c : line) {
    if (c != u'\r' && c != u'\n' && c != u'\0') clean.push_back(c);
  }
  out += Utf16ToUtf8(clean);
}

}  // namespace

TextEncoding SniffByteOrderMark(std::string_view bytes, std::size_t& markLength) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    markLength = 3;
    return TextEncoding::Utf8;
  }
  // Both UTF-16 marks are two bytes long; the length goes back to 0 below when neither matches.
  markLength = 2;
  if (bytes.starts_with("\xFF\xFE")) return TextEncoding::Utf16LE;
  if (bytes.starts_with("\xFE\xFF")) return TextEncoding::Utf16BE;
  markLength = 0;
  return TextEncoding::Ansi;
}

std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding) {
  std::size_t mark = 0;
  encoding = SniffByteOrderMark(bytes, mark);
  // The mark must go before decoding, or it would become a U+FEFF at the start of the text.
  bytes.remove_prefix(mark);
  std::u16string text;
  switch (encoding) {
    case TextEncoding::Utf8:
      text = Utf8ToUtf16(bytes);
      break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
      text = DecodeUtf16(bytes, encoding == TextEncoding::Utf16BE);
      break;
    case TextEncoding::Ansi:
      text = AnsiToUtf16(bytes);
      break;
  }
  // The search runs on decoded text because UTF-16 bytes hold zeros inside ordinary characters,
  // such as 41 00 for A.
  const std::size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  return text;
}

bool LoadFileHead(std::u16string_view path, std::size_t maxBytes, std::string& bytes,
                  bool& wholeFile) {
  bytes.clear();
  wholeFile = false;
  std::error_code ec;
  const std::filesystem::path p{std::u16string(path)};
  // With ec the check reports an error as false instead of throwing, and a folder or FIFO is
  // turned away before it is opened.
  if (!std::filesystem::is_regular_file(p, ec)) return false;
  // The stream opens the path as the system names it (wide on Windows).
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  char buf[1 << 16];
  while (bytes.size() < maxBytes) {
    // Capping each read at what remains keeps bytes within maxBytes: a limit of 100000 is read as
    // 65536 and then 34464.
    const std::size_t want = std::min(sizeof(buf), maxBytes - bytes.size());
    in.read(buf, static_cast<std::streamsize>(want));
    // A short last read sets the fail state but still delivers data, so gcount bytes are appended
    // before the stream is tested.
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return false;
  // A file of exactly maxBytes bytes ends the loop without reaching end of file, so peek looks for
  // one more byte.
  wholeFile = in.eof() || in.peek() == std::char_traits<char>::eof();
  return !in.bad();
}

bool LoadTextFile(std::u16string_view path, std::u16string& text, TextEncoding& encoding) {
  std::string bytes;
  bool wholeFile = false;
  // With the largest possible limit the loop stops only at end of file or on an error. On failure
  // text and encoding keep their old values.
  if (!LoadFileHead(path, std::numeric_limits<std::size_t>::max(), bytes, wholeFile)) return false;
  text = DecodeText(bytes, encoding);
  return true;
}

std::string EncodeLines(const std::vector<std::u16string>& lines, std::size_t count,
                        bool utf8WithBom) {
  // A count beyond the list means all lines.
  if (count > lines.size()) count = lines.size();
  if (utf8WithBom) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t k = 0; k < count; ++k) {
      AppendUtf8Clean(out, lines[k]);
      out += "\r\n";
    }
    return out;
  }
  std::u16string text;
  for (std::size_t k = 0; k < count; ++k) {
    for (char16_t c : lines[k]) {
      if (c != u'\r' && c != u'\n' && c != u'\0') text.push_back(c);
    }
    text += u"\r\n";
  }
  return Utf16ToAnsi(text);
}

}  // namespace kesmo
