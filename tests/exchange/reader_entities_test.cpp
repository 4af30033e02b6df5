// Reading the exchange file's entity records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"

using kesmo::kFontNameLimit;
using kesmo::TJGdataTestAccess;

namespace {

using A = TJGdataTestAccess;

// gtest builds a new fixture for each test, so counts and the reader's state carry over between
// the Read calls of one test but not into the next.
class ReaderEntities : public ::testing::Test {
 protected:
  void Read(std::initializer_list<std::u16string_view> lines) {
    for (auto line : lines) A::ReadTempLine(g, line);
  }
  int32_t Total() const {
    return g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN + g.EntDimN +
           g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN + g.EntSldON +
           g.EntSldGN;
  }
  TJGdata g;
};

}  // namespace

TEST_F(ReaderEntities, CirclesAndArcs) {
  Read({u"ci 10 20 5"});
  ASSERT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntCirc[0], (TJwwEntCircle{{0, 0, 0, 1, 1, 0, 0}, 10, 20, 5}));
  EXPECT_EQ(g.EntN, 1);
  // EntNo lists the entities in reading order: yn is the number of the kind, no the index in that
  // kind's own array. The arc read next is therefore entry 1 with kind 3, but again index 0.
  EXPECT_EQ(g.EntNo[0].yn, 2);
  EXPECT_EQ(g.EntNo[0].no, 0);
  Read({u"ci 10 20 5 0 90 1 0.5"});
  ASSERT_EQ(g.EntArcN, 1);
  EXPECT_EQ(g.EntArc[0], (TJwwEntArc{{0, 0, 0, 1, 1, 0, 0}, 10, 20, 5, 0, 90, 1, 0.5}));
  EXPECT_EQ(g.EntNo[1].yn, 3);
  EXPECT_EQ(g.EntNo[1].no, 0);
  // Five to seven tokens are no entity; a trailing blank adds an empty token.
  Read({u"ci 10 20 5 0", u"ci 1 2 3 4 5", u"ci 1 2 3 4 5 6", u"ci 10 20 5 "});
  EXPECT_EQ(g.EntN, 2);
}

TEST_F(ReaderEntities, FourTokensMakeALineWhateverTheirFirstToken) {
  // A token that is no number reads as 0, so "pt 1 2 3" becomes a line from (0, 1) to (2, 3). The
  // last record reaches four tokens through its trailing blank, and that empty token reads as 0
  // too.
  Read({u"10 20 30 40", u"pt 1 2 3", u"hn 1 2 3", u"ch 1 2 3", u"pt 1 2 "});
  ASSERT_EQ(g.EntLineN, 5);
  EXPECT_EQ(g.EntLine[0], (TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, 0, 10, 20, 30, 40}));
  EXPECT_EQ(g.EntLine[1], (TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, 0, 0, 1, 2, 3}));
  EXPECT_EQ(g.EntLine[4], (TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, 0, 0, 1, 2, 0}));
  EXPECT_EQ(g.AreaX1, 0.0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g.EntNo[k].yn, 1);
  EXPECT_EQ(g.EntNo[4].no, 4);
  // Other token counts of a keyword that needs more are ignored.
  Read({u"pt 1 2 3 4", u"sl 1 2 3 4 5", u"sl 1 2 3 4 5 6 7", u"sc 1 2 3 4 5 6 7", u"BL 1 2",
        u"1 2 3", u"1 2 3 4 5"});
  EXPECT_EQ(Total(), 5);
}

