// Reading the exchange file's header, environment, layer, attribute, grouping
// and indicated-point lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"

using kesmo::TJGdataTestAccess;

namespace {

using A = TJGdataTestAccess;

// These tests feed single lines to ReadTempLine and check what each leaves in a TJGdata, using
// TJGdataTestAccess for the running state. Read passes its lines in order to the fixture's one
// model and resets nothing, so later expectations in a test build on earlier lines. Each test gets
// a fresh fixture, and cases that need a clean start within a test make their own model. Many
// rules keep two values: a running one that each line replaces, and a Cur one that stays with the
// first line of its kind.
class ReaderRules : public ::testing::Test {
 protected:
  void Read(std::initializer_list<std::u16string_view> lines) {
    for (auto line : lines) A::ReadTempLine(g, line);
  }
  TJGdata g;
};

// " 1 2 ... count"
std::u16string Values(int count) {
  // Each value is the last digit of its position, so Values(12) ends in "9 0 1 2". The leading
  // blank lets the result follow a key directly.
  std::u16string s;
  for (int k = 1; k <= count; ++k) s += u" " + std::u16string(1, u'0' + k % 10);
  return s;
}

}  // namespace

TEST_F(ReaderRules, DrawingFileIsTokenZeroWithoutItsFirstFiveCharacters) {
  Read({u"file=C:\\Drawings\\plan 1.jww"});
  EXPECT_EQ(g.ZumenFile, u"C:\\Drawings\\plan 1.jww");
  // The cut goes by position, not by the place of "file=": dropping the five characters "xfile"
  // leaves "=abc".
  Read({u"xfile=abc"});
  EXPECT_EQ(g.ZumenFile, u"=abc");
}

TEST_F(ReaderRules, AxisAngle) {
  Read({u"hk"});
  EXPECT_EQ(g.Jikukaku, 0.0);
  Read({u"hk 30"});
  EXPECT_EQ(g.Jikukaku, 30.0);
  // The trailing blank adds an empty third token, yet the angle still comes from token 1.
  Read({u"hk 5 "});  // N = 3
  EXPECT_EQ(g.Jikukaku, 5.0);
  // Text that is no number writes 0 over the 5 instead of leaving it.
  Read({u"hk abc"});
  EXPECT_EQ(g.Jikukaku, 0.0);
}

