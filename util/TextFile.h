#pragma once
// Whole-file text loading and saving for the exchange and settings files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesmo {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding that a byte-order mark at the start of bytes names (EF BB BF
// UTF-8, FF FE UTF-16 little-endian, FE FF UTF-16 big-endian), and the mark's
// length; without a mark the bytes are in the ANSI code page (length 0).
TextEncoding SniffByteOrderMark(std::string_view bytes, std::size_t& markLength);

// Decodes raw file bytes: a byte-order mark (EF BB BF, FF FE, FE FF) picks the
// encoding and is dropped; without one the bytes are in the ANSI code page.
// The text ends at the first NUL character.
std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding);

namespace text_lines {

template <class Ch, class OnLine>
void ForEach(std::basic_string_view<Ch> text, OnLine&& onLine) {
  std::size_t start = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const Ch c = text[i];
    if (c == Ch('\r') || c == Ch('\n')) {
      onLine(text.substr(start, i - start));
      i += (c == Ch('\r') && i + 1 < n && text[i + 1] == Ch('\n')) ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) onLine(text.substr(start));
}

}  // namespace text_lines

// Calls onLine for every line of text, cut at CR LF, lone CR and lone LF.
// A final line break does not open an empty last line.
template <class OnLine>
void ForEachLine(std::u16string_view text, OnLine&& onLine) {
  text_lines::ForEach(text, onLine);
}

// The same on bytes of an encoding in which CR and LF are single bytes that no
// other character contains (UTF-8, the ANSI code pages).
template <class OnLine>
void ForEachLine(std::string_view bytes, OnLine&& onLine) {
  text_lines::ForEach(bytes, onLine);
}

// Reads the first maxBytes bytes of a file, or all of a shorter one; wholeFile
// tells whether nothing was left unread. False when the file cannot be opened or read.
bool LoadFileHead(std::u16string_view path, std::size_t maxBytes, std::string& bytes,
                  bool& wholeFile);

// Reads a whole file into text. False when the file cannot be opened or read.
bool LoadTextFile(std::u16string_view path, std::u16string& text, TextEncoding& encoding);

// Encodes lines, each followed by CR LF, as UTF-8 with a byte-order mark or in the
// ANSI code page. CR, LF and NUL inside a line are dropped so that one line stays one line.
std::string EncodeLines(const std::vector<std::u16string>& lines, std::size_t count,
                        bool utf8WithBom);

// Replaces the file at path with bytes atomically: a temporary file in the same
// folder is written, flushed and renamed over the target. On failure the previous
// file is left exactly as it was and false is returned. A symbolic link stays a
// link (the file it leads to is replaced); a file that may not be written (read-
// only, or no write permission) is a failed write; where the folder takes no new
// file but the file may be written, the file is rewritten in place, the one case
// that is not atomic. Temporary files left by a writer that was killed are
// removed at the next write of the same file.
bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes);

}  // namespace kesmo
