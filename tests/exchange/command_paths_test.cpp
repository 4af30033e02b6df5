// Where a command finds its folder and its exchange file.
#include <gtest/gtest.h>

#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Platform.h>

namespace {

TEST(CommandPaths, TheFolderOfTheRunningProgramAndTheExchangeFileInIt) {
  const kesmo::CommandPaths paths = kesmo::GetCommandPaths();
  const std::u16string program = kesmo::ExecutablePath();
  ASSERT_FALSE(paths.exeDir.empty());
  EXPECT_EQ(program.rfind(paths.exeDir, 0), 0u);  // the program lies in it
  EXPECT_EQ(program.find_first_of(u"/\\", paths.exeDir.size()), std::u16string::npos);
  EXPECT_EQ(paths.tempFile, paths.exeDir + u"JWC_TEMP.TXT");
}

// Without a folder there is no exchange file either: never one in whatever
// the current folder happens to be.
TEST(CommandPaths, AnExecutableWithoutAFolderGivesNoPaths) {
  const kesmo::CommandPaths none = kesmo::CommandPathsOf(u"kesmo");
  EXPECT_TRUE(none.exeDir.empty());
  EXPECT_TRUE(none.tempFile.empty());
  EXPECT_TRUE(kesmo::CommandPathsOf(u"").tempFile.empty());

  const kesmo::CommandPaths root = kesmo::CommandPathsOf(u"/kesmo");
  EXPECT_EQ(root.exeDir, u"/");
  EXPECT_EQ(root.tempFile, u"/JWC_TEMP.TXT");
}

}  // namespace