TEST_F(ReaderRules, EnvironmentNeedsAllItsValues) {
  // Fifteen values are one short, so the whole line is ignored and every scale stays at 1.
  Read({u"hs" + Values(15)});
  for (double s : g.LGrpScale) EXPECT_EQ(s, 1.0);
  Read({u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"});
  for (int k = 0; k < 16; ++k) EXPECT_EQ(g.LGrpScale[k], k + 1);

  Read({u"hzs 420"});
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  Read({u"hzs 420 297"});
  EXPECT_EQ(g.ZumenXsize, 420.0);
  EXPECT_EQ(g.ZumenYsize, 297.0);

  // Nine values are refused for both lines, so entry 1 keeps its starting width 3 and colour 2.
  Read({u"hcw 1 2 3 4 5 6 7 8 9", u"hcc 1 2 3 4 5 6 7 8 9"});
  EXPECT_EQ(g.Mojisyu[1].W, 3.0);
  EXPECT_EQ(g.Mojisyu[1].C, 2);
  // The first value goes to entry 1 and the tenth to entry 10. The "x" still counts as a tenth
  // value, so the hcc line is accepted and entry 10 gets colour 0.
  Read({u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
        u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", u"hcc 1 2 3 4 5 6 7 8 9 x"});
  EXPECT_EQ(g.Mojisyu[1].W, 1.0);
  EXPECT_EQ(g.Mojisyu[10].W, 10.0);
  EXPECT_EQ(g.Mojisyu[10].H, 20.0);
  EXPECT_EQ(g.Mojisyu[3].D, 0.3);
  EXPECT_EQ(g.Mojisyu[9].C, 9);
  EXPECT_EQ(g.Mojisyu[10].C, 0);

  Read({u"bz"});
  EXPECT_TRUE(g.Zusun);
  Read({u"hn 1 2 3 4"});
  EXPECT_EQ(g.AreaX1, 1.0);
  EXPECT_EQ(g.AreaY2, 4.0);
}

TEST_F(ReaderRules, ColourValuesStayInsideTheirTable) {
  Read({u"hrgb 1 2 3 4 5 6 7"});  // N = 8: too few
  EXPECT_EQ(g.RGB[1], 0);
  Read({u"hrgb 11 12 13 14 15 16 17 18"});
  EXPECT_EQ(g.RGB[1], 11);
  EXPECT_EQ(g.RGB[8], 18);
  EXPECT_EQ(g.RGB[9], 0);
  // With the key this makes 400 tokens, the most the tokeniser keeps. Value 356 is the digit 6 and
  // lands at index 356; index 0 is never filled.
  Read({u"hrgb" + Values(399)});
  EXPECT_EQ(g.RGB[355], 5);
  EXPECT_EQ(g.RGB[356], 6);
  EXPECT_EQ(g.RGB[0], 0);
}

TEST_F(ReaderRules, LayerGroupsAndLayers) {
  // The third character is read as a hexadecimal digit, so A selects group 10, and the value
  // becomes that group's state.
  Read({u"lgA 2"});
  EXPECT_EQ(A::LGrp(g), 10);
  EXPECT_EQ(g.CurLGrp, 10);
  EXPECT_EQ(g.LGrpStat[10], 2);
  // Layer states lie in one table of 16 per group, here at 10 * 16 + 5 = 165. The second line has
  // no value but still moves the running layer to 15.
  Read({u"ly5 3", u"lyf"});
  EXPECT_EQ(g.LayStat[10 * 16 + 5], 3);
  EXPECT_EQ(g.CurLay, 5);
  EXPECT_EQ(A::Lay(g), 15);
  // Z is no hexadecimal digit and counts as 0, so the state 7 is written to group 0.
  Read({u"lgZ 7"});
  EXPECT_EQ(A::LGrp(g), 0);
  EXPECT_EQ(g.CurLGrp, 10);  // only the first line of its kind
  EXPECT_EQ(g.LGrpStat[0], 7);
  Read({u"lg"});
  EXPECT_EQ(A::LGrp(g), 0);
  Read({u"lgc"});
  EXPECT_EQ(A::LGrp(g), 12);
}

TEST_F(ReaderRules, LayerNamesJoinTheirWordsWithSingleBlanks) {
  // Names go to the running group and layer, so lg3 and ly4 must come first. In "lyn Walls"
  // nothing follows the key within token 0, and joining the next word with a blank gives " Walls".
  Read({u"lg3", u"lgnWalls   and doors", u"ly4", u"lyn Walls"});
  EXPECT_EQ(g.LGrpName[3], u"Walls and doors");
  EXPECT_EQ(g.LayName[3 * 16 + 4], u" Walls");
  // The quote keeps the rest of the line in token 0, so the name has no leading blank.
  Read({u"lyn\"名前 の 層"});
  EXPECT_EQ(g.LayName[3 * 16 + 4], u"名前 の 層");
}

TEST_F(ReaderRules, LayerTablesIgnoreALayerGroupOutOfRange) {
  // 16 is the first value past the end and -1 the last before the start. Nothing is stored for
  // them, but the ly3 line still sets the running layer.
  for (int32_t lgrp : {99, 16, -1}) {
    TJGdata h;
    A::LGrp(h) = lgrp;
    A::Lay(h) = 2;
    for (auto line : {u"lgnName", u"lynName", u"ly3 1"}) A::ReadTempLine(h, line);
    for (const auto& n : h.LGrpName) EXPECT_TRUE(n.empty());
    for (const auto& n : h.LayName) EXPECT_TRUE(n.empty());
    for (int32_t s : h.LayStat) EXPECT_EQ(s, 0);
    EXPECT_EQ(A::Lay(h), 3);
  }
  // A layer out of range names no layer, not one of another group.
  for (int32_t lay : {99, 16, -1}) {
    // In group 0, layer 16 would give index 16, which is layer 0 of group 1.
    TJGdata h;
    A::Lay(h) = lay;
    A::ReadTempLine(h, u"lynName");
    for (const auto& n : h.LayName) EXPECT_TRUE(n.empty());
  }
}

TEST_F(ReaderRules, CurrentAttributesComeFromTheFirstLineOfEachKind) {
  Read({u"lc5", u"lt3", u"lw25", u"lc2", u"lt4", u"lw7"});
  EXPECT_EQ(g.CurCol, 5);
  EXPECT_EQ(A::Col(g), 2);
  EXPECT_EQ(g.CurLtp, 3);
  EXPECT_EQ(A::Ltp(g), 4);
  EXPECT_EQ(g.CurWid, 25);
  EXPECT_EQ(A::Wid(g), 7);
  EXPECT_TRUE(g.WidF);
  EXPECT_FALSE(A::FlgCol(g));
}

TEST_F(ReaderRules, SolidColourTravelsOnColourTen) {
  Read({u"lc10"});
  EXPECT_EQ(A::SlCol(g), 0);
  Read({u"lc10 255"});
  EXPECT_EQ(A::SlCol(g), 255);
  EXPECT_EQ(A::Col(g), 10);
  // A number after any colour but 10 is no solid colour; 255 stays from the line before.
  Read({u"lc3 77"});
  EXPECT_EQ(A::SlCol(g), 255);
}

TEST_F(ReaderRules, Fonts) {
  Read({u"cn$"});
  EXPECT_EQ(A::Font(g), u"");
  EXPECT_EQ(g.CurFont, u"");
  // The tokeniser drops the quote, so the token still starts with cn$ and keeps the blank in the
  // name. The bare cn$ before it did not use up the place of the first font.
  Read({u"cn\"$ＭＳ 明朝"});
  EXPECT_EQ(A::Font(g), u"ＭＳ 明朝");
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
  Read({u"cn$Arial Black"});  // without the quote only the first word
  EXPECT_EQ(A::Font(g), u"Arial");
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
}

TEST_F(ReaderRules, TextTypes) {
  Read({u"cn0 2.5 2.5 0.5 3"});
  EXPECT_EQ(g.CurMjs, 0);
  EXPECT_EQ(g.CurMjsW, 2.5);
  EXPECT_EQ(g.CurMjsD, 0.5);
  EXPECT_EQ(g.CurMjsC, 3);
  // The second cn0 changes only the running sizes; cn3 changes the running type and leaves those
  // sizes alone.
  Read({u"cn0 4 5 6 7", u"cn3"});
  EXPECT_EQ(g.CurMjsW, 2.5);
  EXPECT_EQ(A::MjsW(g), 4.0);
  EXPECT_EQ(A::MjsC(g), 7);
  EXPECT_EQ(A::Mjs(g), 3);
  EXPECT_EQ(g.CurMjs, 0);

  // A fresh model is needed because the Cur values above are already taken by the first cn0 line.
  TJGdata h;
  A::ReadTempLine(h, u"cn0");
  EXPECT_EQ(h.CurMjs, 0);
  EXPECT_EQ(h.CurMjsW, 2.0);
  EXPECT_EQ(h.CurMjsH, 2.0);
  EXPECT_EQ(h.CurMjsD, 0.0);
  EXPECT_EQ(h.CurMjsC, 1);
  A::ReadTempLine(h, u"cn0 1 1 1");  // N = 4: sizes need four values
  EXPECT_EQ(A::MjsW(h), 2.0);
}

TEST_F(ReaderRules, CcCodeIsTheThirdCharacterAlone) {
  const struct {
    std::u16string line;
    int32_t mbs;
  } cases[] = {{u"cc5", 5}, {u"cc8", 8}, {u"cc9", 0}, {u"cc", 0}, {u"cc57", 5}, {u"ccA", 0}};
  for (const auto& c : cases) {
    // No case expects 3, so a result of 0 proves that the line wrote it.
    A::Mbs(g) = 3;
    Read({c.line});
    EXPECT_EQ(A::Mbs(g), c.mbs) << u8s(c.line);
  }
}

TEST_F(ReaderRules, AttributeBitsAndPointColour) {
  // z3 sets bit 4 and a repeat leaves it set; adding would give 8.
  Read({u"z3", u"z3"});
  EXPECT_EQ(A::Attr(g), 4);
  // z1 adds 1 and z5 adds 16, while z6 and a bare z set nothing, which makes 21.
  Read({u"z1", u"z5", u"z6", u"z"});
  EXPECT_EQ(A::Attr(g), 4 | 1 | 16);
  Read({u"pn5"});
  EXPECT_EQ(A::PtCol(g), 5);
}

TEST_F(ReaderRules, GroupingLines) {
  Read({u"pl"});
  EXPECT_EQ(A::CrvNo(g), 1);
  EXPECT_TRUE(A::CrvFl(g));
  // Dimension and polyline exclude each other: starting one ends the other, and each pl takes the
  // next curve number.
  Read({u"msg"});
  EXPECT_TRUE(A::DimFl(g));
  EXPECT_FALSE(A::CrvFl(g));
  Read({u"pl"});
  EXPECT_EQ(A::CrvNo(g), 2);
  EXPECT_FALSE(A::DimFl(g));
  // Only a token that is exactly "#" ends the polyline.
  Read({u"#x"});
  EXPECT_TRUE(A::CrvFl(g));
  Read({u"#"});
  EXPECT_FALSE(A::CrvFl(g));
}

TEST_F(ReaderRules, AttributeLinesEndAPolylineButNotADimension) {
  for (auto line : {u"lg1", u"ly1", u"lc1", u"lt1", u"lw1", u"cn$x", u"cn1", u"cc1", u"pn1"}) {
    TJGdata h;
    A::ReadTempLine(h, u"msg");
    A::ReadTempLine(h, line);
    EXPECT_TRUE(A::DimFl(h)) << u8s(line);
    // pl clears the dimension state left by msg, so the same line can now be tried against a
    // polyline.
    A::ReadTempLine(h, u"pl");
    A::ReadTempLine(h, line);
    EXPECT_FALSE(A::CrvFl(h)) << u8s(line);
  }
  // These lines leave a polyline open, even lgnX and lynX, which share their first letters with
  // lg1 and ly1.
  for (auto line : {u"lgnX", u"lynX", u"z1", u"hp1 1 1", u"hhp1", u"hk 1"}) {
    TJGdata h;
    A::ReadTempLine(h, u"pl");
    A::ReadTempLine(h, line);
    EXPECT_TRUE(A::CrvFl(h)) << u8s(line);
  }
}

TEST_F(ReaderRules, IndicatedPoints) {
  const struct {
    std::u16string line;
    int n;
    double x, y;
    // The ending after the number chooses sta: none 0, "-" 1, ln 2, ci 3, ch 4.
    int32_t sta;
  } cases[] = {{u"hp1 100 200", 1, 100, 200, 0},    {u"hp2ln 5 6", 2, 5, 6, 2},
               {u"hp3ch 1 1", 3, 1, 1, 4},          {u"hp4- 7 8", 4, 7, 8, 1},
               {u"hp5ci -1.5 2e1", 5, -1.5, 20, 3}, {u"hp99 9 9", 99, 9, 9, 0}};
  for (const auto& c : cases) {
    Read({c.line});
    const TJwwIndPoint& p = g.IPoints[c.n];
    EXPECT_TRUE(p.flg) << u8s(c.line);
    EXPECT_EQ(p.x, c.x) << u8s(c.line);
    EXPECT_EQ(p.y, c.y) << u8s(c.line);
    EXPECT_EQ(p.sta, c.sta) << u8s(c.line);
  }
  EXPECT_EQ(g.IPointN, 6);
  // Numbers outside 1 to 99, a missing number or a single coordinate leave points and count alone.
  Read({u"hp100 1 1", u"hp0 1 1", u"hp-1 1 1", u"hp6 5", u"hp 1 1"});
  EXPECT_EQ(g.IPointN, 6);
  EXPECT_FALSE(g.IPoints[0].flg);
  EXPECT_FALSE(g.IPoints[6].flg);
  // The count follows accepted lines, not distinct points: writing point 1 again raises it to 7.
  Read({u"hp1 3 4"});
  EXPECT_EQ(g.IPoints[1].x, 3.0);
  EXPECT_EQ(g.IPointN, 7);
}

TEST_F(ReaderRules, PointLink) {
  const struct {
    std::u16string line;
    int32_t ipno;
  } cases[] = {{u"hhp3ci", 3}, {u"hhp12", 12}, {u"hhp7ln", 7}, {u"hhp8ch x", 8},
               {u"hhp1-", 0},  {u"hhpln", 0},  {u"hhp", 0}};
  for (const auto& c : cases) {
    A::IPNo(g) = -1;
    Read({c.line});
    EXPECT_EQ(A::IPNo(g), c.ipno) << u8s(c.line);
  }
}

TEST_F(ReaderRules, ReleasedTablesAreNeverWritten) {
  // With the tables emptied, a rule that indexed them without checking their size would write out
  // of bounds. EntLineN is a plain count and still goes up.
  g.DataFree();
  Read({u"lgA 2", u"ly1 1", u"lgnX", u"lynY", u"hp1 1 1", u"1 2 3 4", u"ci 1 2 3"});
  EXPECT_TRUE(g.LGrpStat.empty());
  EXPECT_TRUE(g.IPoints.empty());
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_EQ(g.EntLineN, 1);
}