TEST_F(ReaderEntities, AttributesInForceAndBitsForTheNextEntityOnly) {
  Read({u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"z1", u"hhp2", u"ci 0 0 1", u"ci 0 0 2"});
  ASSERT_EQ(g.EntCircN, 2);
  // The attributes stand in the order hhp, lg, ly, lc, lt, lw, z. In the second circle the first
  // and last are back at 0, while the other five stay in force.
  EXPECT_EQ(g.EntCirc[0].att, (TJwwEntAttr{2, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(g.EntCirc[1].att, (TJwwEntAttr{0, 2, 3, 4, 5, 6, 0}));
  Read({u"z2", u"hhp4", u"1 1 2 2", u"3 3 4 4"});
  EXPECT_EQ(g.EntLine[0].att, (TJwwEntAttr{4, 2, 3, 4, 5, 6, 2}));
  EXPECT_EQ(g.EntLine[1].att, (TJwwEntAttr{0, 2, 3, 4, 5, 6, 0}));
}

TEST_F(ReaderEntities, Texts) {
  // The keywords stand in the order of their text numbers, so the index k is also the number
  // expected in the text, from 0 for ch to 9 for c2.
  const char16_t* keys[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
  Read({u"cc4", u"cn\"$Font A"});
  for (auto key : keys) Read({std::u16string(key) + u" 1 2 3 4 \"a b=c"});
  ASSERT_EQ(g.EntTextN, 10);
  for (int k = 0; k < 10; ++k) {
    const TJwwEntText& t = g.EntText[k];
    EXPECT_EQ(t.no, k);
    EXPECT_EQ(t.st, u"a b=c");
    EXPECT_EQ(t.fo, u"Font A");
    EXPECT_EQ(t.cc, 4);
    EXPECT_EQ(t.cn, 1);
    EXPECT_EQ(t.x1, 1.0);
    EXPECT_EQ(t.y2, 4.0);
    EXPECT_EQ(g.EntNo[k].yn, 4);
  }
  // A lone quote gives an empty text, and without a quote the string ends at the next blank. The
  // third record has just four tokens and becomes a line, so the count rises from 10 to 12, not
  // 13.
  Read({u"ch 0 0 1 0 \"", u"ch 0 0 1 0 two words", u"ch 0 0 1"});
  ASSERT_EQ(g.EntTextN, 12);
  EXPECT_EQ(g.EntText[10].st, u"");
  EXPECT_EQ(g.EntText[11].st, u"two");
}

TEST_F(ReaderEntities, TextSizeAndColourComeFromTheTextType) {
  // Each of the four hc records holds one property for text types 1 to 10, and cn3 picks the third
  // value of each: 3, 5, 0.25 and colour 6. The lc9 does not colour the text.
  Read({u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 1 2 5 4 5 6 7 8 9 10", u"hcd 1 2 0.25 4 5 6 7 8 9 10",
        u"hcc 1 2 6 4 5 6 7 8 9 10", u"lc9", u"cn3", u"ch 0 0 1 0 \"x"});
  const TJwwEntText& t3 = g.EntText[0];
  EXPECT_EQ(t3.cn, 3);
  EXPECT_EQ(t3.mw, 3.0);
  EXPECT_EQ(t3.mh, 5.0);
  EXPECT_EQ(t3.md, 0.25);
  EXPECT_EQ(t3.att.Col, 6);
  // cn0 brings its own values. Type 11 is outside the ten listed types: its text stores the number
  // 11 but still gets the 2, 3, 0.5 and 4 of cn0.
  Read({u"cn0 2 3 0.5 4", u"ch 0 0 1 0 \"x", u"cn11", u"ch 0 0 1 0 \"x"});
  for (int k : {1, 2}) {
    const TJwwEntText& t = g.EntText[k];
    EXPECT_EQ(t.mw, 2.0);
    EXPECT_EQ(t.mh, 3.0);
    EXPECT_EQ(t.md, 0.5);
    EXPECT_EQ(t.att.Col, 4);
  }
  EXPECT_EQ(g.EntText[2].cn, 11);
}

TEST_F(ReaderEntities, PointsMarkersAndBlocks) {
  // The token count decides what pt makes: three give a point, six a marker. Both take their
  // colour from pn5, while the block takes that of lc3.
  Read({u"lc3", u"pn5", u"pt 1 2", u"pt 3 4 2 45 7", u"BL 5 5 Door", u"BL 1 1 \"Big door"});
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0], (TJwwEntPnt{{0, 0, 0, 5, 1, 0, 0}, 1, 2}));
  ASSERT_EQ(g.EntMarkN, 1);
  EXPECT_EQ(g.EntMark[0], (TJwwEntMark{{0, 0, 0, 5, 1, 0, 0}, 3, 4, 2, 45, 7}));
  ASSERT_EQ(g.EntBlkN, 2);
  EXPECT_EQ(g.EntBlk[0].nam, u"Door");
  EXPECT_EQ(g.EntBlk[0].px, 5.0);
  EXPECT_EQ(g.EntBlk[0].att.Col, 3);
  EXPECT_EQ(g.EntBlk[1].nam, u"Big door");
  EXPECT_EQ(g.EntNo[0].yn, 5);
  EXPECT_EQ(g.EntNo[1].yn, 6);
  EXPECT_EQ(g.EntNo[3].yn, 8);
  EXPECT_EQ(g.EntNo[3].no, 1);
}

TEST_F(ReaderEntities, PolylinesNumberTheirLines) {
  Read({u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"#", u"5 5 6 6", u"pl", u"0 0 2 2"});
  ASSERT_EQ(g.EntLineN, 5);
  // Each pl takes the next curve number and # ends the numbering, so the line between # and the
  // second pl gets 0.
  const int32_t expected[] = {1, 1, 1, 0, 2};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g.EntLine[k].CrvNo, expected[k]) << k;
  Read({u"lc3", u"0 0 3 3", u"pl", u"0 0 1 1", u"ci 0 0 1", u"0 0 4 4"});
  // An attribute record ends a polyline as well: lc3 comes while curve number 2 is in force, and
  // the line after it gets 0.
  EXPECT_EQ(g.EntLine[5].CrvNo, 0);
  EXPECT_EQ(g.EntLine[5].att.Col, 3);
  EXPECT_EQ(g.EntLine[6].CrvNo, 3);
  EXPECT_EQ(g.EntLine[7].CrvNo, 0);  // any other entity ends the polyline
}

TEST_F(ReaderEntities, DimensionTakesItsLineAndText) {
  Read({u"lc2", u"msg", u"0 0 100 0", u"lc4", u"z1", u"cs 40 2 1 0 \"100"});
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.EntTextN, 0);
  ASSERT_EQ(g.EntDimN, 1);
  ASSERT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo[0].yn, 7);
  EXPECT_EQ(g.EntNo[0].no, 0);
  const TJwwEntDim& d = g.EntDim[0];
  // The line keeps the colour in force when its own record was read, 2. The dimension takes what
  // is in force at its text: colour 4 and the 1 of z1, which is cleared afterwards.
  EXPECT_EQ(d.lin, (TJwwEntLine{{0, 0, 0, 2, 1, 0, 0}, 0, 0, 0, 100, 0}));
  EXPECT_EQ(d.att, (TJwwEntAttr{0, 0, 0, 4, 1, 0, 1}));
  EXPECT_EQ(d.txt.att.Attr, 1);
  EXPECT_EQ(d.txt.att.Col, 2);  // the colour of text type 1
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.x1, 40.0);
  EXPECT_FALSE(A::DimFl(g));
  EXPECT_EQ(A::Attr(g), 0);
}

