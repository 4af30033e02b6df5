#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Reads the exchange file in pieces that end at a line break, so that a large
// file never sits in memory whole, neither as bytes nor as text. The bytes come
// from the file or, for tests and fuzzing, from memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "util/RegularFile.h"
#include "util/TextFile.h"

namespace kesmo {

// The size of the reads: large enough that reading costs few calls, small
// enough to be little beside the model. Tests pass smaller ones to put block
// boundaries anywhere.
constexpr std::size_t kReadBlockSize = std::size_t{256} << 10;

// The most bytes one line of the file may hold, its line end not counted. No
// record of any kind needs more than a few KB; the bound leaves room for texts
// far longer than the host writes. A longer line is left out whole, as a line
// that no rule takes, and the reader holds no more of it than the bound.
constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes into data: the number read, 0 at the end, -1 on a read error.
  virtual std::ptrdiff_t Read(char* data, std::size_t n) = 0;
  // The number of bytes the source holds, as far as it is known beforehand.
  virtual uint64_t Size() const = 0;
};

// A file opened for reading, through its wide path on Windows so that any
// folder name works. Not open when the path names no regular file; reading
// never blocks and stops at the size the file had when it was opened.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::u16string& path) : file_(path) {}
  bool ok() const { return file_.ok(); }
  std::ptrdiff_t Read(char* data, std::size_t n) override { return file_.Read(data, n); }
  uint64_t Size() const override { return file_.Size(); }

 private:
  kesmo::RegularFile file_;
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
// ends before the first NUL character, and nothing after it is read. Each piece
// but the last ends with a CR or LF of the encoding (a whole code unit in UTF-16,
// whose pieces have even length). A line that grows beyond kMaxLineBytes before
// its end has come is skipped up to its line end, which is handed out with the
// lines after it.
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
  // The end of the unread bytes that make whole code units.
  std::size_t UnitsEnd() const;
  // Ends the text before a NUL character among the bytes not yet looked at.
  void CutAtNul();
  // Drops the unread bytes before at, as if they had been handed out.
  void Drop(std::size_t at);
  // Drops the unread bytes of a line being skipped, up to its line end.
  void SkipToLineEnd();

  ByteSource& source_;
  std::size_t block_;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0, begin_ = 0, size_ = 0;  // unread bytes: [begin_, size_)
  std::size_t scanned_ = 0;  // [begin_, scanned_) is known to hold no line end
  std::size_t nulFree_ = 0;  // [begin_, nulFree_) is known to hold no NUL character
  uint64_t remaining_;       // bytes of the source not yet read
  TextEncoding encoding_ = TextEncoding::Ansi;
  bool started_ = false, atEnd_ = false, ended_ = false, failed_ = false;
  bool skipping_ = false;  // within a line longer than kMaxLineBytes
  uint64_t consumed_ = 0;  // bytes of the source handed out or skipped
  uint64_t offset_ = 0;
};

}  // namespace kesmo
