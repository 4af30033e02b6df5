// Reading the exchange file in pieces: whatever the block size, every piece but
// the last ends at a line end of the encoding, and the pieces put together are
// the file's bytes behind the byte-order mark, up to the first NUL character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "exchange/ReaderInput.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

using kesmo::ByteSource;
using kesmo::FileSource;
using kesmo::MemorySource;
using kesmo::TextEncoding;
using kesmo::TextPieces;
using kesmo::Utf8ToUtf16;

namespace {

std::string DataPath(const char* name) { return std::string(KESMO_TEST_DATA_DIR) + "/" + name; }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool EndsWithLineEnd(std::string_view piece, TextEncoding e) {
  if (e == TextEncoding::Utf16LE)
    return piece.ends_with(std::string_view("\n\0", 2)) ||
           piece.ends_with(std::string_view("\r\0", 2));
  if (e == TextEncoding::Utf16BE)
    return piece.ends_with(std::string_view("\0\n", 2)) ||
           piece.ends_with(std::string_view("\0\r", 2));
  return piece.ends_with('\n') || piece.ends_with('\r');
}

struct Read {
  std::string joined;
  TextEncoding encoding = TextEncoding::Ansi;
  int pieces = 0;
};

Read ReadAll(ByteSource& source, std::size_t block) {
  Read r;
  TextPieces pieces(source, block);
  std::string_view piece;
  std::string last;  // a copy: the next piece may reuse the buffer
  while (pieces.Next(piece)) {
    if (r.pieces > 0) {
      EXPECT_TRUE(EndsWithLineEnd(last, pieces.Encoding())) << block;
      if (pieces.Encoding() == TextEncoding::Utf16LE ||
          pieces.Encoding() == TextEncoding::Utf16BE) {
        EXPECT_EQ(last.size() % 2, 0u);
      }
    }
    r.joined += piece;
    last = piece;
    ++r.pieces;
  }
  EXPECT_FALSE(pieces.Failed());
  r.encoding = pieces.Encoding();
  return r;
}

}  // namespace

TEST(ReaderInput, PiecesMakeTheTextAtAnyBlockSize) {
  const std::string cp932Broken("ab\x82\r\ncd\x82\n\x93\xfa\r\x00xy\r\n", 16);
  // UTF-16 whose bytes hold 0x0A and 0x0D inside code units (U+0A0D, U+0D0A),
  // and a NUL code unit that ends the text.
  const std::string utf16Tricky("\xFF\xFE\x0D\x0A\x0A\x0D\r\0\n\0a\0\0\0b\0", 16);
  const std::string utf16BeTricky("\xFE\xFF\x0D\x0A\x0A\x0D\0\r\0\na\0", 12);
  const struct {
    std::string bytes;
    std::string text;  // what the pieces make
    TextEncoding encoding;
  } cases[] = {
      {Bytes(DataPath("reader_utf8.txt")), Bytes(DataPath("reader_utf8.txt")).substr(3),
       TextEncoding::Utf8},
      {Bytes(DataPath("reader_cp932.txt")), Bytes(DataPath("reader_cp932.txt")),
       TextEncoding::Ansi},
      {Bytes(DataPath("reader_utf16le.txt")), Bytes(DataPath("reader_utf16le.txt")).substr(2),
       TextEncoding::Utf16LE},
      {Bytes(DataPath("reader_utf16be.txt")), Bytes(DataPath("reader_utf16be.txt")).substr(2),
       TextEncoding::Utf16BE},
      {cp932Broken, cp932Broken.substr(0, 12), TextEncoding::Ansi},
      {utf16Tricky, utf16Tricky.substr(2, 10), TextEncoding::Utf16LE},
      {utf16BeTricky, utf16BeTricky.substr(2), TextEncoding::Utf16BE},
      {"\xEF\xBB", "\xEF\xBB", TextEncoding::Ansi},
      {"\xEF\xBB\xBF", "", TextEncoding::Utf8},
      {"", "", TextEncoding::Ansi},
  };
  for (const auto& c : cases) {
    for (std::size_t block : {1, 2, 3, 5, 64, 1 << 20}) {
      MemorySource source(c.bytes);
      const Read r = ReadAll(source, block);
      EXPECT_EQ(r.joined, c.text) << "block " << block;
      EXPECT_EQ(r.encoding, c.encoding) << "block " << block;
      if (block == 1 && c.text.size() > 100) {
        EXPECT_GT(r.pieces, 2);
      }
    }
  }
}

TEST(ReaderInput, ReadsFilesAndRefusesWhatIsNoFile) {
  FileSource file(Utf8ToUtf16(DataPath("reader_all_records.txt")));
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file.Size(), Bytes(DataPath("reader_all_records.txt")).size());
  const std::string bytes = Bytes(DataPath("reader_all_records.txt"));
  EXPECT_EQ(ReadAll(file, 7).joined, bytes.substr(3, bytes.find('\0') - 3));
  EXPECT_FALSE(FileSource(Utf8ToUtf16(DataPath("missing.txt"))).ok());
  EXPECT_FALSE(FileSource(Utf8ToUtf16(KESMO_TEST_DATA_DIR)).ok());
}

