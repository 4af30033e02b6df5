// The dialog table at display scales other than 100 %: rounding of single
// edges, and the whole table scaled without overlaps, gaps or lost pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogScale.h>
#include <kesmo/dimension/RadioLayout.h>

namespace dialog = kesmo::dialog;

namespace {

using dialog::ControlKind;
using dialog::ControlSpec;
using dialog::Rect;
using dialog::ScaleEdge;
using dialog::ScaleRect;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// 100 % to 300 %, the scales Windows offers, and a few in between.
constexpr int32_t kDpis[] = {96, 120, 144, 168, 192, 216, 240, 288};

struct EdgeCase {
  int32_t value, dpi, scaled;
};

TEST(DialogScale, EdgesRoundToTheNearestPixelHalvesUpwards) {
  const EdgeCase cases[] = {
      {509, 120, 636},   // 636.25
      {407, 120, 509},   // 508.75
      {509, 144, 764},   // 763.5
      {407, 144, 611},   // 610.5
      {509, 192, 1018},  // exact
      {13, 144, 20},     // the window font: 19.5
      {11, 168, 19},     // 19.25
      {1, 120, 1},       // 1.25
      {2, 120, 3},       // 2.5
      {0, 144, 0},
      {-2, 120, -2},  // -2.5 rounds up as well: the mapping keeps its steps below zero
      {-3, 144, -4},  // -4.5
      {-5, 144, -7},  // -7.5
      {7, 0, 7},      // no DPI reported: the table's pixels
      {7, -120, 7},
      {kMax, 192, kMax},  // clamped, no overflow
      {kMin, 192, kMin},
      {kMax, 48, kMax / 2 + 1},
      {kMax, kMax, kMax},  // the largest product still fits 64 bits
      {kMin, kMax, kMin},
  };
  for (const EdgeCase& c : cases) {
    EXPECT_EQ(ScaleEdge(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
  }
}

TEST(DialogScale, MappingKeepsTheTableAt96AndNeverDecreases) {
  for (const int32_t dpi : kDpis) {
    int32_t previous = ScaleEdge(-2000, dpi);
    for (int32_t v = -1999; v <= 2000; ++v) {
      const int32_t scaled = ScaleEdge(v, dpi);
      ASSERT_LE(previous, scaled) << v << " at " << dpi;
      // Within half a pixel of the exact value.
      ASSERT_LE(std::abs(2 * (int64_t{scaled} * 96 - int64_t{v} * dpi)), 96) << v << " at " << dpi;
      if (dpi == 96) {
        ASSERT_EQ(scaled, v);
      }
      previous = scaled;
    }
  }
}

TEST(DialogScale, RectanglesScaleTheirEdges) {
  // Two neighbours 51 wide that meet at x = 61: at 120 DPI each is 63.75 wide,
  // and their shared edge lands on one pixel, 76, for both.
  const Rect left{10, 4, 51, 24}, right{61, 4, 51, 24};
  EXPECT_EQ(ScaleRect(left, 120), (Rect{13, 5, 63, 30}));
  EXPECT_EQ(ScaleRect(right, 120), (Rect{76, 5, 64, 30}));
  EXPECT_EQ(ScaleRect(left, 96), left);
  EXPECT_EQ(ScaleRect({0, 0, 0, 0}, 144), (Rect{0, 0, 0, 0}));
  // Edges beyond the 32-bit range are clamped, without overflow: the left edge
  // stays at the least value, the right one, -1, becomes -2.
  EXPECT_EQ(ScaleRect({kMin, kMin, kMax, kMax}, 192), (Rect{kMin, kMin, kMax - 1, kMax - 1}));
  EXPECT_EQ(ScaleRect({kMax, 0, kMax, 1}, 144), (Rect{kMax, 0, 0, 2}));
}

// The controls that the table places with a size, in client coordinates.
struct Placed {
  const ControlSpec* row;
  Rect place;
};

std::vector<Placed> SizedControls() {
  std::vector<Placed> placed;
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.place.width == 0 || row.place.height == 0) continue;
    Rect r = row.place;
    const Rect& parent = dialog::Control(row.parent).place;
    r.left += parent.left;
    r.top += parent.top;
    placed.push_back({&row, r});
  }
  return placed;
}

// The overlap of two ranges [a, a + n) and [b, b + m): negative for a gap.
int64_t Overlap(int32_t a, int32_t n, int32_t b, int32_t m) {
  return std::min<int64_t>(int64_t{a} + n, int64_t{b} + m) - std::max(a, b);
}

TEST(DialogScale, TheTableScaledKeepsItsNeighbourhoods) {
  const std::vector<Placed> placed = SizedControls();
  const dialog::WindowSpec& window = dialog::Window();
  for (const int32_t dpi : kDpis) {
    SCOPED_TRACE(dpi);
    const Rect client = ScaleRect({0, 0, window.clientWidth, window.clientHeight}, dpi);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Rect a = placed[i].place;
      const Rect sa = ScaleRect(a, dpi);
      // Inside the client area, and each size within a pixel of the exact one.
      EXPECT_GE(sa.left, 0);
      EXPECT_GE(sa.top, 0);
      EXPECT_LE(sa.left + sa.width, client.width);
      EXPECT_LE(sa.top + sa.height, client.height);
      EXPECT_LE(std::abs(sa.width * 96 - a.width * dpi), 96);
      EXPECT_LE(std::abs(sa.height * 96 - a.height * dpi), 96);
      for (std::size_t k = i + 1; k < placed.size(); ++k) {
        const Rect b = placed[k].place;
        const Rect sb = ScaleRect(b, dpi);
        // Overlap (or gap) along each axis keeps its sign; edges that meet still meet.
        const int64_t x = Overlap(a.left, a.width, b.left, b.width);
        const int64_t y = Overlap(a.top, a.height, b.top, b.height);
        const int64_t sx = Overlap(sa.left, sa.width, sb.left, sb.width);
        const int64_t sy = Overlap(sa.top, sa.height, sb.top, sb.height);
        EXPECT_EQ(x < 0, sx < 0) << i << " " << k;
        EXPECT_EQ(x == 0, sx == 0) << i << " " << k;
        EXPECT_EQ(y < 0, sy < 0) << i << " " << k;
        EXPECT_EQ(y == 0, sy == 0) << i << " " << k;
      }
    }
  }
  // The two panels share an edge and fill the client area at every scale.
  for (const int32_t dpi : kDpis) {
    const Rect upper = ScaleRect(dialog::Control(dialog::ControlId::Panel1).place, dpi);
    const Rect lower = ScaleRect(dialog::Control(dialog::ControlId::Panel2).place, dpi);
    EXPECT_EQ(upper.top + upper.height, lower.top) << dpi;
    EXPECT_EQ(lower.top + lower.height, ScaleEdge(window.clientHeight, dpi)) << dpi;
  }
}

