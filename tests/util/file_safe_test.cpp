// File existence and deletion that never throw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <kesmo/util/MyFunc.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own under the system's temporary directory. The tests put
// files and links there, pass UTF-16 paths to the functions being tested, and check the result on
// disk through dir_.
class FileSafeTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kesmo_file_safe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown can leave a folder of the same name, whose old files would
    // upset the checks for missing ones.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::u16string MakeFile(const std::string& name) {
    // The temporary stream is destroyed at the end of this statement, so the file is closed before
    // its path is handed out.
    std::ofstream(dir_ / name) << "x";
    return Path(name);
  }
  std::u16string Path(const std::string& name) const { return (dir_ / name).u16string(); }

  fs::path dir_;
};

TEST_F(FileSafeTest, FileExistsOnlyForFiles) {
  const std::u16string file = MakeFile("a.txt");
  EXPECT_TRUE(FileExistsSafe(file));
  EXPECT_FALSE(FileExistsSafe(Path("missing.txt")));
  EXPECT_FALSE(FileExistsSafe(Path("missing/a.txt")));
  EXPECT_FALSE(FileExistsSafe(dir_.u16string()));  // a folder is no file
  EXPECT_FALSE(FileExistsSafe(u""));
}

TEST_F(FileSafeTest, FileExistsFollowsLinks) {
  const std::u16string file = MakeFile("target.txt");
  fs::create_symlink(dir_ / "target.txt", dir_ / "link.txt");
  // A link can be created without its target; gone.txt is never made.
  fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling.txt");
  EXPECT_TRUE(FileExistsSafe(Path("link.txt")));
  EXPECT_FALSE(FileExistsSafe(Path("dangling.txt")));
}

TEST_F(FileSafeTest, FileExistsTakesNonAsciiNames) {
  std::ofstream(dir_ / fs::path(u8"寸法.dat")) << "x";
  EXPECT_TRUE(FileExistsSafe((dir_ / fs::path(u8"寸法.dat")).u16string()));
}

TEST_F(FileSafeTest, DeleteRemovesAFile) {
  const std::u16string file = MakeFile("a.txt");
  EXPECT_TRUE(DeleteFileSafe(file));
  EXPECT_FALSE(fs::exists(dir_ / "a.txt"));
  // The same path now gives false, so true means that a file was really removed.
  EXPECT_FALSE(DeleteFileSafe(file));  // already gone
}

TEST_F(FileSafeTest, DeleteRefusesWithoutThrowing) {
  EXPECT_FALSE(DeleteFileSafe(u""));
  EXPECT_FALSE(DeleteFileSafe(Path("missing.txt")));
  EXPECT_FALSE(DeleteFileSafe(Path("no_folder/a.txt")));
  // a folder, even an empty one, is not deleted
  fs::create_directory(dir_ / "sub");
  // A bare std::filesystem::remove would delete an empty folder.
  EXPECT_FALSE(DeleteFileSafe(Path("sub")));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  // texts that are no valid path: a lone surrogate, an embedded NUL (which must
  // not reach the file named by the part before it)
  EXPECT_FALSE(DeleteFileSafe(u"\xD800"));
  EXPECT_FALSE(FileExistsSafe(u"\xD800"));
  // The count constructor keeps the NUL, where a plain literal would be cut at it. The text is the
  // path of the existing file "a", then NUL, then "b".
  const std::u16string withNul = MakeFile("a") + std::u16string(1, u'\0') + u"b";
  EXPECT_FALSE(FileExistsSafe(withNul));
  EXPECT_FALSE(DeleteFileSafe(withNul));
  EXPECT_TRUE(fs::exists(dir_ / "a"));
}

TEST_F(FileSafeTest, DeleteRemovesALinkNotItsTarget) {
  MakeFile("target.txt");
  fs::create_symlink(dir_ / "target.txt", dir_ / "link.txt");
  EXPECT_TRUE(DeleteFileSafe(Path("link.txt")));
  // symlink_status looks at the link itself; following it would also report false for a link left
  // behind without its target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "link.txt")));
  EXPECT_TRUE(fs::exists(dir_ / "target.txt"));
}

}  // namespace
