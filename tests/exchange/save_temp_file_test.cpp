// Writing the command buffer to the exchange file: content, line ends,
// encodings, and failed writes that must leave what was there untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/exchange/ExchangeFileFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class SaveTempFile : public ExchangeFileFolder {
 protected:
  std::string Save(TJGdata& g) {
    EXPECT_FALSE(g.SaveTempFile(target_.u16string()));
    return ReadBytes(target_);
  }
};

TEST_F(SaveTempFile, EmptyBufferWritesTheQuitCommand) {
  TJGdata g;
  EXPECT_EQ(Save(g), "hq\r\n");
  g.MojiCode = true;
  EXPECT_EQ(Save(g), kBom + "hq\r\n");
}

TEST_F(SaveTempFile, EveryLineOnceInOrderEachEndedByCrLf) {
  TJGdata g;
  g.SendMem(u"lc1");
  g.SendMem(u"");
  g.SendMem(u"0 0 1 0");
  EXPECT_EQ(Save(g), "lc1\r\n\r\n0 0 1 0\r\n");
}

TEST_F(SaveTempFile, Utf8WithMarkWhenTheFileWasReadAsUtf8) {
  TJGdata g;
  g.MojiCode = true;
  g.S_Text(0, 0, 0, 1, 0, u"寸法 한");
  EXPECT_EQ(Save(g), kBom + "ch 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95 \xED\x95\x9C\r\n");
}

// Windows-31J stands in for the ANSI code page here; a character it cannot
// hold is written as "?" instead of failing the whole file.
TEST_F(SaveTempFile, AnsiCodePageOtherwise) {
  TJGdata g;
  g.S_Font(u"ＭＳ 明朝");
  g.S_Text(0, 0, 0, 1, 0, u"a한b");
  EXPECT_EQ(Save(g),
            "cn\"$\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"
            "ch 0 0 1 0 \"a?b\r\n");
}

TEST_F(SaveTempFile, ReplacesTheWholeFileAndKeepsTheBuffer) {
  WriteBytes(target_, std::string(5000, 'x'));
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_EQ(Save(g), "pt 1 2\r\n");
  EXPECT_EQ(g.t_MemN, 1);
  WriteBytes(target_, "changed");
  EXPECT_EQ(Save(g), "pt 1 2\r\n");
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"JWC_TEMP.TXT"});
}

// A failed write reports nothing, keeps the buffer, leaves whatever stood at
// and around the target exactly as it was and leaves no temporary file.
TEST_F(SaveTempFile, TargetThatIsAFolderIsLeftAlone) {
  fs::create_directory(target_);
  WriteBytes(target_ / "inside.txt", "keep me");
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_FALSE(g.SaveTempFile(target_.u16string()));
  EXPECT_TRUE(fs::is_directory(target_));
  EXPECT_EQ(ReadBytes(target_ / "inside.txt"), "keep me");
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"JWC_TEMP.TXT"});
  EXPECT_EQ(g.t_MemN, 1);
}

TEST_F(SaveTempFile, MissingFolderCreatesNothing) {
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_FALSE(g.SaveTempFile((folder_ / "missing" / "JWC_TEMP.TXT").u16string()));
  EXPECT_TRUE(Entries(folder_).empty());
}

TEST_F(SaveTempFile, ParentThatIsAFileIsLeftAlone) {
  const fs::path parent = folder_ / "plain";
  WriteBytes(parent, "old\r\ncontent\r\n");
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_FALSE(g.SaveTempFile((parent / "JWC_TEMP.TXT").u16string()));
  EXPECT_EQ(ReadBytes(parent), "old\r\ncontent\r\n");
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"plain"});
}

TEST_F(SaveTempFile, EmptyNameWritesNothing) {
  TJGdata g;
  g.SendMem(u"pt 1 2");
  EXPECT_FALSE(g.SaveTempFile(u""));
  EXPECT_TRUE(Entries(folder_).empty());
}

#if defined(__unix__)
// A write that fails half-way (here: the file size limit, which binds root as
// well) must not cost the host its file: the old content stays, byte for byte.
TEST_F(SaveTempFile, WriteFailingHalfWayKeepsTheOldFile) {
  const std::string old = kBom + "hp1 0 0\r\nhp2 100 0\r\n";
  WriteBytes(target_, old);
  TJGdata g;
  g.MojiCode = true;
  for (int i = 0; i < 100; ++i) g.S_Line(0, i, 100, i);

  bool result = true;
  WithFileSizeLimit(64, [&] { result = g.SaveTempFile(target_.u16string()); });

  EXPECT_FALSE(result);
  EXPECT_EQ(ReadBytes(target_), old);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"JWC_TEMP.TXT"});
  EXPECT_EQ(g.t_MemN, 100);
}
#endif

}  // namespace
