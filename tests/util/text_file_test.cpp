/*
 * Checks the way of a text between bytes on disk and UTF-16 lines in memory. DecodeText turns
 * bytes into text and reports the encoding it found, ForEachLine cuts text into lines, and
 * EncodeLines joins lines into bytes again. These tests need no files. The TempDir tests work in a
 * folder of their own, where ReplaceFileAtomically writes the files that are then read back
 * directly or through LoadTextFile.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/U16.h"
#include "util/TextFile.h"

using kesmo::DecodeText;
using kesmo::EncodeLines;
using kesmo::ForEachLine;
using kesmo::LoadTextFile;
using kesmo::ReplaceFileAtomically;
using kesmo::TextEncoding;

namespace fs = std::filesystem;

namespace {

// One input with the encoding and text expected from it; name only labels a failure.
struct DecodeCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::u16string text;
};

TEST(DecodeText, ByteOrderMarkPicksTheEncoding) {
  // Rows with zero bytes pass an explicit length, since a std::string made from a bare literal
  // would stop at the first zero.
  const std::vector<DecodeCase> cases = {
      {"utf8 mark", "\xEF\xBB\xBFhk 30\r\n\xE5\xAF\xB8", TextEncoding::Utf8, u"hk 30\r\n寸"},
      {"utf16le mark", std::string("\xFF\xFEh\0k\0\xF8\x5B", 8), TextEncoding::Utf16LE, u"hk寸"},
      {"utf16be mark", std::string("\xFE\xFF\0h\0k\x5B\xF8", 8), TextEncoding::Utf16BE, u"hk寸"},
      {"no mark is cp932", "\x90\xA1\x96\x40\x83\x5C\xB6", TextEncoding::Ansi, u"寸法ソｶ"},
      {"cp932 full-width tilde and minus", "\x81\x60\x81\x7C", TextEncoding::Ansi, u"～－"},
      {"nul ends the text", std::string("ab\0cd", 5), TextEncoding::Ansi, u"ab"},
      {"nul ends utf8 text", std::string("\xEF\xBB\xBFx\0y", 6), TextEncoding::Utf8, u"x"},
      {"empty file", "", TextEncoding::Ansi, u""},
      {"mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8, u""},
      {"broken utf8 byte", "\xEF\xBB\xBF\x41\xFF\x42", TextEncoding::Utf8, u"A\uFFFDB"},
      {"cut cp932 lead byte", "a\x90", TextEncoding::Ansi, u"a\uFFFD"},
      {"odd utf16 byte dropped", std::string("\xFF\xFEh\0k", 5), TextEncoding::Utf16LE, u"h"},
  };
  for (const auto& c : cases) {
    // Only the UTF-16BE row expects this starting value, so in the other rows a decoder that left
    // enc unset would fail.
    TextEncoding enc = TextEncoding::Utf16BE;
    EXPECT_EQ(DecodeText(c.bytes, enc), c.text) << c.name;
    EXPECT_EQ(enc, c.encoding) << c.name;
  }
}

// A line break ends a line and does not open another: "a\r\n" is one line and an empty text has
// none. CR LF counts as one break, but LF CR as two, with an empty line between them.
TEST(ForEachLine, CutsAtCrLfLoneCrAndLoneLf) {
  const std::vector<std::pair<std::u16string, std::vector<std::u16string>>> cases = {
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
      {u"a\r\n", {u"a"}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"\r\n\r\n", {u"", u""}},
      {u"a\n\rb", {u"a", u"", u"b"}},
      {u"", {}},
      {u"single", {u"single"}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::u16string> got;
    // The callback gets a view, so each line is copied into a string of its own to be compared
    // after the call.
    ForEachLine(text, [&](std::u16string_view line) { got.emplace_back(line); });
    EXPECT_EQ(got, expected) << u8s(text);
  }
}

// The count limits the output to the first two lines, so "unused" must not appear. The flag
// chooses between UTF-8 with a mark and code page 932 without one.
TEST(EncodeLines, Utf8WithMarkAndCrLfAfterEveryLine) {
  const std::vector<std::u16string> lines = {u"hq", u"寸法", u"unused"};
  EXPECT_EQ(EncodeLines(lines, 2, true), "\xEF\xBB\xBFhq\r\n\xE5\xAF\xB8\xE6\xB3\x95\r\n");
  EXPECT_EQ(EncodeLines(lines, 2, false), "hq\r\n\x90\xA1\x96\x40\r\n");
}

TEST(EncodeLines, NoLineCanSplitOrEndTheFile) {
  // The length 20 also takes in the literal's own terminator, so the line holds two zero units
  // besides CR and LF. All four must go: a line break would turn hq into a line of its own, and a
  // zero ends the text for DecodeText.
  const std::vector<std::u16string> lines = {std::u16string(u"ch 0 0 1 0 \"a\r\nhq\0b", 20)};
  EXPECT_EQ(EncodeLines(lines, 1, true),
            "\xEF\xBB\xBF"
            "ch 0 0 1 0 \"ahqb\r\n");
  EXPECT_EQ(EncodeLines(lines, 1, false), "ch 0 0 1 0 \"ahqb\r\n");
}

TEST(EncodeLines, CharacterOutsideTheCodePageBecomesQuestionMark) {
  const std::vector<std::u16string> lines = {u"é寸\U0001F600x"};
  // The surrogate pair yields one question mark, not one for each half.
  EXPECT_EQ(EncodeLines(lines, 1, false), "?\x90\xA1?x\r\n");
}

// Gives each test an empty folder and deletes it afterwards. The process id and the test's name in
// the folder name keep test programs running at the same time apart.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kesmo-textfile-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that ended before TearDown may have left a folder of this
    // name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& p) {
    // Binary mode keeps CR LF as written, so the bytes can be compared exactly.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::u16string U16(const fs::path& p) { return p.u16string(); }
  // The order of a directory listing is unspecified; tests expecting several entries should
  // compare the number or sort first.
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
    return out;
  }
  fs::path dir_;
};

TEST_F(TempDir, ReplaceWritesAndOverwritesWithoutLeftovers) {
  const fs::path target = dir_ / "JWC_TEMP.TXT";
  ASSERT_TRUE(ReplaceFileAtomically(U16(target), "first"));
  EXPECT_EQ(Read(target), "first");
  ASSERT_TRUE(ReplaceFileAtomically(U16(target), "second\r\n"));
  EXPECT_EQ(Read(target), "second\r\n");
  EXPECT_EQ(Entries(), std::vector<fs::path>{"JWC_TEMP.TXT"});
}

TEST_F(TempDir, FailedReplaceLeavesEverythingAsItWas) {
  const fs::path asDir = dir_ / "target-is-a-folder";
  // The inner folder keeps the target from being empty and shows afterwards that nothing in it was
  // removed.
  fs::create_directories(asDir / "inside");
  EXPECT_FALSE(ReplaceFileAtomically(U16(asDir), "x"));
  EXPECT_TRUE(fs::is_directory(asDir / "inside"));

  const fs::path plain = dir_ / "plain.txt";
  ASSERT_TRUE(ReplaceFileAtomically(U16(plain), "old"));
  EXPECT_FALSE(ReplaceFileAtomically(U16(plain / "child.txt"), "x"));  // parent is a file
  EXPECT_FALSE(ReplaceFileAtomically(U16(dir_ / "missing" / "f.txt"), "x"));
  EXPECT_EQ(Read(plain), "old");
  EXPECT_EQ(Entries().size(), 2u);  // the folder and plain.txt, no temporary files
}

TEST_F(TempDir, LoadTextFileReadsWholeFilesAndRefusesOthers) {
  const fs::path file = dir_ / "a.txt";
  ASSERT_TRUE(ReplaceFileAtomically(U16(file), "\xEF\xBB\xBFhp1 1 2\r\n"));
  std::u16string text;
  // Starts at a value other than the expected one, so the check below proves that the call set it.
  TextEncoding enc = TextEncoding::Ansi;
  ASSERT_TRUE(LoadTextFile(U16(file), text, enc));
  EXPECT_EQ(text, u"hp1 1 2\r\n");
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_FALSE(LoadTextFile(U16(dir_ / "none.txt"), text, enc));
  EXPECT_FALSE(LoadTextFile(U16(dir_), text, enc));
  EXPECT_FALSE(LoadTextFile(u"", text, enc));
}

}  // namespace
