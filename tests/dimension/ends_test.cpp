/*
 * Checks how the two ends of a dimension line are worked out, from the room a mark takes up to the
 * finished wings and continuation line. MarkExtent gives the length one end needs,
 * ArrowsReversedFor weighs both extents and the text placement against the line's length, and
 * EndRulesFor combines these for the entered options and a layer scale. ComputeEnd then turns such
 * rules into the geometry of one end. It is called once per end, with that end's own point first
 * and the opposite point second, so swapping them turns the angle by 180 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dimension/DimensionEnds.h"

using kesmo::ArrowsReversedFor;
using kesmo::ComputeEnd;
using kesmo::DimensionEnd;
using kesmo::DimPoint;
using kesmo::EndRules;
using kesmo::EndRulesFor;
using kesmo::kLineArrow;
using kesmo::MarkExtent;
using kesmo::TextLayout;
using kesmo::TextPlacement;

namespace {

constexpr double kTol = 1e-10;
// These two offsets belong to the arrow length 3 and angle 15 set in ArrowRules and passed to
// MarkExtent below; changing one without the others breaks the expected values.
const double kC = 3 * std::cos(15 * std::numbers::pi / 180);  // along the line, about 2.9
const double kH = 3 * std::sin(15 * std::numbers::pi / 180);  // across it, about 0.78

void ExpectNear(const DimPoint& actual, const DimPoint& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what << ".x";
  EXPECT_NEAR(actual.y, expected.y, kTol) << what << ".y";
}

// The angle modulo 360, as a difference in (-180, 180].
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// The line arrow, kind 0, takes its length times the cosine of its angle and ignores the mark
// scale: 5 still gives kC. The other kinds multiply a base size by the mark scale, as in 7.5 x 2 =
// 15 for kind 1. The last argument multiplies every kind, as in 1.25 x 100 = 125 for kind 7.
TEST(MarkExtentTest, ByKindScaleAndLayerScale) {
  const struct {
    int32_t kind;
    double markScale, s, extent;
  } cases[] = {
      {0, 1, 1, kC},
      {0, 5, 1, kC},
      {0, 1, 100, 100 * kC},
      {1, 2, 1, 15},
      {11, 2, 1, 15},
      {6, 1, 1, 7.5},
      {9, 1, 1, 7.5},
      {2, 1, 1, 1.25},
      {3, 1, 1, 1.25},
      {4, 1, 1, 1.25},
      {5, 1, 1, 1.25},
      {7, 1, 100, 125},
      {8, 1, 1, 1.25 * std::sqrt(2.0)},
      {10, 2, 1, 2.5 * std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MarkExtent(c.kind, 3, 15, c.markScale, c.s), c.extent, kTol) << "kind " << c.kind;
  }
}

TEST(ReversalTest, EndsThatDoNotFitOrTextDrawnOut) {
  const double dot = MarkExtent(7, 3, 15, 1, 1);
  // Two dots need 1.25 + 1.25 = 2.5. A line of exactly that length still fits, so only a shorter
  // one reverses the ends.
  EXPECT_FALSE(ArrowsReversedFor(dot, dot, 2.5, TextPlacement::Centred));
  EXPECT_TRUE(ArrowsReversedFor(dot, dot, 2.4999, TextPlacement::Centred));

  const double triangle = MarkExtent(1, 3, 15, 2, 1);
  EXPECT_FALSE(ArrowsReversedFor(triangle, triangle, 30, TextPlacement::Centred));
  EXPECT_TRUE(ArrowsReversedFor(triangle, triangle, 29.999, TextPlacement::Centred));

  // The sum 2.5 x sqrt(2) has no exact double, so the bound is probed 1e-9 to either side instead
  // of at equality.
  const double wave = MarkExtent(8, 3, 15, 1, 1);
  EXPECT_TRUE(ArrowsReversedFor(wave, wave, 2.5 * std::sqrt(2.0) - 1e-9, TextPlacement::Centred));
  EXPECT_FALSE(ArrowsReversedFor(wave, wave, 2.5 * std::sqrt(2.0) + 1e-9, TextPlacement::Centred));

  // The arrows need about 5.8 of the 1000 available, so here the text placement alone causes the
  // reversal.
  EXPECT_TRUE(ArrowsReversedFor(kC, kC, 1000, TextPlacement::BeyondStart));
  EXPECT_TRUE(ArrowsReversedFor(kC, kC, 1000, TextPlacement::BeyondEnd));
}

TEST(EndRulesTest, LayerScaleAppliesToExtentsAndArrowLengthNotToMarkScale) {
  DimOptions entered;
  entered.StartMark = 7;  // "●": 1.25 x MarkScale 2 x s 100 = 250 each
  entered.EndMark = 7;
  entered.MarkScale = 2;
  entered.ArrowLength = 3;
  entered.ArrowAngle = 15;
  TextLayout centred;
  // The two extents sum to 500, so a length of 499 reverses the ends and 500 does not. The arrow
  // length becomes 3 x 100 = 300, while the overshoot argument 200 is passed through without being
  // multiplied again.
  const EndRules tight = EndRulesFor(entered, 100, 200, 499, centred);
  EXPECT_TRUE(tight.reversed);
  EXPECT_EQ(tight.arrowLength, 300);
  EXPECT_EQ(tight.markScale, 2);
  EXPECT_EQ(tight.reverseOvershoot, 200);
  EXPECT_FALSE(EndRulesFor(entered, 100, 200, 500, centred).reversed);

  TextLayout drawnOut;
  drawnOut.placement = TextPlacement::BeyondEnd;
  drawnOut.RunOut = 206;
  // A length of 5000 leaves ample room for the 500 needed, so the reversal must come from the
  // drawn-out text.
  const EndRules out = EndRulesFor(entered, 100, 200, 5000, drawnOut);
  EXPECT_TRUE(out.reversed);
  EXPECT_EQ(out.placement, TextPlacement::BeyondEnd);
  EXPECT_EQ(out.RunOut, 206);
}

// Line arrows 3 long at 15 degrees, ReverseOvershoot 2, A = (0, 100).
EndRules ArrowRules(bool reversed) {
  EndRules r;
  r.reversed = reversed;
  // The overshoot is set even for ends that are not reversed, so a missing continuation there is
  // due to the flag and not to a zero overshoot.
  r.reverseOvershoot = 2;
  r.arrowLength = 3;
  r.arrowAngle = 15;
  r.markScale = 1;
  return r;
}

const DimPoint kA{0, 100};

TEST(EndTest, ArrowsPointOutwardsWhenTheyFit) {
  const DimPoint B{1000, 100};
  const EndRules rules = ArrowRules(false);
  const DimensionEnd a = ComputeEnd(kA, B, kLineArrow, TextPlacement::BeyondStart, rules);
  // EndAngle is the direction from the opposite point to this end, here from B to A. Wing 1 leaves
  // the tip at EndAngle + 180 + 15 and wing 2 at EndAngle + 180 - 15, which is why wing 1 lies
  // above the line at A but below it at B.
  EXPECT_NEAR(AngleDifference(a.EndAngle, 180), 0, kTol);
  EXPECT_FALSE(a.continuation);
  ExpectNear(a.wing1.start, kA, "tip");
  ExpectNear(a.wing1.end, {kC, 100 + kH}, "A wing 1");
  ExpectNear(a.wing2.end, {kC, 100 - kH}, "A wing 2");

  const DimensionEnd b = ComputeEnd(B, kA, kLineArrow, TextPlacement::BeyondEnd, rules);
  EXPECT_NEAR(b.EndAngle, 0, kTol);
  EXPECT_FALSE(b.continuation);
  ExpectNear(b.wing1.end, {1000 - kC, 100 - kH}, "B wing 1");
  ExpectNear(b.wing2.end, {1000 - kC, 100 + kH}, "B wing 2");
}

TEST(EndTest, ReversedArrowsPointInwardsAndTheLineRunsOn) {
  const DimPoint B{5, 100};
  const EndRules rules = ArrowRules(true);
  const DimensionEnd a = ComputeEnd(kA, B, kLineArrow, TextPlacement::BeyondStart, rules);
  EXPECT_NEAR(AngleDifference(a.EndAngle, 0), 0, kTol);
  // AngleDifference would also accept 360 or a tiny negative angle, so the range from 0 up to but
  // excluding 360 is checked separately.
  EXPECT_GE(a.EndAngle, 0);
  EXPECT_LT(a.EndAngle, 360);
  // Fatal, because the optional continuation is dereferenced next.
  ASSERT_TRUE(a.continuation);
  ExpectNear(a.continuation->start, kA, "A continuation start");
  ExpectNear(a.continuation->end, {-2, 100}, "A continuation end");
  ExpectNear(a.wing1.end, {-kC, 100 - kH}, "A wing 1");
  ExpectNear(a.wing2.end, {-kC, 100 + kH}, "A wing 2");

  const DimensionEnd b = ComputeEnd(B, kA, kLineArrow, TextPlacement::BeyondEnd, rules);
  EXPECT_NEAR(b.EndAngle, 180, kTol);
  ASSERT_TRUE(b.continuation);
  ExpectNear(b.continuation->end, {7, 100}, "B continuation end");
  ExpectNear(b.wing1.end, {5 + kC, 100 + kH}, "B wing 1");
  ExpectNear(b.wing2.end, {5 + kC, 100 - kH}, "B wing 2");

  EndRules noOvershoot = rules;
  noOvershoot.reverseOvershoot = 0;
  EXPECT_FALSE(ComputeEnd(kA, B, kLineArrow, TextPlacement::BeyondStart, noOvershoot).continuation);
  // An overshoot as small as 5e-11 counts as none, so no tiny segment is produced.
  noOvershoot.reverseOvershoot = 5e-11;
  EXPECT_FALSE(ComputeEnd(kA, B, kLineArrow, TextPlacement::BeyondStart, noOvershoot).continuation);
}

TEST(EndTest, DrawnOutTextExtendsItsOwnEndOnly) {
  const DimPoint B{1000, 100};
  EndRules rules = ArrowRules(true);
  // The run-out applies only where the end passed to ComputeEnd matches this placement: B runs on
  // to 1000 + 206 = 1206, while A keeps its plain overshoot of 2.
  rules.placement = TextPlacement::BeyondEnd;
  rules.RunOut = 206;
  const DimensionEnd b = ComputeEnd(B, kA, kLineArrow, TextPlacement::BeyondEnd, rules);
  ASSERT_TRUE(b.continuation);
  ExpectNear(b.continuation->end, {1206, 100}, "under the text");
  const DimensionEnd a = ComputeEnd(kA, B, kLineArrow, TextPlacement::BeyondStart, rules);
  ASSERT_TRUE(a.continuation);
  ExpectNear(a.continuation->end, {-2, 100}, "overshoot at the other end");

  rules.reverseOvershoot = 0;  // the text's own end still runs on under it
  EXPECT_TRUE(ComputeEnd(B, kA, kLineArrow, TextPlacement::BeyondEnd, rules).continuation);
  EXPECT_FALSE(ComputeEnd(kA, B, kLineArrow, TextPlacement::BeyondStart, rules).continuation);
}

TEST(EndTest, MarkersCarryKindScaleAndAngle) {
  const DimPoint B{1000, 100};
  EndRules rules = ArrowRules(false);
  rules.markScale = 2;
  const DimensionEnd a = ComputeEnd(kA, B, 11, TextPlacement::BeyondStart, rules);
  EXPECT_EQ(a.kind, 11);
  EXPECT_EQ(a.markScale, 2);
  EXPECT_NEAR(AngleDifference(a.EndAngle, 180), 0, kTol);
  const DimensionEnd b = ComputeEnd(B, kA, 5, TextPlacement::BeyondEnd, rules);
  EXPECT_EQ(b.kind, 5);
  EXPECT_NEAR(b.EndAngle, 0, kTol);

  // A slanted dimension: the angles are those of B - A and A - B.
  const DimensionEnd slanted = ComputeEnd({10, 10}, {0, 0}, 3, TextPlacement::BeyondEnd, rules);
  // The end's own point comes first, so the direction is (10, 10) - (0, 0), which is 45 degrees;
  // the other order would give 225.
  EXPECT_NEAR(slanted.EndAngle, 45, 1e-9);
}

}  // namespace