TEST_F(ReaderEntities, DimensionStateEndsAndDefaults) {
  // Another text keyword is a plain text and closes the dimension.
  Read({u"msg", u"ch 0 0 1 0 \"x", u"cs 0 0 1 0 \"y"});
  EXPECT_EQ(g.EntTextN, 2);
  EXPECT_EQ(g.EntText[0].no, 0);
  EXPECT_EQ(g.EntText[1].no, 2);
  EXPECT_EQ(g.EntDimN, 0);
  // Without a line the dimension takes the pending one.
  Read({u"msg", u"lc7", u"cs 0 0 1 0 \"z"});
  ASSERT_EQ(g.EntDimN, 1);
  // The colour is still 1 although lc7 came after msg: the pending line does not pick up later
  // attributes.
  EXPECT_EQ(g.EntDim[0].lin, (TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, 0, 0, 0, 1, 0}));
  // pl closes an open dimension, so the line after it is stored as an ordinary line of the
  // polyline.
  Read({u"msg", u"pl", u"0 0 1 1"});
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].CrvNo, 1);
  // A line record inside a polyline that a dimension interrupts keeps CrvNo 0.
  Read({u"pl", u"msg", u"2 2 3 3", u"cs 0 0 1 0 \"w"});
  EXPECT_EQ(g.EntDim[1].lin.CrvNo, 0);
  EXPECT_EQ(g.EntDim[1].lin.x1, 2.0);
}

