/*
 * Checks where a dimension line and its value text lie for a given axis angle J.
 * ComputeDimensionLine projects P1 and P2 onto the line through P3 along the axis, giving the feet
 * A and B, the length and the extension lines. TextAngleFor turns J into a readable angle, and
 * PlaceValueText uses that angle with P4 to choose the placement, run-out and text origin. The
 * cases start from the default Scene, change the fields they need and go through LineOf or
 * LayoutOf.
 */
#include <gtest/gtest.h>

#include "dimension/DimensionGeometry.h"

using kesmo::DimensionLine;
using kesmo::DimPoint;
using kesmo::DimSegment;
using kesmo::IsZeroLength;
using kesmo::MeasuredPoints;
using kesmo::ScaleToDrawing;
using kesmo::TextAngleFor;
using kesmo::TextLayout;
using kesmo::TextPlacement;

namespace {

constexpr double kTol = 1e-10;

void ExpectNear(const DimPoint& actual, const DimPoint& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what << ".x";
  EXPECT_NEAR(actual.y, expected.y, kTol) << what << ".y";
}

void ExpectNear(const DimSegment& actual, const DimSegment& expected, const char* what) {
  ExpectNear(actual.start, expected.start, what);
  ExpectNear(actual.end, expected.end, what);
}

// Unless a case says otherwise: J = 0, ExtOffset 2, ExtOvershoot 2, TextGap 0.5,
// text length 6, P1 = (0, 0), P2 = (1000, 0), P3 = (500, 100).
struct Scene {
  // The points stand in the order P1 to P4, and P3 and P4 coincide here. A case that changes P3
  // alone moves the line but leaves the text point behind.
  MeasuredPoints p{{0, 0}, {1000, 0}, {500, 100}, {500, 100}};
  double J = 0;
  double textLength = 6;
  double textGap = 0.5;
};

// ComputeDimensionLine and PlaceValueText have no using declaration above; argument-dependent
// lookup finds them through the type of the points.
DimensionLine LineOf(const Scene& s) { return ComputeDimensionLine(s.p, s.J, 2, 2); }
TextLayout LayoutOf(const Scene& s) {
  return PlaceValueText(s.p, s.J, TextAngleFor(s.J), s.textLength, s.textGap);
}

TEST(DimensionLineTest, FeetLengthAndExtensionLinesAboveAndBelow) {
  Scene above;
  const DimensionLine a = LineOf(above);
  ExpectNear(a.A, {0, 100}, "A");
  ExpectNear(a.B, {1000, 100}, "B");
  EXPECT_NEAR(a.d, 1000, kTol);
  // The extension line starts 2 away from the measured point and ends 2 past the dimension line: 0
  // + 2 and 100 + 2. Below the points both signs flip.
  ExpectNear(a.extensionAtP1, {{0, 2}, {0, 102}}, "extension at P1");
  ExpectNear(a.extensionAtP2, {{1000, 2}, {1000, 102}}, "extension at P2");

  Scene below;
  below.p.P3 = below.p.P4 = {500, -100};
  const DimensionLine b = LineOf(below);
  ExpectNear(b.A, {0, -100}, "A");
  ExpectNear(b.B, {1000, -100}, "B");
  ExpectNear(b.extensionAtP1, {{0, -2}, {0, -102}}, "extension at P1");
  ExpectNear(b.extensionAtP2, {{1000, -2}, {1000, -102}}, "extension at P2");
}

TEST(DimensionLineTest, EachExtensionLineRunsTowardsTheDimensionLine) {
  Scene between;
  // P1 now lies above the line at y = 100 and P2 below it, so each side needs its own direction:
  // at P1, 200 - 2 = 198 down to 100 - 2 = 98.
  between.p.P1 = {0, 200};
  const DimensionLine line = LineOf(between);
  ExpectNear(line.extensionAtP1, {{0, 198}, {0, 98}}, "extension at P1 (downwards)");
  ExpectNear(line.extensionAtP2, {{1000, 2}, {1000, 102}}, "extension at P2 (upwards)");
}

TEST(DimensionLineTest, PointLevelWithTheLineExtendsUpwards) {
  Scene level;
  // With P1 on the line there is no direction to take from the distance, so the upward one
  // applies. Offset and overshoot are both 2, so start and end coincide.
  level.p.P3 = {500, 0};
  const DimensionLine line = LineOf(level);
  ExpectNear(line.extensionAtP1, {{0, 2}, {0, 2}}, "extension at P1");
}

TEST(DimensionLineTest, LengthIsMeasuredAlongTheAxis) {
  Scene vertical;
  // Both points have x = 0, so on the horizontal axis their feet coincide, although the points are
  // 500 apart. Turning J to 90 measures that 500.
  vertical.p.P2 = {0, 500};
  vertical.p.P3 = {-100, 250};
  EXPECT_TRUE(IsZeroLength(LineOf(vertical).d));

  vertical.J = 90;
  const DimensionLine line = LineOf(vertical);
  EXPECT_FALSE(IsZeroLength(line.d));
  EXPECT_NEAR(line.d, 500, kTol);
  ExpectNear(line.A, {-100, 0}, "A");
  ExpectNear(line.B, {-100, 500}, "B");
  // The extension lines point from the measured points towards -x.
  ExpectNear(line.extensionAtP1, {{-2, 0}, {-102, 0}}, "extension at P1");
}

TEST(DimensionLineTest, ZeroLengthBound) {
  EXPECT_TRUE(IsZeroLength(0));
  EXPECT_TRUE(IsZeroLength(9.9e-11));
  // The bound is exclusive: a length of exactly 1e-10 is still drawn as a real one.
  EXPECT_FALSE(IsZeroLength(1e-10));
}

TEST(DimensionLineTest, ScaleMultipliesTheFourPaperDistancesOnly) {
  DimOptions o;
  o.TextGap = 0.5;
  o.ExtOffset = 2;
  o.ExtOvershoot = 3;
  o.ReverseOvershoot = 4;
  o.ArrowLength = 3;
  o.MarkScale = 1;
  const DimOptions s = ScaleToDrawing(o, 100);
  EXPECT_EQ(s.TextGap, 50);
  EXPECT_EQ(s.ExtOffset, 200);
  EXPECT_EQ(s.ExtOvershoot, 300);
  EXPECT_EQ(s.ReverseOvershoot, 400);
  // ArrowLength must stay unscaled here, because EndRulesFor multiplies it by the layer scale
  // itself; doing both would apply the scale twice.
  EXPECT_EQ(s.ArrowLength, 3);
  EXPECT_EQ(s.MarkScale, 1);
}

TEST(TextAngleTest, NeverUpsideDown) {
  const struct {
    double J, angle;
  } cases[] = {
      {0, 0},
      {30, 30},
      {90, 90},
      {180, 0},
      {210, 30},
      {270, 90},
      {135, 315},
      {315, 315},
      {-45, 315},
      {360, 0},
      {90.00000000005, 90.00000000005},
      {90.0000000002, 270.0000000002},
  };
  for (const auto& c : cases) EXPECT_NEAR(TextAngleFor(c.J), c.angle, kTol) << "J " << c.J;
}

// RunOut reaches from the dimension line's end to the far end of the text: for P4 at 1200 it is
// 200 + 6 = 206. Centred text starts half its length before P4, at 500 - 3 = 497, and the gap
// lifts it to 100.5.
TEST(TextPlacementTest, CentredAndDrawnOutBothPointOrders) {
  const struct {
    DimPoint P1, P2, P4;
    TextPlacement placement;
    double runOut;
    DimPoint origin;
  } cases[] = {
      {{0, 0}, {1000, 0}, {500, 100}, TextPlacement::Centred, 0, {497, 100.5}},
      // Straight above P1: the text ends at x = 0.
      {{0, 0}, {1000, 0}, {0, 100}, TextPlacement::BeyondStart, 6, {-6, 100.5}},
      // R = (1203, 100); the text runs from 1200 to 1206.
      {{0, 0}, {1000, 0}, {1200, 100}, TextPlacement::BeyondEnd, 206, {1200, 100.5}},
      // The start is the right-hand end: beyond the start, shift +3.
      {{1000, 0}, {0, 0}, {1200, 100}, TextPlacement::BeyondStart, 206, {1200, 100.5}},
      // ... and beyond the end on the left, shift -3.
      {{1000, 0}, {0, 0}, {-200, 100}, TextPlacement::BeyondEnd, 206, {-206, 100.5}},
      // Within 1e-10 of an end counts as beyond it.
      {{0, 0}, {1000, 0}, {5e-11, 100}, TextPlacement::BeyondStart, 6, {-6, 100.5}},
      {{0, 0}, {1000, 0}, {1000 - 5e-11, 100}, TextPlacement::BeyondEnd, 6, {1000, 100.5}},
      {{0, 0}, {1000, 0}, {1e-9, 100}, TextPlacement::Centred, 0, {1e-9 - 3, 100.5}},
  };
  for (const auto& c : cases) {
    Scene s;
    s.p.P1 = c.P1;
    s.p.P2 = c.P2;
    s.p.P4 = c.P4;
    const TextLayout layout = LayoutOf(s);
    EXPECT_EQ(layout.placement, c.placement) << "P4.x " << c.P4.x;
    EXPECT_NEAR(layout.RunOut, c.runOut, kTol) << "P4.x " << c.P4.x;
    ExpectNear(layout.TextOrigin, c.origin, "TextOrigin");
    // TextDir is a vector of length 10 along the text angle, not a unit vector.
    ExpectNear(layout.TextDir, {10, 0}, "TextDir");
  }
}

TEST(TextPlacementTest, CoincidingEndsTakeTheSecondTest) {
  Scene s;
  s.p.P2 = {1e-10, 0};
  // P4 lies within 1e-10 of both ends, so it counts as beyond either one, and the result for the
  // end wins.
  s.p.P4 = {5e-11, 100};
  EXPECT_EQ(LayoutOf(s).placement, TextPlacement::BeyondEnd);
}

TEST(TextPlacementTest, GapAndScaleMoveTheText) {
  Scene s;
  s.textGap = -0.5;
  ExpectNear(LayoutOf(s).TextOrigin, {497, 99.5}, "negative gap: below the line");
  s.textGap = 50;  // 0.5 at scale 100
  s.textLength = 600;
  // Half of 600 is taken from 500, giving 200, and the gap of 50 is added to 100.
  ExpectNear(LayoutOf(s).TextOrigin, {200, 150}, "scale 100");
}

TEST(TextPlacementTest, RotatedAxisTurnsTextAndOffsets) {
  Scene s;
  s.J = 90;
  s.p.P2 = {0, 1000};
  s.p.P3 = s.p.P4 = {-100, 500};
  const TextLayout layout = LayoutOf(s);
  EXPECT_EQ(layout.placement, TextPlacement::Centred);
  // R = (-100, 500); the text's offset (-3, 0.5) turned by 90 degrees is (-0.5, -3).
  ExpectNear(layout.TextOrigin, {-100.5, 497}, "TextOrigin");
  ExpectNear(layout.TextDir, {0, 10}, "TextDir");

  s.J = 135;  // reads as 315: from upper left to lower right
  // The points still belong to the 90-degree scene, so only the direction is compared: 10 times
  // the cosine and sine of 315 degrees.
  ExpectNear(LayoutOf(s).TextDir, {7.0710678118654752, -7.0710678118654752}, "TextDir at 135");
}

}  // namespace
