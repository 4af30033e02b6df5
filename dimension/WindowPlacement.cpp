#include <algorithm>

#include <kesmo/dimension/WindowPlacement.h>

namespace kesmo {

namespace placement {

namespace {

// Length of the overlap of [a, a + aLength) and [b, b + bLength); 64-bit
// arithmetic, so that no sum of 32-bit values can overflow.
int64_t Overlap(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
  return std::max<int64_t>(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

}  // namespace

bool CaptionReachable(int32_t left, int32_t top, int32_t windowWidth, int32_t captionHeight,
                      const std::vector<ScreenArea>& screens) {
  const int64_t width = std::max<int64_t>(windowWidth, 1);
  const int64_t caption = std::max<int64_t>(captionHeight, kGrabHeight);
  const int64_t needWidth = std::min<int64_t>(width, kGrabWidth);
  for (const ScreenArea& screen : screens) {
    if (Overlap(left, width, screen.left, screen.width) >= needWidth &&
        Overlap(top, caption, screen.top, screen.height) >= kGrabHeight)
      return true;
  }
  return false;
}

}  // namespace placement

}  // namespace kesmo
