// The Windows sides of the platform seam, run under Wine with the Japanese
// ANSI code page 932.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <kesmo/util/Platform.h>
#include "tests/common/U16.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

using kesmo::AnsiToUtf16;
using kesmo::ExecutablePath;
using kesmo::FolderOf;
using kesmo::ReplaceFileAtomically;
using kesmo::Utf16ToAnsi;

namespace fs = std::filesystem;

namespace {

TEST(AnsiCodePage, WindowsCodePageWithOneQuestionMarkPerMissingCharacter) {
  ASSERT_EQ(GetACP(), 932u) << "the suite runs with the Japanese ANSI code page";
  EXPECT_EQ(Utf16ToAnsi(u"寸法ｶ①"), "\x90\xA1\x96\x40\xB6\x87\x40");
  EXPECT_EQ(AnsiToUtf16("\x90\xA1\x96\x40\xB6\x87\x40"), u"寸法ｶ①");
  // No look-alikes: neither "a" for "ä" nor the full-width minus for U+2212.
  EXPECT_EQ(Utf16ToAnsi(u"ä\u2212\U0001F600\xD800x"), "????x");
  EXPECT_EQ(AnsiToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  EXPECT_EQ(AnsiToUtf16("\x90"), u"\uFFFD");  // a lead byte without its trail byte
}

TEST(ExecutablePath, IsTheFullWindowsPathOfTheProgram) {
  const std::u16string path = ExecutablePath();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), u":\\") << u8s(path);
  EXPECT_NE(path.find(u"test_win32"), std::u16string::npos) << u8s(path);
  const std::u16string folder = FolderOf(path);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), u'\\');
}

class AtomicReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / (u"kesmo-win32-寸法-" + fs::path(name).u16string());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  static bool IsLink(const fs::path& p) {
    const DWORD attributes = GetFileAttributesW(p.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  }
  fs::path dir_;
};

TEST_F(AtomicReplace, ReplacesInAFolderWithAJapaneseName) {
  const fs::path target = dir_ / u"JWC_TEMP.TXT";
  ASSERT_TRUE(ReplaceFileAtomically(target.u16string(), "old\r\n"));
  ASSERT_TRUE(ReplaceFileAtomically(target.u16string(), "new\r\n"));
  EXPECT_EQ(Read(target), "new\r\n");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicReplace, AFileInUseStaysAsItWas) {
  const fs::path target = dir_ / "JWC_TEMP.TXT";
  ASSERT_TRUE(ReplaceFileAtomically(target.u16string(), "old"));
  // Another program holds the file open and lets nobody delete or replace it.
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ReplaceFileAtomically(target.u16string(), "new"));
  CloseHandle(held);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1u);  // no temporary file left behind
}

TEST_F(AtomicReplace, AReadOnlyFileStaysAsItWas) {
  const fs::path target = dir_ / "Quelt.dat";
  ASSERT_TRUE(ReplaceFileAtomically(target.u16string(), "old"));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(ReplaceFileAtomically(target.u16string(), "new"));
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicReplace, LeftoversOfAKilledWriterGoAtTheNextWriteOthersStay) {
  const fs::path target = dir_ / "JWC_TEMP.TXT";
  const auto write = [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "partial"; };
  write(dir_ / "JWC_TEMP.TXT.tmp-1f2c-3a0b9");
  // A writer that still holds its temporary file open keeps it.
  write(dir_ / "JWC_TEMP.TXT.tmp-2a-1");
  HANDLE held = CreateFileW((dir_ / "JWC_TEMP.TXT.tmp-2a-1").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  write(dir_ / "JWC_TEMP.TXT.tmp-xyz");  // not one of ours
  write(dir_ / "Quelt.dat.tmp-1f2c-3a0b9");
  ASSERT_TRUE(ReplaceFileAtomically(target.u16string(), "new"));
  CloseHandle(held);
  EXPECT_EQ(Read(target), "new");
  EXPECT_FALSE(fs::exists(dir_ / "JWC_TEMP.TXT.tmp-1f2c-3a0b9"));
  EXPECT_TRUE(fs::exists(dir_ / "JWC_TEMP.TXT.tmp-2a-1"));
  EXPECT_TRUE(fs::exists(dir_ / "JWC_TEMP.TXT.tmp-xyz"));
  EXPECT_TRUE(fs::exists(dir_ / "Quelt.dat.tmp-1f2c-3a0b9"));
  EXPECT_EQ(Entries(), 4u);
}

// Where the runtime can make a symbolic link, it stays one and its target is replaced.
TEST_F(AtomicReplace, ALinkStaysALink) {
  fs::create_directories(dir_ / "shared");
  const fs::path shared = dir_ / "shared" / "Quelt.dat", link = dir_ / "Quelt.dat";
  ASSERT_TRUE(ReplaceFileAtomically(shared.u16string(), "old"));
  // Wine creates a link that it then cannot show as one: no test there.
  if (!CreateSymbolicLinkW(link.c_str(), shared.c_str(), 0) || !IsLink(link))
    GTEST_SKIP() << "no usable symbolic links here";
  ASSERT_TRUE(ReplaceFileAtomically(link.u16string(), "new"));
  EXPECT_EQ(Read(shared), "new");
  EXPECT_TRUE(IsLink(link));
}

}  // namespace
