// The command buffer: appending, block growth, line cleaning, comment and area
// lines, the send-state reset and emptying the buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"

using kesmo::TJGdataTestAccess;

namespace {

using A = TJGdataTestAccess;

std::vector<std::u16string> Sent(const TJGdata& g) {
  return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN};
}

TEST(WriterBuffer, GrowsInBlocksOfThousandLinesAndKeepsOrder) {
  TJGdata g;
  for (int i = 0; i < 1000; ++i) g.SendMem(u"z1");
  EXPECT_EQ(g.t_MemN, 1000);
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  g.SendMem(u"last");
  EXPECT_EQ(g.t_MemN, 1001);
  EXPECT_EQ(g.t_Mem.size(), 2000u);
  EXPECT_EQ(g.t_Mem[999], u"z1");
  EXPECT_EQ(g.t_Mem[1000], u"last");
}

TEST(WriterBuffer, FirstLineAllocatesOneBlock) {
  TJGdata g;
  g.SendMem(u"pl");
  EXPECT_EQ(g.t_MemN, 1);
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  EXPECT_EQ(g.t_Mem[0], u"pl");
}

// A line break or NUL inside a sent value would become a command of its own
// or cut the file; the buffered line keeps everything else, so the buffer and
// the written file agree.
TEST(WriterBuffer, LineBreaksAndNulAreDroppedFromEveryLine) {
  TJGdata g;
  g.SendMem(u"ab\r\nz1");
  g.SendMem(std::u16string(u"x\0y", 3));
  g.SendMem(u"\r\n");
  g.S_Comment(u"note\rhq\nend");
  EXPECT_EQ(Sent(g), (std::vector<std::u16string>{u"abz1", u"xy", u"", u"h#notehqend"}));
}

TEST(WriterBuffer, CommentAndAreaLines) {
  TJGdata g;
  g.AreaX1 = 1;
  g.AreaY1 = 2.5;
  g.AreaX2 = -3;
  g.AreaY2 = 1e20;
  g.S_Comment(u"メモ text");
  g.S_Comment(u"");
  g.S_Area();
  g.S_Area();  // never suppressed
  EXPECT_EQ(Sent(g), (std::vector<std::u16string>{u"h#メモ text", u"h#", u"hn 1 2.5 -3 1E20",
                                                  u"hn 1 2.5 -3 1E20"}));
}

TEST(WriterBuffer, StopEmptiesTheBufferButKeepsTheRememberedState) {
  TJGdata g;
  g.S_Init();
  g.S_Col(3, 0);
  g.S_Lay(2);
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());
  g.S_Col(3, 0);  // the discarded lc3 still counts as sent
  g.S_Lay(4);
  EXPECT_EQ(Sent(g), std::vector<std::u16string>{u"ly4"});
  EXPECT_EQ(g.t_Mem.size(), 1000u);
}

TEST(WriterBuffer, InitResetsTheSendStateOnly) {
  TJGdata g;
  A::FlgCol(g) = false;
  A::FlgSCol(g) = false;
  A::LGrp(g) = 7;
  A::Lay(g) = 3;
  A::Col(g) = 5;
  A::Ltp(g) = 4;
  A::Wid(g) = 9;
  A::Mjs(g) = 0;
  A::MjsW(g) = 7.5;
  A::MjsH(g) = 8.5;
  A::MjsD(g) = 1.5;
  A::MjsC(g) = 6;
  A::Mbs(g) = 4;
  A::Font(g) = u"Arial";
  A::PtCol(g) = 8;
  A::SlCol(g) = 255;
  A::IPNo(g) = 3;
  A::Attr(g) = 5;
  A::CrvNo(g) = 2;
  A::CrvFl(g) = true;
  A::DimFl(g) = true;
  g.SendMem(u"kept");

  g.S_Init();

  for (bool* flag :
       {&A::FlgLGrp(g), &A::FlgLay(g), &A::FlgCol(g), &A::FlgLtp(g), &A::FlgWid(g), &A::FlgMjs(g),
        &A::FlgMbs(g), &A::FlgFont(g), &A::FlgPCol(g), &A::FlgSCol(g)}) {
    EXPECT_TRUE(*flag);
  }
  EXPECT_EQ(A::LGrp(g), 0);
  EXPECT_EQ(A::Lay(g), 0);
  EXPECT_EQ(A::Col(g), 1);
  EXPECT_EQ(A::Ltp(g), 1);
  EXPECT_EQ(A::Wid(g), 0);
  EXPECT_EQ(A::Mjs(g), 1);
  EXPECT_EQ(A::MjsW(g), 2.0);
  EXPECT_EQ(A::MjsH(g), 2.0);
  EXPECT_EQ(A::MjsD(g), 0.0);
  EXPECT_EQ(A::MjsC(g), 1);
  EXPECT_EQ(A::Mbs(g), 0);
  EXPECT_EQ(A::Font(g), u"<ＭＳ ゴシック>");
  EXPECT_EQ(A::Font(g).size(), 9u);
  EXPECT_EQ(A::PtCol(g), 1);
  EXPECT_EQ(A::SlCol(g), 0);
  // The reader's grouping state and the next entity's bits are not the writer's.
  EXPECT_EQ(A::IPNo(g), 3);
  EXPECT_EQ(A::Attr(g), 5);
  EXPECT_EQ(A::CrvNo(g), 2);
  EXPECT_TRUE(A::CrvFl(g));
  EXPECT_TRUE(A::DimFl(g));
  EXPECT_EQ(Sent(g), std::vector<std::u16string>{u"kept"});
}

}  // namespace
