// Whether a restored window can be grabbed by its caption.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include <kesmo/dimension/WindowPlacement.h>

namespace placement = kesmo::placement;

namespace {

using placement::CaptionReachable;
using placement::ScreenArea;

constexpr int32_t kWidth = 515;   // the dialog with its frame
constexpr int32_t kCaption = 30;  // title bar and top border

struct Case {
  int32_t left, top;
  bool reachable;
};

TEST(WindowPlacement, OneScreenNeedsAGrabbablePieceOfTheCaption) {
  const std::vector<ScreenArea> screen{{0, 0, 1280, 1024}};
  const Case cases[] = {
      {50, 50, true},
      {1275, 1020, false},     // 5 x 4 pixels of the window on screen
      {1280 - 50, 500, true},  // exactly the grab width at the right edge
      {1280 - 49, 500, false},
      {50 - kWidth, 500, true},  // exactly the grab width at the left edge
      {49 - kWidth, 500, false},
      {100, 1024 - 10, true},  // the caption's top 10 rows above the bottom edge
      {100, 1024 - 9, false},
      {100, 10 - kCaption, true},  // only the caption's lower 10 rows on screen
      {100, 9 - kCaption, false},
      {100, 900, true},  // the caption is on screen, the body below it need not be
      {INT32_MAX, INT32_MAX, false},
      {INT32_MIN, INT32_MIN, false},
      {INT32_MAX - 100, 50, false},
      {INT32_MIN, 50, false},
      {50, INT32_MIN, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionReachable(c.left, c.top, kWidth, kCaption, screen), c.reachable)
        << c.left << ", " << c.top;
}

TEST(WindowPlacement, ThePieceMustLieOnOneScreen) {
  // A second screen on the left of the first, placed at negative coordinates.
  const std::vector<ScreenArea> screens{{0, 0, 1280, 1024}, {-1920, 0, 1920, 1080}};
  EXPECT_TRUE(CaptionReachable(-1000, 1050, kWidth, kCaption, screens));  // below the first's edge
  EXPECT_FALSE(CaptionReachable(-1000, 1075, kWidth, kCaption, screens));
  // 30 pixels of the caption on each of two screens do not add up to a piece to grab.
  const std::vector<ScreenArea> sideBySide{{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
  EXPECT_FALSE(CaptionReachable(1000 - 30, 100, 60, kCaption, sideBySide));
  EXPECT_TRUE(CaptionReachable(1000 - 30, 100, 90, kCaption, sideBySide));
  EXPECT_FALSE(CaptionReachable(50, 50, kWidth, kCaption, {}));
}

TEST(WindowPlacement, SmallOrUnknownSizesAndHugeScreens) {
  const std::vector<ScreenArea> screen{{0, 0, 1280, 1024}};
  // A window narrower than the grab width needs its whole width on screen.
  EXPECT_TRUE(CaptionReachable(1280 - 40, 10, 40, kCaption, screen));
  EXPECT_FALSE(CaptionReachable(1280 - 39, 10, 40, kCaption, screen));
  // A caption the window system has not reported yet counts as the grab height.
  EXPECT_TRUE(CaptionReachable(100, 1024 - 10, kWidth, 0, screen));
  EXPECT_FALSE(CaptionReachable(100, 1024 - 9, kWidth, 0, screen));
  // Screen areas at the far ends of the coordinate range do not overflow.
  const std::vector<ScreenArea> far{{INT32_MAX - 1000, INT32_MAX - 1000, INT32_MAX, INT32_MAX}};
  EXPECT_TRUE(CaptionReachable(INT32_MAX - 500, INT32_MAX - 500, kWidth, kCaption, far));
  EXPECT_FALSE(CaptionReachable(INT32_MIN, INT32_MIN, kWidth, kCaption, far));
}

}  // namespace
