/*
 * Builds marker outlines as plain point lists, computed afresh on each call with no shared state.
 * MarkerShape picks a shape by its code and wraps a helper's points in a MarkerPart, whose two
 * flags are closed and then filled. Nothing here places, turns or scales a marker: the points stay
 * in its own frame.
 */
#include "host/MarkerShapes.h"

#include <cmath>
#include <numbers>

namespace kesmo::host {

namespace {

constexpr double kPointedLength = 7.5;
constexpr double kHalfSize = 1.25;
constexpr int kRoundSegments = 48;

std::vector<ScenePoint> Ellipse(double rx, double ry) {
  std::vector<ScenePoint> points;
  // The first point is not repeated: 48 steps of 7.5 degrees stop at 352.5, so the last edge
  // exists only when the part is marked closed.
  for (int i = 0; i < kRoundSegments; ++i) {
    const double t = 2 * std::numbers::pi * i / kRoundSegments;
    points.push_back({rx * std::cos(t), ry * std::sin(t)});
  }
  return points;
}

// A triangle with its tip at the origin, opening by halfAngle degrees to each side.
std::vector<ScenePoint> Pointed(double halfAngleDeg) {
  // Half the opening at the back end: 15 degrees gives 7.5 · tan 15° ≈ 2.01, 30 degrees gives
  // about 4.33.
  const double half = kPointedLength * std::tan(halfAngleDeg * std::numbers::pi / 180);
  return {{-kPointedLength, half}, {0, 0}, {-kPointedLength, -half}};
}

std::vector<ScenePoint> Square() {
  return {{-kHalfSize, -kHalfSize},
          {kHalfSize, -kHalfSize},
          {kHalfSize, kHalfSize},
          {-kHalfSize, kHalfSize}};
}

// One wave along the diagonal from (-1.25, -1.25) to (1.25, 1.25), like a tilde.
std::vector<ScenePoint> DiagonalWave() {
  std::vector<ScenePoint> points;
  const double c = std::sqrt(0.5);
  constexpr int kSteps = 24;
  // The bound is inclusive, so the 25 points take in t = -1 and t = 1, where the sine is 0 and the
  // wave ends on the diagonal.
  for (int i = 0; i <= kSteps; ++i) {
    const double t = -1.0 + 2.0 * i / kSteps;
    const double along = t * kHalfSize * std::numbers::sqrt2;
    const double across = 0.45 * std::sin(std::numbers::pi * t);
    // A turn by 45 degrees, c being both its cosine and sine. At t = 1, along is about 1.77 and
    // the point is (1.25, 1.25).
    points.push_back({c * along - c * across, c * along + c * across});
  }
  return points;
}

}  // namespace

std::vector<MarkerPart> MarkerShape(int32_t code) {
  switch (code) {
    case 1:
    case 11:
      return {{Pointed(15), true, false}};  // △
    case 2:
      return {{Square(), true, false}};  // □
    case 3:
      return {{Ellipse(kHalfSize, 1.6), true, false}};  // Ｏ, taller than wide
    case 4:
      return {{Ellipse(kHalfSize, kHalfSize), true, false}};  // ○
    case 5:
      return {{Square(), true, true}};  // ■
    case 6:
      return {{Pointed(15), true, true}};  // ▲
    case 7:
      return {{Ellipse(kHalfSize, kHalfSize), true, true}};  // ●
    case 8:
      return {{DiagonalWave(), false, false}};  // ～
    case 9:
      return {{Pointed(30), false, false}};  // ＞
    case 10:
      return {{{{-kHalfSize, -kHalfSize}, {kHalfSize, kHalfSize}}, false, false}};  // ／
    // The cross takes two parts, since a single open outline would join its two strokes.
    default:
      return {{{{-kHalfSize, 0}, {kHalfSize, 0}}, false, false},
              {{{0, -kHalfSize}, {0, kHalfSize}}, false, false}};
  }
}

}  // namespace kesmo::host
