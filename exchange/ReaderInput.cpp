// Piecewise reading and decoding of the exchange file.
#include "exchange/ReaderInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "util/CodePage.h"

namespace {

// The file opened for reading; through the wide-character path on Windows, so
// that any folder name works.
class File {
 public:
  explicit File(const std::u16string& path) {
    std::error_code ec;
    const std::filesystem::path p{path};
    if (std::filesystem::is_regular_file(p, ec)) in_.open(p, std::ios::binary);
  }
  bool ok() const { return in_.is_open(); }
  // Reads up to n bytes into data; the number read, or -1 on a read error.
  std::ptrdiff_t Read(char* data, std::size_t n) {
    in_.read(data, static_cast<std::streamsize>(n));
    if (in_.bad()) return -1;
    return static_cast<std::ptrdiff_t>(in_.gcount());
  }

 private:
  std::ifstream in_;
};

// Bytes read and not yet handed over. Not zero-filled: only what was read is used.
class ByteBuffer {
 public:
  std::string_view View() const { return std::string_view(data_.get(), size_); }
  // Appends up to block bytes; false on a read error.
  bool ReadBlock(File& f, std::size_t block, bool& atEnd) {
    if (capacity_ - size_ < block) {
      // A line longer than the room left: the room doubles, so that a very long
      // line is copied only a few times.
      const std::size_t capacity = std::max(2 * capacity_, size_ + block);
      std::unique_ptr<char[]> grown(new char[capacity]);
      if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    const std::ptrdiff_t got = f.Read(data_.get() + size_, block);
    if (got < 0) return false;
    size_ += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < block) atEnd = true;
    return true;
  }
  void Drop(std::size_t n) {
    std::memmove(data_.get(), data_.get() + n, size_ - n);
    size_ -= n;
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
};

// Length of the part of bytes that ends with its last CR or LF; 0 when it has
// none. Bytes before from are known to hold none.
std::size_t WholeLines(std::string_view bytes, std::size_t from) {
  for (std::size_t i = bytes.size(); i > from; --i) {
    if (bytes[i - 1] == '\n' || bytes[i - 1] == '\r') return i;
  }
  return 0;
}

// UTF-8 to UTF-16 into out (reused). ASCII is copied directly; runs of other
// bytes go to the general decoder. A run ends at an ASCII byte, where the
// decoder of the whole text would end a sequence too.
std::u16string_view DecodeUtf8(std::string_view bytes, std::u16string& out) {
  if (out.size() < bytes.size()) out.resize(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0, n = 0;
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time, then one at a time.
    while (i + 8 <= bytes.size()) {
      uint64_t eight;
      std::memcpy(&eight, p + i, 8);
      if ((eight & 0x8080808080808080u) != 0) break;
      for (int k = 0; k < 8; ++k) out[n + k] = static_cast<char16_t>(p[i + k]);
      i += 8;
      n += 8;
    }
    if (i == bytes.size()) break;
    if (p[i] < 0x80) {
      out[n++] = static_cast<char16_t>(p[i++]);
      continue;
    }
    const std::size_t start = i;
    while (i < bytes.size() && p[i] >= 0x80) ++i;
    // A UTF-8 run never yields more code units than it has bytes.
    const std::u16string run = Utf8ToUtf16(bytes.substr(start, i - start));
    out.replace(n, run.size(), run);
    n += run.size();
  }
  return std::u16string_view(out.data(), n);
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

bool ReadBytePieces(const std::u16string& path,
                    const std::function<void(std::string_view)>& onPiece, std::size_t blockSize) {
  if (blockSize == 0) blockSize = kReadBlockSize;
  File file(path);
  if (!file.ok()) return false;
  ByteBuffer bytes;
  bool atEnd = false;
  while (!atEnd) {
    const std::size_t unscanned = bytes.View().size();
    if (!bytes.ReadBlock(file, blockSize, atEnd)) return false;
    const std::size_t take = atEnd ? bytes.View().size() : WholeLines(bytes.View(), unscanned);
    if (take == 0) continue;
    onPiece(bytes.View().substr(0, take));
    bytes.Drop(take);
  }
  return true;
}

bool ReadTextPieces(const std::u16string& path, TextEncoding& encoding,
                    const std::function<void(std::u16string_view)>& onPiece,
                    std::size_t blockSize) {
  // A piece ends after a CR or LF, which no byte-order mark holds, so the first
  // piece holds the whole mark.
  bool first = true, ended = false;
  std::string utf16;  // UTF-16 files are decoded whole by the general decoder
  std::u16string decoded;
  const bool read = ReadBytePieces(
      path,
      [&](std::string_view piece) {
        if (first) {
          first = false;
          if (StartsWith(piece, "\xFF\xFE") || StartsWith(piece, "\xFE\xFF")) {
            encoding = TextEncoding::Utf16LE;
          } else if (StartsWith(piece, "\xEF\xBB\xBF")) {
            encoding = TextEncoding::Utf8;
            piece.remove_prefix(3);
          } else {
            encoding = TextEncoding::Ansi;
          }
        }
        if (encoding == TextEncoding::Utf16LE) {
          utf16 += piece;
          return;
        }
        if (ended) return;
        std::u16string ansi;
        std::u16string_view text;
        if (encoding == TextEncoding::Utf8) {
          text = DecodeUtf8(piece, decoded);
        } else {
          ansi = AnsiToUtf16(piece);
          text = ansi;
        }
        const std::size_t nul = text.find(u'\0');
        if (nul != std::u16string_view::npos) {
          text = text.substr(0, nul);
          ended = true;
        }
        onPiece(text);
      },
      blockSize);
  if (!read) return false;
  if (encoding == TextEncoding::Utf16LE) onPiece(DecodeText(utf16, encoding));
  return true;
}
