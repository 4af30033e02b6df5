/*
 * Checks that FolderOf cuts a path just after its last slash, giving nothing without one, and that
 * ExecutablePath yields a path containing the test program's name.
 */
#include <gtest/gtest.h>

#include <kesmo/util/Platform.h>
#include "tests/common/U16.h"

using kesmo::ExecutablePath;
using kesmo::FolderOf;

TEST(FolderOf, KeepsTheTrailingSeparator) {
  EXPECT_EQ(FolderOf(u"/opt/kesmo/kesmo"), u"/opt/kesmo/");
  EXPECT_EQ(FolderOf(u"/kesmo"), u"/");
  EXPECT_EQ(FolderOf(u"kesmo"), u"");
}

TEST(ExecutablePath, NamesTheRunningTestProgram) {
  const std::u16string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find(u"test_util"), std::u16string::npos) << u8s(path);
}
