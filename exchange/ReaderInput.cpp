// Piecewise reading of the exchange file's bytes.
#include "exchange/ReaderInput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kesmo {

std::ptrdiff_t MemorySource::Read(char* data, std::size_t n) {
  n = std::min(n, bytes_.size());
  std::memcpy(data, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return static_cast<std::ptrdiff_t>(n);
}

TextPieces::TextPieces(ByteSource& source, std::size_t blockSize)
    : source_(source),
      block_(blockSize == 0 ? kReadBlockSize : blockSize),
      remaining_(source.Size()) {}

namespace {

bool IsUtf16(TextEncoding e) { return e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE; }

// The UTF-16 code unit at p.
char16_t Unit(const char* p, bool bigEndian) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<char16_t>(bigEndian ? (b[0] << 8) | b[1] : (b[1] << 8) | b[0]);
}

// Where the first NUL code unit of a UTF-16 piece starts, or npos. A unit is
// NUL when both its bytes are zero, in either byte order, so the units are
// tested four at a time: a word with no zero 16-bit lane has no NUL, and the
// unit by unit test takes over at the first word that may have one.
std::size_t FirstNulUnit(std::string_view piece) {
  constexpr uint64_t kLanes = 0x0001000100010001u, kHighs = 0x8000800080008000u;
  std::size_t i = 0;
  for (; piece.size() - i >= 8; i += 8) {
    uint64_t word;
    std::memcpy(&word, piece.data() + i, sizeof word);
    if (((word - kLanes) & ~word & kHighs) != 0) break;
  }
  for (; i + 1 < piece.size(); i += 2) {
    if (piece[i] == 0 && piece[i + 1] == 0) return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool TextPieces::Fill() {
  if (remaining_ == 0) {
    atEnd_ = true;
    return true;
  }
  if (begin_ > 0) {
    std::memmove(data_.get(), data_.get() + begin_, size_ - begin_);
    size_ -= begin_;
    scanned_ -= begin_;
    nulFree_ -= begin_;
    begin_ = 0;
  }
  if (size_ == capacity_) {
    // The buffer starts at one block or the file's size, whichever is smaller,
    // and grows (doubling) only for a line longer than the room it has; it never
    // grows beyond what the rest of the file can fill, nor beyond the longest
    // line and one block.
    const uint64_t most =
        std::min<uint64_t>(size_ + std::max<uint64_t>(remaining_, 1), kMaxLineBytes + block_);
    const std::size_t wanted = capacity_ == 0 ? block_ : std::max(2 * capacity_, size_ + block_);
    const auto capacity = static_cast<std::size_t>(std::min<uint64_t>(wanted, most));
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  const std::size_t want =
      static_cast<std::size_t>(std::min<uint64_t>({block_, capacity_ - size_, remaining_}));
  const std::ptrdiff_t got = source_.Read(data_.get() + size_, want);
  if (got < 0) {
    failed_ = true;
    return false;
  }
  size_ += static_cast<std::size_t>(got);
  remaining_ -= static_cast<uint64_t>(got);
  if (static_cast<std::size_t>(got) < want) atEnd_ = true;  // the file was shorter
  if (remaining_ == 0) atEnd_ = true;
  return true;
}

std::size_t TextPieces::WholeLines() const {
  const char* d = data_.get();
  if (IsUtf16(encoding_)) {
    const bool big = encoding_ == TextEncoding::Utf16BE;
    // Units lie at even distances from begin_ (the mark and every piece have even length).
    for (std::size_t i = begin_ + (size_ - begin_) / 2 * 2; i >= scanned_ + 2 && i >= begin_ + 2;
         i -= 2) {
      const char16_t u = Unit(d + i - 2, big);
      if (u == u'\n' || u == u'\r') return i;
    }
    return begin_;
  }
  for (std::size_t i = size_; i > scanned_; --i) {
    if (d[i - 1] == '\n' || d[i - 1] == '\r') return i;
  }
  return begin_;
}

std::size_t TextPieces::UnitsEnd() const {
  return IsUtf16(encoding_) ? begin_ + (size_ - begin_) / 2 * 2 : size_;
}

void TextPieces::CutAtNul() {
  const std::size_t end = UnitsEnd();
  if (nulFree_ >= end) return;
  const std::string_view fresh(data_.get() + nulFree_, end - nulFree_);
  std::size_t nul = std::string_view::npos;
  if (IsUtf16(encoding_)) {
    nul = FirstNulUnit(fresh);
  } else if (const void* at = std::memchr(fresh.data(), 0, fresh.size())) {
    nul = static_cast<std::size_t>(static_cast<const char*>(at) - fresh.data());
  }
  if (nul == std::string_view::npos) {
    nulFree_ = end;
    return;
  }
  // The text ends here: the bytes after the NUL are dropped and no more are read.
  size_ = nulFree_ + nul;
  nulFree_ = size_;
  remaining_ = 0;
  atEnd_ = true;
}

void TextPieces::Drop(std::size_t at) {
  consumed_ += at - begin_;
  begin_ = scanned_ = at;
  nulFree_ = std::max(nulFree_, at);
}

void TextPieces::SkipToLineEnd() {
  const char* d = data_.get();
  const std::size_t end = UnitsEnd();
  if (IsUtf16(encoding_)) {
    const bool big = encoding_ == TextEncoding::Utf16BE;
    for (std::size_t i = begin_; i < end; i += 2) {
      const char16_t u = Unit(d + i, big);
      if (u == u'\n' || u == u'\r') {
        Drop(i);
        skipping_ = false;
        return;
      }
    }
  } else {
    for (std::size_t i = begin_; i < end; ++i) {
      if (d[i] == '\n' || d[i] == '\r') {
        Drop(i);
        skipping_ = false;
        return;
      }
    }
  }
  Drop(end);
}

bool TextPieces::Next(std::string_view& piece) {
  while (!ended_ && !failed_) {
    if (!started_) {
      // The mark is at most three bytes: read until they are there or the file ends.
      if (size_ - begin_ < 3 && !atEnd_) {
        if (!Fill()) return false;
        continue;
      }
      started_ = true;
      std::size_t mark = 0;
      encoding_ = SniffByteOrderMark(std::string_view(data_.get() + begin_, size_ - begin_), mark);
      begin_ += mark;
      scanned_ = nulFree_ = begin_;
      consumed_ += mark;
    }
    CutAtNul();
    if (skipping_) SkipToLineEnd();
    const std::size_t end = skipping_ ? begin_ : atEnd_ ? size_ : WholeLines();
    if (end == begin_) {
      if (atEnd_) {
        ended_ = true;
        return false;
      }
      scanned_ = UnitsEnd();
      // A line that has outgrown the bound is not kept: what there is of it goes,
      // and so does the rest up to its line end.
      if (!skipping_ && scanned_ - begin_ > kMaxLineBytes) {
        Drop(scanned_);
        skipping_ = true;
      }
      if (!Fill()) return false;
      continue;
    }
    piece = std::string_view(data_.get() + begin_, end - begin_);
    offset_ = consumed_;
    consumed_ += end - begin_;
    begin_ = scanned_ = end;
    return true;
  }
  return false;
}

}  // namespace kesmo