TEST(DialogScale, RadioButtonsKeepTheGroupsMarginsScaled) {
  // The dialog's two-column group at 144 DPI, line height 20: 12 in, the
  // columns sharing the width less 15, 2 pixels below the caption line.
  const std::vector<Rect> places = dialog::RadioButtonPlaces(218, 62, 2, 2, 20, 144);
  EXPECT_EQ(places, (std::vector<Rect>{{12, 22, 101, 34}, {113, 22, 101, 34}}));
  // At 96 DPI the margins are the table's.
  EXPECT_EQ(dialog::RadioButtonPlaces(145, 41, 2, 2, 13, 96),
            dialog::RadioButtonPlaces(145, 41, 2, 2, 13));
  // Every group of the dialog holds its buttons at every scale, for line
  // heights around the scaled font's.
  for (const ControlSpec& row : dialog::Controls()) {
    if (row.kind != ControlKind::RadioGroup) continue;
    for (const int32_t dpi : kDpis) {
      const Rect group = ScaleRect(row.place, dpi);
      const int32_t line = ScaleEdge(16, dpi);
      const auto buttons = dialog::RadioButtonPlaces(group.width, group.height,
                                                     static_cast<int32_t>(row.items.size()),
                                                     row.radioColumns, line, dpi);
      for (const Rect& p : buttons) {
        EXPECT_GE(p.height, ScaleEdge(13, dpi)) << dpi;
        EXPECT_LE(p.top + p.height, group.height) << dpi;
        EXPECT_LE(p.left + p.width, group.width) << dpi;
      }
    }
  }
}

}  // namespace
