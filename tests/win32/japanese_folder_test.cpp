// The command works in the folder of its executable, and on a Japanese Windows
// that folder's path often holds Japanese characters (a user name, "図面").
// Every file the command reads or writes must be found there.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"
#include "util/TextFile.h"

using kesmo::LoadTextFile;
using kesmo::ReplaceFileAtomically;
using kesmo::TextEncoding;

namespace fs = std::filesystem;

namespace {

class JapaneseFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / u"kesmo-図面フォルダ";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::u16string Path(const char16_t* name) const { return (dir_ / name).u16string(); }
  void Write(const char16_t* name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const char16_t* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

TEST_F(JapaneseFolder, TextFilesAreLoadedAndReplaced) {
  Write(u"Quelt.dat",
        "\xEF\xBB\xBF"
        "120\r\n80\r\n");
  std::u16string text;
  TextEncoding encoding = TextEncoding::Ansi;
  ASSERT_TRUE(LoadTextFile(Path(u"Quelt.dat"), text, encoding));
  EXPECT_EQ(text, u"120\r\n80\r\n");
  EXPECT_TRUE(FileExistsSafe(Path(u"Quelt.dat")));
  ASSERT_TRUE(ReplaceFileAtomically(Path(u"Quelt.dat"), "50\r\n"));
  EXPECT_EQ(Read(u"Quelt.dat"), "50\r\n");
}

TEST_F(JapaneseFolder, TheExchangeFileIsReadAndWrittenBack) {
  Write(u"JWC_TEMP.TXT", "hk 30\r\nhp1 100 200\r\n");
  TJGdata jg;
  jg.OpenTempFile(Path(u"JWC_TEMP.TXT"));
  EXPECT_EQ(jg.Jikukaku, 30);
  EXPECT_EQ(jg.IPoints[1].x, 100);
  jg.SendMem(u"hq");
  jg.SaveTempFile(Path(u"JWC_TEMP.TXT"));
  EXPECT_EQ(Read(u"JWC_TEMP.TXT"), "hq\r\n");
}

}  // namespace
