#pragma once
// Reads the exchange file in pieces that end at a line break, so that a large
// file never sits in memory whole, neither as bytes nor as text. The bytes come
// from the file or, for tests and fuzzing, from memory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "util/TextFile.h"

namespace kesmo {

// The size of the reads: large enough that reading costs few calls, small
// enough to be little beside the model. Tests pass smaller ones to put block
// boundaries anywhere.
constexpr std::size_t kReadBlockSize = std::size_t{256} << 10;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes into data: the number read, 0 at the end, -1 on a read error.
  virtual std::ptrdiff_t Read(char* data, std::size_t n) = 0;
  // The number of bytes the source holds, as far as it is known beforehand.
  virtual uint64_t Size() const = 0;
};

// A file opened for reading, through its wide path on Windows so that any
// folder name works. Not open when the path names no regular file.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::u16string& path);
  bool ok() const { return in_.is_open(); }
  std::ptrdiff_t Read(char* data, std::size_t n) override;
  uint64_t Size() const override { return size_; }

 private:
  std::ifstream in_;
  uint64_t size_ = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::ptrdiff_t Read(char* data, std::size_t n) override;
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

// Hands out the text's bytes piece by piece. The encoding is taken from a
// byte-order mark as DecodeText does and the mark is not handed out; the text
// ends before the first NUL character. Each piece but the last ends with a CR or
// LF of the encoding (a whole code unit in UTF-16, whose pieces have even length).
class TextPieces {
 public:
  explicit TextPieces(ByteSource& source, std::size_t blockSize = kReadBlockSize);
  // The next piece; false at the end of the text or after a read error.
  bool Next(std::string_view& piece);
  // Known once the first piece is out (Ansi for an empty text).
  TextEncoding Encoding() const { return encoding_; }
  bool Failed() const { return failed_; }
  // Where the last piece handed out starts in the source.
  uint64_t Offset() const { return offset_; }

 private:
  // Reads more bytes, moving the unread ones to the front first; false on a read error.
  bool Fill();
  // End of the last whole line among the unread bytes; begin_ when there is none.
  std::size_t WholeLines() const;

  ByteSource& source_;
  std::size_t block_;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0, begin_ = 0, size_ = 0;  // unread bytes: [begin_, size_)
  std::size_t scanned_ = 0;  // [begin_, scanned_) is known to hold no line end
  uint64_t remaining_;       // bytes of the source not yet read
  TextEncoding encoding_ = TextEncoding::Ansi;
  bool started_ = false, atEnd_ = false, ended_ = false, failed_ = false;
  uint64_t consumed_ = 0;  // bytes of the source handed out or skipped
  uint64_t offset_ = 0;
};

}  // namespace kesmo
