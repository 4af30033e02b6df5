// Colour values packed from red, green and blue.
#include <gtest/gtest.h>

#include <kesmo/util/MyFunc.h>

namespace {

TEST(MakeRGB, PacksWithoutMasking) {
  EXPECT_EQ(MakeRGB(0, 0, 0), 0);
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(0, 255, 0), 255 * 256);
  EXPECT_EQ(MakeRGB(0, 0, 255), 255 * 65536);
  EXPECT_EQ(MakeRGB(192, 192, 192), 192 + 192 * 256 + 192 * 65536);
  // components outside 0..255 spill into their neighbours
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
  EXPECT_EQ(MakeRGB(0, -1, 1), 65536 - 256);
  // 32-bit arithmetic wraps
  EXPECT_EQ(MakeRGB(0, 0, 32768), -2147483647 - 1);
  EXPECT_EQ(MakeRGB(2147483647, 1, 0), -2147483647 - 1 + 255);
}

}  // namespace
