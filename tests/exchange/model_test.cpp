// The exchange model: initial state, entity list growth and the colour and
// line-type lookups.
#include <gtest/gtest.h>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"

using kesmo::TJGdataTestAccess;

using A = TJGdataTestAccess;

TEST(Model, NewObjectHoldsInitialValues) {
  TJGdata g;
  EXPECT_EQ(g.EntN, 0);
  // The counts are added up so that one comparison with zero covers all the entity kinds, the send
  // buffer and the polyline points.
  EXPECT_EQ(g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN + g.EntDimN +
                g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN +
                g.EntSldON + g.EntSldGN + g.t_MemN + g.t_PLineN,
            0);
  EXPECT_TRUE(g.EntNo.empty());
  // These arrays have no room until something is added, while IPoints and the layer tables below
  // have their full size from the start and can be indexed at once.
  EXPECT_TRUE(g.EntLine.empty());
  EXPECT_TRUE(g.EntSldG.empty());
  EXPECT_TRUE(g.t_Mem.empty());
  ASSERT_EQ(g.IPoints.size(), 100u);
  for (const auto& p : g.IPoints) EXPECT_FALSE(p.flg);
  ASSERT_EQ(g.LayName.size(), 256u);
  ASSERT_EQ(g.LayStat.size(), 256u);
  ASSERT_EQ(g.LGrpName.size(), 16u);
  ASSERT_EQ(g.LGrpStat.size(), 16u);
  for (const auto& n : g.LayName) EXPECT_TRUE(n.empty());
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g.Mojisyu[k].W, 3.0);
    EXPECT_EQ(g.Mojisyu[k].H, 3.0);
    EXPECT_EQ(g.Mojisyu[k].D, 0.0);
    EXPECT_EQ(g.Mojisyu[k].C, 2);
  }
  for (double s : g.LGrpScale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurMjs, 1);
  EXPECT_EQ(g.CurMjsW, 2.0);
  EXPECT_EQ(g.CurMjsC, 1);
  EXPECT_TRUE(g.CurFont.empty());
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(A::Font(g), u"<ＭＳ ゴシック>");
  // The length is checked apart from the text: nine UTF-16 units, so a source file read in the
  // wrong encoding, which could garble both literals alike, would still show.
  EXPECT_EQ(A::Font(g).size(), 9u);
  EXPECT_TRUE(A::FlgLGrp(g) && A::FlgLay(g) && A::FlgCol(g) && A::FlgLtp(g) && A::FlgWid(g) &&
              A::FlgMjs(g) && A::FlgMbs(g) && A::FlgFont(g) && A::FlgPCol(g) && A::FlgSCol(g));
  EXPECT_EQ(A::Col(g), 1);
  EXPECT_EQ(A::Mjs(g), 1);
  EXPECT_EQ(A::PtCol(g), 1);
  EXPECT_EQ(A::SlCol(g), 0);
  // The inner braces hold the attributes in the order of the SetEntAttr test below, so colour and
  // line type are 1 and the rest 0.
  const TJwwEntLine sun{{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 0.0, 1.0, 0.0};
  EXPECT_EQ(g.EntSunLine, sun);
}

TEST(Model, EntityListGrowsInBlocksOfThousand) {
  TJGdata g;
  // The kind codes cycle through 1 to 15 while no simply counts up: entry 999 gets code 1 + 9 = 10
  // and number 999.
  for (int32_t k = 0; k < 1000; ++k) g.SetEntNo(1 + k % 15, k);
  EXPECT_EQ(g.EntN, 1000);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  EXPECT_EQ(g.EntNo[999].no, 999);
  EXPECT_EQ(g.EntNo[999].yn, 1 + 999 % 15);
  // The 1001st entry no longer fits, so the array grows by a whole block. EntN is the number of
  // entries in use and size() is only the room.
  g.SetEntNo(7, 4242);
  EXPECT_EQ(g.EntN, 1001);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  EXPECT_EQ(g.EntNo[1000].yn, 7);
  EXPECT_EQ(g.EntNo[1000].no, 4242);
  EXPECT_EQ(g.EntNo[0].no, 0);
}

TEST(Model, SetEntAttrTakesTheStateInForceAndCopyKeepsEveryField) {
  TJGdata g;
  // Each field gets a different value, so two fields swapped on the way would fail the comparison.
  A::IPNo(g) = 3;
  A::LGrp(g) = 4;
  A::Lay(g) = 5;
  A::Col(g) = 6;
  A::Ltp(g) = 7;
  A::Wid(g) = 8;
  A::Attr(g) = 9;
  TJwwEntAttr at;
  g.SetEntAttr(at);
  EXPECT_EQ(at, (TJwwEntAttr{3, 4, 5, 6, 7, 8, 9}));
  TJwwEntAttr copy;
  g.CopyEntAttr(copy, at);
  EXPECT_EQ(copy.IPNo, 3);
  EXPECT_EQ(copy, at);
}

