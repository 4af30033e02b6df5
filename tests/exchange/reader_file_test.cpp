// Reading whole exchange files: encodings, line ends, and every record kind.
#include <gtest/gtest.h>

#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"
#include "util/CodePage.h"

using kesmo::TJGdataTestAccess;
using kesmo::Utf8ToUtf16;

namespace {

std::u16string DataFile(const char* name) {
  return Utf8ToUtf16(std::string(KESMO_TEST_DATA_DIR) + "/" + name);
}

}  // namespace

TEST(ReaderFile, EveryEncodingReadsTheSameModel) {
  const struct {
    const char* file;
    bool utf8;
  } cases[] = {{"reader_utf8.txt", true},
               {"reader_cp932.txt", false},
               {"reader_utf16le.txt", false},
               {"reader_utf16be.txt", false}};
  for (const auto& c : cases) {
    TJGdata g;
    // The result is false here, where the file is read, and also for a missing file, so the model
    // has to show whether anything was read.
    EXPECT_FALSE(g.OpenTempFile(DataFile(c.file)));
    // MojiCode is true for UTF-8 alone; both UTF-16 files leave it false, like code page 932.
    EXPECT_EQ(g.MojiCode, c.utf8) << c.file;
    EXPECT_EQ(g.ZumenFile, u"C:\\jww\\図面 1.jww") << c.file;
    EXPECT_EQ(g.LGrpName[1], u"壁 と 床") << c.file;
    EXPECT_EQ(g.LGrpStat[1], 2) << c.file;
    // Layer names lie in one flat array, sixteen to a group: layer 2 of group 1 is entry 18.
    EXPECT_EQ(g.LayName[1 * 16 + 2], u"寸法 線") << c.file;
    EXPECT_EQ(g.CurFont, u"ＭＳ 明朝") << c.file;
    EXPECT_TRUE(g.IPoints[1].flg) << c.file;
    EXPECT_EQ(g.IPoints[1].x, 10.5) << c.file;
    EXPECT_EQ(g.IPoints[1].y, -20.0) << c.file;
    ASSERT_EQ(g.EntTextN, 1) << c.file;
    // In code page 932 the second byte of ソ and of 表 is 0x5C, the backslash, so a reader that
    // split the bytes without regard to character pairs would damage this text.
    EXPECT_EQ(g.EntText[0].st, u"寸法 ｱｲｳ ① ソ表") << c.file;
    EXPECT_EQ(g.EntText[0].fo, u"ＭＳ 明朝") << c.file;
  }
}

TEST(ReaderFile, EveryRecordKindAndLineEnd) {
  TJGdata g;
  g.OpenTempFile(DataFile("reader_all_records.txt"));
  EXPECT_TRUE(g.MojiCode);
  EXPECT_EQ(g.ZumenFile, u"C:\\jww\\plan.jww");
  EXPECT_EQ(g.Jikukaku, 30.0);
  EXPECT_EQ(g.LGrpScale[15], 16.0);
  EXPECT_EQ(g.ZumenXsize, 420.0);
  EXPECT_EQ(g.Mojisyu[10].C, 10);
  EXPECT_EQ(g.RGB[8], 8);
  EXPECT_EQ(g.AreaX2, 100.0);
  EXPECT_TRUE(g.Zusun);
  EXPECT_EQ(g.CurCol, 2);
  EXPECT_EQ(g.CurWid, 3);
  EXPECT_TRUE(g.WidF);
  EXPECT_EQ(g.CurFont, u"ＭＳ ゴシック");
  EXPECT_EQ(g.IPointN, 5);
  // Points are counted from 1, so the first element is a filler that the loop skips.
  const int32_t sta[] = {0, 0, 2, 3, 4, 1};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.IPoints[k].sta, sta[k]) << k;

  // One entity of each kind but the ones the solid reduction makes.
  const struct {
    int32_t count, expected;
  } counts[] = {{g.EntLineN, 3}, {g.EntCircN, 1}, {g.EntArcN, 1},  {g.EntTextN, 2},
                {g.EntPntN, 1},  {g.EntMarkN, 1}, {g.EntDimN, 1},  {g.EntBlkN, 1},
                {g.EntSld2N, 1}, {g.EntSld3N, 1}, {g.EntSld4N, 1}, {g.EntSldCN, 1},
                {g.EntSldEN, 1}, {g.EntSldON, 1}, {g.EntSldGN, 1}};
  // The counts stand in the order of the kind numbers in EntNo, so k + 1 names the kind that
  // failed. The expected values add up to the 18 entities asserted next.
  for (std::size_t k = 0; k < std::size(counts); ++k)
    EXPECT_EQ(counts[k].count, counts[k].expected) << "kind " << k + 1;
  ASSERT_EQ(g.EntN, 18);
  const int32_t order[] = {1, 1, 1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int k = 0; k < 18; ++k) EXPECT_EQ(g.EntNo[k].yn, order[k]) << k;

  EXPECT_EQ(g.EntLine[1].CrvNo, 1);
  EXPECT_EQ(g.EntLine[2].CrvNo, 1);
  EXPECT_EQ(g.EntCirc[0].att.IPNo, 3);
  EXPECT_EQ(g.EntArc[0].att.Attr, 2);
  EXPECT_EQ(g.EntText[1].st, u"縦");
  EXPECT_EQ(g.EntMark[0].att.Col, 4);
  EXPECT_EQ(g.EntDim[0].lin.y1, -10.0);
  EXPECT_EQ(g.EntDim[0].txt.st, u"100");
  EXPECT_EQ(g.EntBlk[0].nam, u"Door");
  EXPECT_EQ(g.EntSld4[0].Color, 65280);
  EXPECT_EQ(g.EntSldG[0].ri, 3.0);
}

TEST(ReaderFile, NoFileLeavesTheInitialModel) {
  // The three names are an empty one, a missing file and a directory.
  for (const std::u16string& name :
       {std::u16string(), DataFile("no_such_file.txt"), Utf8ToUtf16(KESMO_TEST_DATA_DIR)}) {
    TJGdata g;
    // Set beforehand so that the false expected below proves that opening resets it, even when
    // nothing can be read.
    g.MojiCode = true;
    EXPECT_FALSE(g.OpenTempFile(name));
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.EntN, 0);
    EXPECT_EQ(g.ZumenXsize, 1189.0);
    EXPECT_TRUE(TJGdataTestAccess::FlgCol(g));
  }
}
