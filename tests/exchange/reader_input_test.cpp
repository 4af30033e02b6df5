// Reading the exchange file in pieces: whatever the block size, the pieces put
// together are the text that decoding the whole file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "exchange/ReaderInput.h"
#include "tests/common/U16.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

namespace {

std::string DataPath(const char* name) { return std::string(KESMO_TEST_DATA_DIR) + "/" + name; }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ReaderInput, PiecesMakeTheWholeTextAtAnyBlockSize) {
  const std::filesystem::path extra =
      std::filesystem::temp_directory_path() / "kesmo_reader_input.txt";
  // CP932 with a broken lead byte before a line end, and a NUL ending the text.
  std::ofstream(extra, std::ios::binary)
      << std::string("ab\x82\r\ncd\x82\n\x93\xfa\r\x00xy\r\n", 16);
  for (const std::string& path :
       {DataPath("reader_utf8.txt"), DataPath("reader_cp932.txt"), DataPath("reader_utf16le.txt"),
        DataPath("reader_utf16be.txt"), DataPath("reader_all_records.txt"), extra.string()}) {
    TextEncoding wholeEncoding = TextEncoding::Ansi;
    const std::u16string whole = DecodeText(Bytes(path), wholeEncoding);
    for (std::size_t block : {1, 2, 3, 5, 64, 1 << 20}) {
      TextEncoding encoding = TextEncoding::Ansi;
      std::u16string joined;
      int pieces = 0;
      ASSERT_TRUE(ReadTextPieces(
          Utf8ToUtf16(path), encoding,
          [&](std::u16string_view piece) {
            joined += piece;
            ++pieces;
          },
          block));
      EXPECT_EQ(joined, whole) << path << " block " << block;
      EXPECT_EQ(encoding, wholeEncoding) << path;
      if (block == 1 && wholeEncoding != TextEncoding::Utf16LE &&
          wholeEncoding != TextEncoding::Utf16BE) {
        EXPECT_GT(pieces, 2) << path;
      }
    }
  }
  std::filesystem::remove(extra);
}

TEST(ReaderInput, UnreadableFileGivesNoPiece) {
  TextEncoding encoding = TextEncoding::Ansi;
  int pieces = 0;
  EXPECT_FALSE(ReadTextPieces(Utf8ToUtf16(DataPath("missing.txt")), encoding,
                              [&](std::u16string_view) { ++pieces; }));
  EXPECT_FALSE(ReadTextPieces(Utf8ToUtf16(KESMO_TEST_DATA_DIR), encoding,
                              [&](std::u16string_view) { ++pieces; }));
  EXPECT_EQ(pieces, 0);
}
