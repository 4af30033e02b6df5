/*
 * Builds scenes from short command texts and checks the resulting paper geometry, colours and
 * counters. One model, the drawing, supplies the sheet, layer-group scales, text types and
 * indicated points; a second, the commands, supplies the entities to draw. BuildScene joins the
 * two: positions are divided by the scale of their layer group, while marker and text sizes stay
 * as on paper. Entities that give no picture must raise a counter or vanish without disturbing
 * their neighbours, so several tests place a plain line beside them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "exchange/EntityStore.h"
#include "host/Scene.h"
#include "tests/common/ModelFromText.h"

using kesmo::GrowByStorageRule;
using kesmo::host::BuildScene;
using kesmo::host::kMaxDrawnEntities;
using kesmo::host::Scene;
using kesmo::host::ScenePoint;
using kesmo::host::SceneShape;
using kesmo::host::SceneText;
using kesmo::host::ShapeRole;

namespace {

constexpr double kEps = 1e-9;

// Layer group 0 is at 1:50 and group 1 at 1:100. The text type rows are read by column: type 3 has
// width 4, height 5, spacing 0.5 and colour 3. Changing a number here shifts the expected values
// in the tests below.
const char kEnvironment[] =
    "hs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "hzs 420 297\n"
    "hcw 2 2.5 4 4 5 6 7 8 9 10\n"
    "hch 2 2.5 5 4 5 6 7 8 9 10\n"
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\n"
    "hcc 2 2 3 2 2 2 2 2 2 2\n"
    "lg0\n";

// Red sits in the lowest byte and blue in the third, so pure blue is 255 * 65536 and the plain
// number 255 is pure red.
int32_t Packed(int r, int g, int b) { return r + g * 256 + b * 65536; }

// The scene of the command lines, drawn into a drawing of kEnvironment.
Scene SceneOf(const std::string& commandLines) {
  TJGdata drawing, commands;
  LoadModel(drawing, kEnvironment);
  LoadModel(commands, commandLines);
  return BuildScene(drawing, commands);
}

TEST(Scene, LinesAreScaledByTheScaleOfTheirLayerGroup) {
  // The same length lands differently per group: 1000 / 50 = 20 in group 0, but -1000 / 100 = -10
  // in group 1.
  const Scene scene = SceneOf("lg0\nlc2\n0 0 1000 500\nlg1\nlc6\nlt2\n-1000 0 0 0");
  ASSERT_EQ(scene.shapes.size(), 2u);
  EXPECT_NEAR(scene.shapes[0].points[1].x, 20, kEps);
  EXPECT_NEAR(scene.shapes[0].points[1].y, 10, kEps);
  EXPECT_EQ(scene.shapes[0].rgb, Packed(0, 0, 0));
  EXPECT_NEAR(scene.shapes[1].points[0].x, -10, kEps);
  EXPECT_EQ(scene.shapes[1].rgb, Packed(0, 0, 255));
  EXPECT_EQ(scene.shapes[1].lineType, 2);
  EXPECT_DOUBLE_EQ(scene.sheetWidth, 420);
  EXPECT_DOUBLE_EQ(scene.sheetHeight, 297);
}

TEST(Scene, IndicatedPointsOneToFourAtTheCurrentLayerGroupsScale) {
  TJGdata drawing, commands;
  // Point 3 is not given and point 5 is outside the range of one to four, so index 2 holds number
  // 4, at 500 / 50 = 10 and 250 / 50 = 5.
  LoadModel(drawing, std::string(kEnvironment) + "hp1 0 0\nhp2 1000 0\nhp4 500 250\nhp5 9 9");
  const Scene scene = BuildScene(drawing, commands);
  ASSERT_EQ(scene.indicated.size(), 3u);
  EXPECT_EQ(scene.indicated[2].number, 4);
  EXPECT_NEAR(scene.indicated[2].at.x, 10, kEps);
  EXPECT_NEAR(scene.indicated[2].at.y, 5, kEps);
  EXPECT_TRUE(scene.shapes.empty());
}

TEST(Scene, TextsTakeTheHostsTextTypeOrTheirFreeSize) {
  // The first text takes size and colour from type 3 and its angle from the direction (0, 10); the
  // second carries its own width 2.5, height 3, spacing 0 and colour 5. Only the origins are
  // scaled: 100 / 50 = 2 and 200 / 50 = 4.
  const Scene scene = SceneOf("cn3\nch 100 200 0 10 \"AB\ncn0 2.5 3 0 5\nch 0 0 10 0 \"寸法");
  ASSERT_EQ(scene.texts.size(), 2u);
  const SceneText& typed = scene.texts[0];
  EXPECT_DOUBLE_EQ(typed.width, 4);
  EXPECT_DOUBLE_EQ(typed.height, 5);
  EXPECT_DOUBLE_EQ(typed.spacing, 0.5);
  EXPECT_EQ(typed.rgb, Packed(0, 192, 0));  // colour 3 of text type 3
  EXPECT_NEAR(typed.angle, 90, kEps);
  EXPECT_NEAR(typed.origin.x, 2, kEps);
  EXPECT_NEAR(typed.origin.y, 4, kEps);
  // Two characters of 4 / 2 + 0.5 / 2 = 2.25 each make 4.5.
  EXPECT_NEAR(typed.length, 2 * (2 + 0.25), kEps);  // half-width: half the width and spacing
  EXPECT_EQ(typed.text, u"AB");
  const SceneText& free = scene.texts[1];
  EXPECT_DOUBLE_EQ(free.width, 2.5);
  EXPECT_DOUBLE_EQ(free.height, 3);
  EXPECT_EQ(free.rgb, Packed(192, 0, 192));
  EXPECT_NEAR(free.length, 5, kEps);  // two full-width characters
}

TEST(Scene, DimensionEntityIsItsLineAndItsText) {
  const Scene scene = SceneOf("cn3\nmsg\n0 0 1000 0\ncs 480 20 10 0 \"1000");
  ASSERT_EQ(scene.shapes.size(), 1u);
  EXPECT_EQ(scene.shapes[0].role, ShapeRole::Line);
  ASSERT_EQ(scene.texts.size(), 1u);
  EXPECT_TRUE(scene.texts[0].dimension);
  EXPECT_EQ(scene.texts[0].text, u"1000");
}

// Markers keep their paper size at any scale; magnification and angle apply.
TEST(Scene, MarkersAtTheirMagnificationAndAngle) {
  // The numbers after the position are magnification, angle and marker code. The first marker's
  // centre lies at 500 / 50 = 10, while its radius is not divided by the scale.
  const Scene scene = SceneOf("pn4\npt 500 0 2 90 7\npt 0 0 1 180 1");
  ASSERT_EQ(scene.shapes.size(), 2u);
  const SceneShape& dot = scene.shapes[0];
  EXPECT_EQ(dot.role, ShapeRole::Marker);
  EXPECT_EQ(dot.markerCode, 7);
  EXPECT_TRUE(dot.filled);
  EXPECT_EQ(dot.rgb, Packed(192, 192, 0));
  for (const ScenePoint& p : dot.points)
    EXPECT_NEAR(std::hypot(p.x - 10, p.y), 2.5, 1e-9);  // radius 1.25 at magnification 2
  const SceneShape& triangle = scene.shapes[1];
  EXPECT_FALSE(triangle.filled);
  ASSERT_EQ(triangle.points.size(), 3u);
  EXPECT_NEAR(triangle.points[1].x, 0, kEps);    // the tip at the point ...
  EXPECT_NEAR(triangle.points[0].x, 7.5, kEps);  // ... the body behind it, against 180°
  EXPECT_NEAR(triangle.points[2].x, 7.5, kEps);
  // The two rear corners mirror each other about the x axis, since the marker's direction of 180°
  // lies along it.
  EXPECT_NEAR(triangle.points[0].y, -triangle.points[2].y, kEps);
}

// Arc solids fill to the centre, or with code 100 to their chord; ring solids fill
// the band between their radii; a full turn for a sweep of 0 or 360 and more.
TEST(Scene, ArcAndRingSolidsAreFilledShapes) {
  const Scene scene = SceneOf(
      "lc10 255\n"
      "sc 0 0 500 1 0 0 90 0\n"      // sector
      "se 0 0 500 1 0 0 90 100\n"    // segment
      "sc 0 0 500 1 0 0 0 5\n"       // full turn
      "so 0 0 500 1 0 90 -90 250\n"  // band from 0° to 90°
      "sg 0 0 500 0.5 30 0 360 250");
  ASSERT_EQ(scene.shapes.size(), 5u);
  EXPECT_EQ(scene.undrawable, 0);
  for (const SceneShape& s : scene.shapes) {
    EXPECT_EQ(s.role, ShapeRole::Solid);
    EXPECT_TRUE(s.filled && s.closed);
    EXPECT_EQ(s.rgb, Packed(255, 0, 0));
  }
  const SceneShape& sector = scene.shapes[0];
  EXPECT_NEAR(sector.points.front().x, 10, kEps);  // radius 500 at 1:50
  EXPECT_NEAR(sector.points.front().y, 0, kEps);
  // The centre is appended after the arc, so the arc's own end is the last point but one.
  EXPECT_NEAR(sector.points[sector.points.size() - 2].x, 0, kEps);
  EXPECT_NEAR(sector.points[sector.points.size() - 2].y, 10, kEps);
  EXPECT_NEAR(sector.points.back().x, 0, kEps);  // the centre closes the sector
  EXPECT_NEAR(sector.points.back().y, 0, kEps);
  const SceneShape& segment = scene.shapes[1];
  // A segment has the same arc points as the sector but no centre, hence one point fewer.
  EXPECT_EQ(segment.points.size(), sector.points.size() - 1);
  EXPECT_NEAR(segment.points.back().y, 10, kEps);  // the arc's end: the chord closes it
  // Every point lies on the circle: a full turn must not add the centre, which would cut a notch
  // into the outline.
  for (const ScenePoint& p : scene.shapes[2].points) EXPECT_NEAR(std::hypot(p.x, p.y), 10, kEps);
  const SceneShape& band = scene.shapes[3];
  for (const ScenePoint& p : band.points) {
    const double r = std::hypot(p.x, p.y);
    EXPECT_TRUE(std::abs(r - 10) < kEps || std::abs(r - 5) < kEps) << r;
    // Both coordinates staying at or above zero rules out a band drawn over the other three
    // quarters.
    EXPECT_GE(p.x, -kEps);
    EXPECT_GE(p.y, -kEps);
  }
  // The outline starts on the outer arc at 0° and comes back along the inner one, so it ends at x
  // = 5.
  EXPECT_NEAR(band.points.front().x, 10, kEps);
  EXPECT_NEAR(band.points.back().x, 5, kEps);
  // Flatness 0.5 across the tilt of 30°: the outer ring reaches 10 along it, 5 across.
  double along = 0, across = 0;
  for (const ScenePoint& p : scene.shapes[4].points) {
    const double a = 30 * std::numbers::pi / 180;
    // Turning each point back by 30° gives its distance along and across the tilted axes; the
    // outer ring sets both maxima.
    along = std::max(along, std::abs(p.x * std::cos(a) + p.y * std::sin(a)));
    across = std::max(across, std::abs(-p.x * std::sin(a) + p.y * std::cos(a)));
  }
  EXPECT_NEAR(along, 10, kEps);
  // The looser tolerance leaves room for an outline whose points do not fall exactly on the short
  // axis.
  EXPECT_NEAR(across, 5, 1e-3);
}

// A block is a mark at its point (placed at the scale, sized on paper) and its name.
TEST(Scene, BlocksAreAMarkAndTheirName) {
  const Scene scene = SceneOf("lc6\nBL 500 1000 \"Door A");
  ASSERT_EQ(scene.shapes.size(), 1u);
  const SceneShape& mark = scene.shapes[0];
  EXPECT_EQ(mark.role, ShapeRole::Block);
  EXPECT_EQ(mark.rgb, Packed(0, 0, 255));
  ScenePoint centre;
  // Adding quarters gives the mean only because the mark has four points.
  for (const ScenePoint& p : mark.points) centre = {centre.x + p.x / 4, centre.y + p.y / 4};
  EXPECT_NEAR(centre.x, 10, kEps);
  EXPECT_NEAR(centre.y, 20, kEps);
  // The width of 2 is a paper size; divided by the scale of 50 it would be 0.04.
  EXPECT_NEAR(std::abs(mark.points[0].x - mark.points[2].x), 2, kEps);
  ASSERT_EQ(scene.texts.size(), 1u);
  EXPECT_TRUE(scene.texts[0].blockName);
  EXPECT_EQ(scene.texts[0].text, u"Door A");
  EXPECT_GT(scene.texts[0].origin.x, 10);
}

// Arc and ring solids that give no shape, and an unknown kind, are counted.
TEST(Scene, WhatCannotBeDrawnIsCounted) {
  TJGdata drawing, commands;
  LoadModel(drawing, kEnvironment);
  // Only the line can be drawn. The first ring has equal radii of 5, the sector has flatness 0,
  // and the last ring's inner radius 9 exceeds its outer 5; with kind 99 added below, that makes
  // four.
  LoadModel(commands, "0 0 10 0\nso 0 0 5 1 0 0 90 5\nsc 0 0 5 0 0 0 90 0\nso 0 0 5 1 0 0 90 9");
  commands.SetEntNo(99, 0);
  const Scene scene = BuildScene(drawing, commands);
  EXPECT_EQ(scene.shapes.size(), 1u);
  EXPECT_EQ(scene.undrawable, 4);
}

TEST(Scene, GeometryThatIsNoNumberIsLeftOut) {
  TJGdata drawing, commands;
  LoadModel(drawing, kEnvironment);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The entity entry stores the index of its record, so it must take the count before the array
  // grows; the other order would point past the new record.
  commands.SetEntNo(1, commands.EntLineN);
  GrowByStorageRule(commands.EntLine, commands.EntLineN) = {{}, 0, nan, 0, 1, 1};
  commands.SetEntNo(4, commands.EntTextN);
  TJwwEntText& text = GrowByStorageRule(commands.EntText, commands.EntTextN);
  text.x1 = std::numeric_limits<double>::infinity();
  text.x2 = 1;
  text.mw = text.mh = 3;
  text.st = u"x";
  // A sound line after the two bad entities shows that they do not end the drawing.
  commands.SetEntNo(1, commands.EntLineN);
  GrowByStorageRule(commands.EntLine, commands.EntLineN) = {{}, 0, 0, 0, 1, 1};
  const Scene scene = BuildScene(drawing, commands);
  EXPECT_EQ(scene.shapes.size(), 1u);
  EXPECT_TRUE(scene.texts.empty());
}

// Values that are finite on their own but cannot make a picture: the entity is
// left out whole and counted, and what follows is still drawn.
TEST(Scene, EntitiesThatCannotBeDrawnAreCountedAndLeftOut) {
  // Several values overflow only once combined: 1e308 - (-1e308) exceeds the largest double. The
  // dimension's own line would fit, so one shape in the scene proves that its line is dropped
  // together with its text.
  const struct {
    const char* name;
    const char* lines;
  } cases[] = {
      {"text of type 0 at 1e308", "cn0 1e308 1e308 0 1\nch 0 0 1 0 \"WWWW"},
      {"arc whose angles differ by more than a double", "ci 0 0 100 -1e308 1e308 1 0"},
      {"line beyond the paper's reach", "0 0 1e300 0"},
      {"circle of a huge radius", "ci 0 0 1e300"},
      {"circle of no radius", "ci 0 0 0"},
      {"marker at a huge magnification", "pt 0 0 1e300 0 7"},
      {"text stretched a 1e300 times", "cn0 1e-300 1 0 1\nch 0 0 1 0 \"A"},
      {"dimension whose text is huge", "cn0 1e308 1e308 0 1\nmsg\n0 0 1000 0\ncs 0 0 1 0 \"1"},
  };
  for (const auto& c : cases) {
    // The appended line must survive as the only shape, its end at 1000 / 50 = 20.
    const Scene scene = SceneOf(std::string(c.lines) + "\n0 0 1000 0");
    EXPECT_EQ(scene.undrawable, 1) << c.name;
    EXPECT_TRUE(scene.texts.empty()) << c.name;
    ASSERT_EQ(scene.shapes.size(), 1u) << c.name;
    EXPECT_EQ(scene.shapes[0].role, ShapeRole::Line) << c.name;
    EXPECT_NEAR(scene.shapes[0].points[1].x, 20, kEps) << c.name;
  }
}

TEST(Scene, EntitiesBeyondTheLimitAreCountedAndLeftOut) {
  std::string lines;
  // Three drawable lines too many must show up in overLimit alone, not among the undrawable ones.
  for (int32_t i = 0; i < kMaxDrawnEntities + 3; ++i) lines += "0 0 1 1\n";
  const Scene scene = SceneOf(lines);
  EXPECT_EQ(scene.shapes.size(), static_cast<std::size_t>(kMaxDrawnEntities));
  EXPECT_EQ(scene.overLimit, 3);
  EXPECT_EQ(scene.undrawable, 0);
}

}  // namespace