TEST(ReaderInput, Utf16EndsAtTheFirstNulUnitWherever) {
  // NUL units are found four at a time: a NUL at each place of a long line, in
  // both byte orders, behind zero bytes that are halves of other units (U+0100,
  // U+0001, and "a" then U+6200, whose bytes meet as two zeros across units).
  const std::u16string prefix = u"\u0100a\u6200\u0001xyz\u0100\u0001ab";
  for (const bool big : {false, true}) {
    for (std::size_t at = 0; at <= prefix.size(); ++at) {
      std::u16string text = prefix.substr(0, at) + u'\0' + prefix + u"\r\n";
      std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
      std::string expected;
      for (const char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += big ? hi : lo;
        bytes += big ? lo : hi;
      }
      expected = bytes.substr(2, 2 * at);
      for (std::size_t block : {1, 2, 8, 64}) {
        MemorySource source(bytes);
        EXPECT_EQ(ReadAll(source, block).joined, expected) << big << " " << at << " " << block;
      }
    }
  }
}

namespace {

// A source of a head, then count copies of one byte, then a tail, made as it is
// read (a file of gigabytes costs nothing); it counts the bytes handed out.
class RunSource : public ByteSource {
 public:
  RunSource(std::string head, char fill, uint64_t count, std::string tail)
      : head_(std::move(head)), tail_(std::move(tail)), fill_(fill), count_(count) {}
  std::ptrdiff_t Read(char* data, std::size_t n) override {
    std::size_t done = 0;
    while (done < n && at_ < Size()) {
      if (at_ < head_.size()) {
        data[done] = head_[at_];
      } else if (at_ < head_.size() + count_) {
        const auto run =
            static_cast<std::size_t>(std::min<uint64_t>(n - done, head_.size() + count_ - at_));
        std::memset(data + done, fill_, run);
        done += run;
        at_ += run;
        continue;
      } else {
        data[done] = tail_[at_ - head_.size() - count_];
      }
      ++done;
      ++at_;
    }
    return static_cast<std::ptrdiff_t>(done);
  }
  uint64_t Size() const override { return head_.size() + count_ + tail_.size(); }
  uint64_t Handed() const { return at_; }

 private:
  std::string head_, tail_;
  char fill_;
  uint64_t count_, at_ = 0;
};

// A line may hold at most this many bytes (its line end not counted).
constexpr std::size_t kLineBound = std::size_t{4} << 20;

}  // namespace

TEST(ReaderInput, ANulStopsTheReadingAtOnce) {
  // Gigabytes of NUL bytes with no line end: nothing is handed out, and what is
  // read is a block or two, not the file.
  const std::string heads[] = {"", "hk 30", "\xEF\xBB\xBFhk 30\r\nhs",
                               std::string("\xFF\xFEh\0k\0", 6)};
  for (const std::string& head : heads) {
    for (std::size_t block : {std::size_t{64}, kesmo::kReadBlockSize}) {
      RunSource source(head, '\0', uint64_t{3} << 30, "\r\nci 1 2 3\r\n");
      const Read r = ReadAll(source, block);
      EXPECT_EQ(r.joined.find("ci"), std::string::npos) << head;
      EXPECT_LE(source.Handed(), 2 * block + 8) << head << " " << block;
    }
  }
}

TEST(ReaderInput, ALineBeyondTheBoundIsLeftOutWhole) {
  // The line of kLineBound bytes is handed out whole. A line that outgrows the
  // bound before its end has come is skipped to its end, in whatever blocks it
  // comes, and the reading goes on with the line end and the lines after it; a
  // line just beyond the bound whose end comes in the same read may be handed
  // out (the line reader leaves it out), but never more than one block beyond.
  for (const std::size_t block : {std::size_t{1000}, kesmo::kReadBlockSize}) {
    {
      RunSource source("hk 30\r\n", 'A', kLineBound, "\r\nci 1 2 3\r\n");
      EXPECT_EQ(ReadAll(source, block).joined,
                "hk 30\r\n" + std::string(kLineBound, 'A') + "\r\nci 1 2 3\r\n");
    }
    for (const uint64_t length : {uint64_t{kLineBound + 1}, uint64_t{256} << 20}) {
      RunSource source("hk 30\r\n", 'A', length, "\r\nci 1 2 3\r\n");
      const Read r = ReadAll(source, block);
      EXPECT_EQ(r.joined.substr(0, 7), "hk 30\r\n") << block;
      EXPECT_LE(r.joined.size(), kLineBound + block + 32) << block;
      if (length > kLineBound + block) {
        EXPECT_EQ(r.joined.find('A'), std::string::npos) << block;
      }
      EXPECT_TRUE(r.joined.ends_with("\nci 1 2 3\r\n")) << block;
      EXPECT_EQ(source.Handed(), source.Size());
    }
  }
}
