// The read-only views over the model's arrays: they hold the valid entries and
// nothing of the empty rest of a block, whatever a caller did to a count.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "util/CodePage.h"

namespace {

// Checks one view against the array and count behind it. Equal data pointers show that the view is
// a window on the model's array and not a copy.
template <class T>
void ExpectValidPart(std::span<const T> view, const std::vector<T>& array, int32_t count,
                     const char* name) {
  SCOPED_TRACE(name);
  // With a count of 0 the checks below would say little, so the data file must supply at least one
  // entry of each kind. A failure here leaves only this helper; the remaining views are still
  // checked.
  ASSERT_GE(count, 1);
  EXPECT_GT(array.size(), static_cast<std::size_t>(count));  // a block runs ahead
  EXPECT_EQ(view.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(view.data(), array.data());
}

TEST(ModelViews, EachViewHoldsTheValidEntriesOfItsArray) {
  TJGdata g;
  const std::string path = std::string(KESMO_TEST_DATA_DIR) + "/reader_all_records.txt";
  ASSERT_EQ(g.ReadTempFile(kesmo::Utf8ToUtf16(path)), kesmo::ReadStatus::Read);
  ExpectValidPart(g.Entities(), g.EntNo, g.EntN, "Entities");
  ExpectValidPart(g.Lines(), g.EntLine, g.EntLineN, "Lines");
  ExpectValidPart(g.Circles(), g.EntCirc, g.EntCircN, "Circles");
  ExpectValidPart(g.Arcs(), g.EntArc, g.EntArcN, "Arcs");
  ExpectValidPart(g.Texts(), g.EntText, g.EntTextN, "Texts");
  ExpectValidPart(g.Points(), g.EntPnt, g.EntPntN, "Points");
  ExpectValidPart(g.Markers(), g.EntMark, g.EntMarkN, "Markers");
  ExpectValidPart(g.Dimensions(), g.EntDim, g.EntDimN, "Dimensions");
  ExpectValidPart(g.Blocks(), g.EntBlk, g.EntBlkN, "Blocks");
  ExpectValidPart(g.TwoPointSolids(), g.EntSld2, g.EntSld2N, "TwoPointSolids");
  ExpectValidPart(g.TriangleSolids(), g.EntSld3, g.EntSld3N, "TriangleSolids");
  ExpectValidPart(g.QuadrilateralSolids(), g.EntSld4, g.EntSld4N, "QuadrilateralSolids");
  ExpectValidPart(g.ArcSolids(), g.EntSldC, g.EntSldCN, "ArcSolids");
  ExpectValidPart(g.ArcSolidsSecondForm(), g.EntSldE, g.EntSldEN, "ArcSolidsSecondForm");
  ExpectValidPart(g.RingSolids(), g.EntSldO, g.EntSldON, "RingSolids");
  ExpectValidPart(g.RingSolidsSecondForm(), g.EntSldG, g.EntSldGN, "RingSolidsSecondForm");
  // The command buffer is filled by sending, so one line is added here to give its view an entry.
  g.SendMem(u"lc1");
  ExpectValidPart(g.Commands(), g.t_Mem, g.t_MemN, "Commands");
}

// Lines and circles go to separate arrays, while Entities keeps the order of adding: line, circle,
// line. The loop therefore meets the y2 values 0 and 10 only, and entity 1 has kind 2.
TEST(ModelViews, ALoopSeesOnlyWhatWasAdded) {
  TJGdata g;
  EXPECT_TRUE(g.Lines().empty());
  g.A_Line(0, 0, 10, 0);
  g.A_Circle(5, 5, 1);
  g.A_Line(0, 0, 0, 10);
  std::vector<double> ends;
  for (const TJwwEntLine& line : g.Lines()) ends.push_back(line.y2);
  EXPECT_EQ(ends, (std::vector<double>{0, 10}));
  ASSERT_EQ(g.Entities().size(), 3u);
  EXPECT_EQ(g.Entities()[1].yn, 2);
}

// Counts are public fields: a view never reaches past the array, and a
// negative count holds nothing.
TEST(ModelViews, ACountOutsideTheArrayIsBounded) {
  TJGdata g;
  g.A_Line(0, 0, 10, 0);
  // One added line allocates a block of 1000, so 1000 is the largest count that fits; 1001 and
  // INT32_MAX are cut to it. A negative count must give 0, not wrap to a huge unsigned size.
  const std::vector<int32_t> counts{-1, 0, 1000, 1001, INT32_MAX};
  const std::vector<std::size_t> sizes{0, 0, 1000, 1000, 1000};
  for (std::size_t k = 0; k < counts.size(); ++k) {
    g.EntLineN = counts[k];
    EXPECT_EQ(g.Lines().size(), sizes[k]) << counts[k];
  }
  g.DataFree();  // arrays released, counts kept
  // The count now claims an entry while the array is empty, so the array's size has to win.
  g.EntLineN = 1;
  EXPECT_TRUE(g.Lines().empty());
}

}  // namespace