TEST(Model, ColourAndLineTypeItems) {
  TJGdata g;
  g.CurCol = 42;
  g.CurLtp = 17;
  // Items of 0 or less give the current colour, 1 to 9 stand for themselves, and from 10 on the
  // colour is the item plus 91: 10 gives 101 and 25 gives 116.
  const struct {
    int32_t item, colour;
  } colours[] = {{0, 42}, {-5, 42}, {1, 1}, {9, 9}, {10, 101}, {11, 102}, {25, 116}};
  for (const auto& c : colours) EXPECT_EQ(g.GetColorItems(c.item), c.colour) << c.item;
  // Here the numbering has two jumps: items 10 to 18 give the item plus 1, and from 19 on the item
  // plus 12, so 18 gives 19 but 19 gives 31.
  const struct {
    int32_t item, ltype;
  } ltypes[] = {{0, 17}, {-1, 17}, {1, 1}, {9, 9}, {10, 11}, {18, 19}, {19, 31}, {20, 32}};
  for (const auto& l : ltypes) EXPECT_EQ(g.GetLtypeItems(l.item), l.ltype) << l.item;
}

TEST(Model, DisplayColours) {
  TJGdata g;
  // Red is in the lowest byte, then green times 256 and blue times 65536, as in a Windows
  // COLORREF. Numbers outside 1 to 9 and 101 to 116 give 0, which is also black, so the result
  // alone does not tell an unknown colour from a black one.
  const struct {
    int32_t colour, rgb;
  } cases[] = {{1, 192 * 256 + 192 * 65536},
               {2, 0},
               {6, 255 * 65536},
               {8, 255 + 128 * 65536},
               {9, 255 + 128 * 256 + 255 * 65536},
               {101, 0},
               {102, 255},
               {108, 0},
               {110, 192 + 128 * 256 + 64 * 65536},
               {115, 192 + 192 * 256 + 192 * 65536},
               {116, 128 + 128 * 256 + 128 * 65536},
               {0, 0},
               {10, 0},
               {100, 0},
               {117, 0},
               {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(g.GetColorDisp(c.colour), c.rgb) << c.colour;
}

TEST(Model, FreeThenInitGivesANewObjectExceptColourValues) {
  TJGdata g;
  TJGdataTestAccess::ReadTempLine(g, u"hk 30");
  // The eight values go to RGB[1] to RGB[8], so index 0 is not one of them.
  TJGdataTestAccess::ReadTempLine(g, u"hrgb 1 2 3 4 5 6 7 8");
  TJGdataTestAccess::ReadTempLine(g, u"lc5");
  TJGdataTestAccess::ReadTempLine(g, u"hp1 5 6");
  TJGdataTestAccess::ReadTempLine(g, u"1 2 3 4");
  TJGdataTestAccess::ReadTempLine(g, u"lgnName");
  g.SendMem(u"x");
  g.DataFree();
  // Until DataInit runs, the counts and the arrays disagree: a loop up to EntLineN would read past
  // the end of the empty EntLine.
  EXPECT_TRUE(g.IPoints.empty());
  EXPECT_TRUE(g.EntLine.empty());
  EXPECT_EQ(g.EntLineN, 1);  // DataFree leaves the counts
  g.DataInit();
  TJGdata fresh;
  EXPECT_EQ(g.Jikukaku, fresh.Jikukaku);
  EXPECT_EQ(g.CurCol, fresh.CurCol);
  EXPECT_EQ(A::Col(g), A::Col(fresh));
  EXPECT_EQ(A::FlgCol(g), A::FlgCol(fresh));
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.IPoints.size(), 100u);
  EXPECT_FALSE(g.IPoints[1].flg);
  EXPECT_EQ(g.LGrpName[0], u"");
  EXPECT_EQ(g.RGB[1], 1);  // kept
  EXPECT_EQ(g.RGB[8], 8);
}

TEST(Model, GrowingAfterFreeStaysInsideTheArrays) {
  TJGdata g;
  g.A_Line(0, 0, 1, 1);
  g.A_Line(0, 0, 2, 2);
  g.SendMem(u"x");
  g.DataFree();  // arrays released, counts kept at 2 and 1
  // The new line goes to index 2, after the kept count, though the array is empty. Growth must
  // therefore look at the real size: a test for a count at a multiple of 1000 would not fire at 2.
  g.A_Line(0, 0, 3, 3);
  g.SendMem(u"y");
  g.SetEntNo(1, 7);
  EXPECT_EQ(g.EntLineN, 3);
  ASSERT_EQ(g.EntLine.size(), 1000u);
  EXPECT_EQ(g.EntLine[2].x2, 3);
  EXPECT_EQ(g.t_MemN, 2);
  ASSERT_EQ(g.t_Mem.size(), 1000u);
  EXPECT_EQ(g.t_Mem[1], u"y");
  // Each A_Line also made an entry in the entity list, so the three lines and the SetEntNo call
  // give 4, with the last at index 3.
  EXPECT_EQ(g.EntN, 4);
  EXPECT_EQ(g.EntNo[3].no, 7);
}
