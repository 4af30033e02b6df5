#pragma once
// Whether a window placed at a stored position can be reached with the mouse.
// Both front ends ask this before they restore the dialog's last position.
#include <cstdint>
#include <vector>

namespace kesmo {

namespace placement {

// A screen's usable area (without task bars and panels) in screen pixels.
struct ScreenArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The piece of the caption that has to lie on one screen: wide and high
// enough to grab it with the mouse (or the whole caption when it is smaller).
inline constexpr int32_t kGrabWidth = 50;
inline constexpr int32_t kGrabHeight = 10;

// True when a window windowWidth pixels wide, with a caption captionHeight
// pixels high along its top edge, placed with its outer top-left corner at
// (left, top), has a piece of its caption at least kGrabWidth by kGrabHeight
// pixels on one of the screens. A caption reported lower than kGrabHeight (a
// frame the window system has not told yet) counts as kGrabHeight high. Any
// 32-bit position is answered without overflow.
bool CaptionReachable(int32_t left, int32_t top, int32_t windowWidth, int32_t captionHeight,
                      const std::vector<ScreenArea>& screens);

}  // namespace placement

}  // namespace kesmo