TEST_F(ReaderEntities, ArcAndRingSolids) {
  Read({u"lc10 255", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 9", u"so 1 2 3 4 5 6 7 8.5",
        u"sg 1 2 3 4 5 6 7 9.5"});
  ASSERT_EQ(g.EntSldCN, 1);
  EXPECT_EQ(g.EntSldC[0], (TJwwEntSldC{{0, 0, 0, 10, 1, 0, 0}, 255, 1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(g.EntSldEN, 1);
  EXPECT_EQ(g.EntSldE[0].fl, 9);
  ASSERT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntSldO[0], (TJwwEntSldD{{0, 0, 0, 10, 1, 0, 0}, 255, 1, 2, 3, 4, 5, 6, 7, 8.5}));
  ASSERT_EQ(g.EntSldGN, 1);
  EXPECT_EQ(g.EntSldG[0].ri, 9.5);
  const int32_t kinds[] = {12, 13, 14, 15};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g.EntNo[k].yn, kinds[k]);
}

TEST_F(ReaderEntities, SolidsAreReducedWhenPointsCoincide) {
  // x holds the points that should remain, and yn tells how many are compared: two for kind 9,
  // three for 10, four for 11. In a record of four points, one that coincides with an earlier
  // point is dropped and the later ones move up: "0 0 1 0 0 0 1 1" loses its third point and
  // becomes a triangle. Points 1e-13 apart count as one, points 1e-11 apart do not.
  const struct {
    std::u16string line;
    int32_t yn;
    double x[8];
  } cases[] = {
      {u"sl 1 2 3 4", 9, {1, 2, 3, 4}},
      {u"sl 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
      {u"sl 0 0 1 1 1 1", 9, {0, 0, 1, 1}},
      {u"sl 0 0 1 0 0 0", 10, {0, 0, 1, 0, 0, 0}},  // P3 = P1 is not tested
      {u"sl 0 0 1 0 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 0 0 0 0 7 7", 9, {0, 0, 7, 7}},
      {u"sl 0 0 2 2 2 2 2 2", 9, {0, 0, 2, 2}},
      {u"sl 0 0 0 0 3 3 3 3", 9, {0, 0, 3, 3}},
      {u"sl 0 0 1 0 1 1 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 0 0", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 0 0 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 0 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 0 0 1 0 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 0 1", 11, {0, 0, 1, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1e-13 0 1 1 0 1", 10, {0, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1e-11 0 1 1 0 1", 11, {0, 0, 1e-11, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1 0 1 1 0 1 extra", 11, {0, 0, 1, 0, 1, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    TJGdata h;
    A::ReadTempLine(h, u"lc10 77");
    A::ReadTempLine(h, c.line);
    ASSERT_EQ(h.EntN, 1) << u8s(c.line);
    EXPECT_EQ(h.EntNo[0].yn, c.yn) << u8s(c.line);
    EXPECT_EQ(h.EntNo[0].no, 0);
    const TJwwEntAttr att{0, 0, 0, 10, 1, 0, 0};
    if (c.yn == 9) {
      EXPECT_EQ(h.EntSld2[0], (TJwwEntSld2{att, 77, c.x[0], c.x[1], c.x[2], c.x[3]}))
          << u8s(c.line);
    } else if (c.yn == 10) {
      EXPECT_EQ(h.EntSld3[0],
                (TJwwEntSld3{att, 77, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5]}))
          << u8s(c.line);
    } else {
      EXPECT_EQ(h.EntSld4[0], (TJwwEntSld4{att, 77, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5],
                                           c.x[6], c.x[7]}))
          << u8s(c.line);
    }
  }
}

TEST_F(ReaderEntities, ArraysGrowByTheStorageRule) {
  for (int k = 0; k < 1001; ++k) Read({u"ci 0 0 1"});
  Read({u"1 1 2 2"});
  EXPECT_EQ(g.EntCircN, 1001);
  // The arrays are longer than their counters: the 1001st circle takes this one from 1000 to 2000
  // entries, and a single line already has room for 1000. Loops over entities must therefore stop
  // at the counter, not at size().
  EXPECT_EQ(g.EntCirc.size(), 2000u);
  EXPECT_EQ(g.EntLine.size(), 1000u);
  EXPECT_EQ(g.EntN, 1002);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  EXPECT_EQ(g.EntNo[1000].no, 1000);
  EXPECT_EQ(g.EntNo[1001].yn, 1);
  EXPECT_EQ(g.EntNo[1001].no, 0);
}

// A font line is read once but its name goes into every text after it: texts
// keep a bounded prefix, so a huge name cannot multiply the memory a file needs.
TEST_F(ReaderEntities, TextsKeepABoundedPrefixOfAnOverlongFont) {
  const std::u16string realFont =
      u"<ＭＳ Ｐゴシック Ｕｎｉｃｏｄｅ　ＭＳ　明朝　ＵＩ　Ｂｏｌｄ　Ｌ>";
  const std::u16string huge(256 * 1024, u'F');
  // A character outside the basic plane whose two code units straddle the cut.
  const std::u16string straddling = std::u16string(kFontNameLimit - 1, u'a') + u"\U0002000B" + u"b";
  struct Case {
    const std::u16string& font;
    std::u16string kept;
  };
  // In the last case the pair's first unit is the last one within the limit and its second lies
  // just beyond. A cut at the limit would leave half a character, so one unit less is kept.
  const Case cases[] = {
      {realFont, realFont},
      {huge, huge.substr(0, kFontNameLimit)},
      {straddling, straddling.substr(0, kFontNameLimit - 1)},
  };
  for (const Case& c : cases) {
    TJGdata h;
    A::ReadTempLine(h, u"cn\"$" + c.font);
    for (int k = 0; k < 3; ++k) A::ReadTempLine(h, u"ch 0 0 1 0 \"a");
    A::ReadTempLine(h, u"msg");
    A::ReadTempLine(h, u"cs 0 0 1 0 \"1");
    // The font also reaches texts made by a direct call. This is the fourth text, as the one
    // inside the dimension is not counted in EntTextN.
    h.A_Text(0, 0, 0, 1, 0, u"b");
    ASSERT_EQ(h.EntTextN, 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(h.EntText[k].fo, c.kept) << c.font.size();
    ASSERT_EQ(h.EntDimN, 1);
    EXPECT_EQ(h.EntDim[0].txt.fo, c.kept);
    // The font in force and the host's current font are held once and stay whole.
    EXPECT_EQ(h.CurFont, c.font);
  }
}
