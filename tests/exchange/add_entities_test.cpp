// Add operations: the records and entity-list entries they build, the values
// they reject or correct, the forms with attributes, and that nothing is reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"

using kesmo::TJGdataTestAccess;

namespace {

using A = TJGdataTestAccess;

// One add operation and whether it adds an entity of kind yn.
struct AddCase {
  const char* name;
  std::function<void(TJGdata&)> add;
  // Read only when adds is true; in the other rows it just tells which kind was refused.
  int32_t yn;
  bool adds;
};

// The array must list the counters in the order of the kind codes, and yn must be 1 to 15, since
// the index yn - 1 is not checked.
int32_t CountOfKind(const TJGdata& g, int32_t yn) {
  const int32_t counts[] = {g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                            g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N,
                            g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
  return counts[yn - 1];
}

int32_t AllCounts(const TJGdata& g) {
  int32_t sum = 0;
  for (int32_t yn = 1; yn <= 15; ++yn) sum += CountOfKind(g, yn);
  return sum;
}

class Adds : public testing::TestWithParam<AddCase> {};

TEST_P(Adds, OneEntityOrNothing) {
  TJGdata g;
  GetParam().add(g);
  if (GetParam().adds) {
    // The total and the count of the kind are both 1, so no entity of another kind can have been
    // added alongside.
    EXPECT_EQ(AllCounts(g), 1);
    EXPECT_EQ(CountOfKind(g, GetParam().yn), 1);
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(g.EntNo[0].yn, GetParam().yn);
    EXPECT_EQ(g.EntNo[0].no, 0);
  } else {
    EXPECT_EQ(AllCounts(g), 0);
    EXPECT_EQ(g.EntN, 0);
  }
}

// Distances and radii up to 1e-10 count as zero: ends 5e-11 apart are refused, 2e-10 apart
// accepted. A ring's inner radius must lie strictly between 0 and the radius, so with radius 10
// the value 10 - 1e-9 passes and 10 fails. Ratio 0 is refused for solids but accepted for an arc.
// The two arc solid forms take different codes: 5 passes in A_SolidC and fails in A_SolidD. Text
// of blanks, the full-width blank and tab included, is refused, yet a dimension may have empty
// text.
const AddCase kAdds[] = {
    {"LineEndsCloserThan1e10", [](TJGdata& g) { g.A_Line(1, 1, 1 + 5e-11, 1); }, 1, false},
    {"LineEnds2e10Apart", [](TJGdata& g) { g.A_Line(1, 1, 1 + 2e-10, 1); }, 1, true},
    {"Point", [](TJGdata& g) { g.A_Ten(0, 0); }, 5, true},
    {"Marker", [](TJGdata& g) { g.A_Mark(0, 0, 0, 0, 99); }, 6, true},
    {"CircleRadius1e10", [](TJGdata& g) { g.A_Circle(0, 0, 1e-10); }, 2, false},
    {"CircleNegativeRadius", [](TJGdata& g) { g.A_Circle(0, 0, -5); }, 2, false},
    {"Circle", [](TJGdata& g) { g.A_Circle(0, 0, 2e-10); }, 2, true},
    {"ArcRadius0", [](TJGdata& g) { g.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 3, false},
    {"ArcRatio0", [](TJGdata& g) { g.A_Arc(0, 0, 1, 0, 90, 0, 0); }, 3, true},
    {"TextWithoutDirection", [](TJGdata& g) { g.A_Text(0, 0, 0, 1e-10, -1e-10, u"a"); }, 4, false},
    {"TextOfBlanksOnly", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u" 　\t "); }, 4, false},
    {"TextEmpty", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u""); }, 4, false},
    {"Text", [](TJGdata& g) { g.A_Text(0, 0, 0, 0, 2e-10, u"a"); }, 4, true},
    {"DimensionWithEqualEnds", [](TJGdata& g) { g.A_Dim(1, 1, 1, 1 + 5e-11, 0, 0, 1, 0, u"x"); }, 7,
     false},
    {"DimensionWithoutTextDirection", [](TJGdata& g) { g.A_Dim(0, 0, 1, 0, 0, 0, 0, 1e-10, u"x"); },
     7, false},
    {"Dimension", [](TJGdata& g) { g.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u""); }, 7, true},
    {"TwoPointSolidEqualPoints", [](TJGdata& g) { g.A_Solid2(0, 0, 5e-11, 0); }, 9, false},
    {"TwoPointSolid", [](TJGdata& g) { g.A_Solid2(0, 0, 1, 1); }, 9, true},
    {"TriangleP1EqualsP2", [](TJGdata& g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, 10, false},
    {"TriangleP2EqualsP3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 1, 1, 1); }, 10, false},
    {"TriangleP3EqualsP1", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 1, 0, 0); }, 10, false},
    {"Triangle", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 1, 1); }, 10, true},
    {"ArcSolidCode3", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 3); }, 12, false},
    {"ArcSolidCode5", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 5); }, 12, true},
    {"ArcSolidCodeMinus1", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, -1); }, 12, true},
    {"ArcSolidRatio0", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 0, 0, 0, 90, 0); }, 12, false},
    {"ArcSolidRadius0", [](TJGdata& g) { g.A_SolidC(0, 0, 0, 1, 0, 0, 90, 0); }, 12, false},
    {"ArcSolidSecondFormCode5", [](TJGdata& g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 90, 5); }, 13, false},
    {"ArcSolidSecondFormCode100", [](TJGdata& g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 90, 100); }, 13,
     true},
    {"RingInnerRadiusEqualsRadius", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10); }, 14,
     false},
    {"RingInnerRadiusJustInside", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 1e-9); },
     14, true},
    {"RingInnerRadius0", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 0); }, 14, false},
    {"RingRatio0", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 0, 0, 0, 360, 4); }, 14, false},
    {"RingSecondFormInnerRadiusBeyond", [](TJGdata& g) { g.A_SolidG(0, 0, 10, 1, 0, 0, 360, 11); },
     15, false},
    {"RingSecondForm", [](TJGdata& g) { g.A_SolidG(0, 0, 10, -1, 0, 0, 360, 4); }, 15, true},
};

INSTANTIATE_TEST_SUITE_P(Add, Adds, testing::ValuesIn(kAdds),
                         [](const auto& info) { return std::string(info.param.name); });

// A quadrilateral with a repeated corner: (P1..P4) and the solid it becomes.
struct QuadCase {
  const char* name;
  // Corners as x, y pairs in order, P1 first.
  double p[8];
  int32_t yn;          // 0: nothing added
  double expected[8];  // the stored corners (six for a triangle)
};

class Quadrilaterals : public testing::TestWithParam<QuadCase> {};

// Both forms run on the same model, so the plain call yields the record at index 0 and the call
// with attributes the one at index 1.
TEST_P(Quadrilaterals, ReduceLikeTheDrawingCommand) {
  const QuadCase& c = GetParam();
  const double* p = c.p;
  TJGdata g;
  g.A_Solid4(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  const TJwwEntAttr at{0, 1, 2, 3, 4, 5, 6};
  g.A_Solid4(at, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  // With yn 0 both calls must have been refused, and the expected corners are not read.
  if (c.yn == 0) {
    EXPECT_EQ(g.EntN, 0);
    return;
  }
  ASSERT_EQ(g.EntN, 2);
  EXPECT_EQ(g.EntNo[1].yn, c.yn);
  // Index 1 within the same array shows that both forms reduced the corners to the same kind of
  // solid.
  EXPECT_EQ(g.EntNo[1].no, 1);
  const double* e = c.expected;
  if (c.yn == 10) {
    // The attributes are copied from the stored record itself, so this compares just the colour 0
    // and the corners.
    EXPECT_EQ(g.EntSld3[0], (TJwwEntSld3{g.EntSld3[0].att, 0, e[0], e[1], e[2], e[3], e[4], e[5]}));
    // The triangle that the form with attributes adds takes them too.
    EXPECT_EQ(g.EntSld3[1].att, at);
    // Guards the check above: if the plain form happened to store the same attributes, the match
    // at index 1 would prove nothing.
    EXPECT_NE(g.EntSld3[0].att, at);
  } else {
    EXPECT_EQ(g.EntSld4[0],
              (TJwwEntSld4{g.EntSld4[0].att, 0, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]}));
    EXPECT_EQ(g.EntSld4[1].att, at);
  }
}

// Equal neighbours, P4 and P1 included, merge into one corner and leave a triangle. Equal opposite
// corners (P1 and P3, or P2 and P4) add nothing, and neither do two merged pairs, which leave just
// two points. In P4EqualsP3 the corners differ by 5e-11 and the stored value is exactly 1, so P3
// is the one kept.
const QuadCase kQuads[] = {
    {"P2EqualsP1", {0, 0, 0, 0, 1, 0, 1, 1}, 10, {0, 0, 1, 0, 1, 1}},
    {"P3EqualsP1", {0, 0, 1, 0, 0, 0, 1, 1}, 0, {}},
    {"P4EqualsP1", {0, 0, 1, 0, 1, 1, 0, 0}, 10, {0, 0, 1, 0, 1, 1}},
    {"P3EqualsP2", {0, 0, 1, 0, 1, 0, 1, 1}, 10, {0, 0, 1, 0, 1, 1}},
    {"P4EqualsP2", {0, 0, 1, 0, 1, 1, 1, 0}, 0, {}},
    {"P4EqualsP3", {0, 0, 1, 0, 1, 1, 1, 1 + 5e-11}, 10, {0, 0, 1, 0, 1, 1}},
    {"P2EqualsP1AndP4EqualsP3", {0, 0, 0, 0, 1, 1, 1, 1}, 0, {}},
    {"FourCorners", {0, 0, 1, 0, 1, 1, 0, 1}, 11, {0, 0, 1, 0, 1, 1, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Add, Quadrilaterals, testing::ValuesIn(kQuads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddEntities, RecordsTakeTheStateInForceAndNothingIsReset) {
  TJGdata g;
  A::IPNo(g) = 3;
  g.A_LGrp(2);
  g.A_Lay(5);
  g.A_Col(4, 0);
  g.A_Ltp(6, 0);
  g.A_Wid(7);
  g.A_Attr(17);
  g.A_PCol(8, 0);
  g.A_SCol(255);
  g.A_Line(0, 0, 1, 0);
  g.A_Ten(1, 2);
  g.A_Circle(1, 2, 3);
  g.A_Solid2(0, 0, 1, 1);
  // Field order is IPNo, group, layer, colour, line type, width and attribute bits, each matching
  // one setting above.
  const TJwwEntAttr inForce{3, 2, 5, 4, 6, 7, 17};
  EXPECT_EQ(g.EntLine[0], (TJwwEntLine{inForce, 0, 0, 0, 1, 0}));
  // A point differs from the other records in its colour alone: 8 from A_PCol instead of the line
  // colour 4.
  TJwwEntAttr point = inForce;
  point.Col = 8;
  EXPECT_EQ(g.EntPnt[0], (TJwwEntPnt{point, 1, 2}));
  EXPECT_EQ(g.EntCirc[0], (TJwwEntCircle{inForce, 1, 2, 3}));
  // The solid colour 255 goes into the record's own Color, while its attributes keep the line
  // colour 4.
  EXPECT_EQ(g.EntSld2[0], (TJwwEntSld2{inForce, 255, 0, 0, 1, 1}));
  // Four adds later the bits and IPNo are unchanged, so a caller that wants them for one entity
  // must reset them itself.
  EXPECT_EQ(A::Attr(g), 17);
  EXPECT_EQ(A::IPNo(g), 3);
  EXPECT_FALSE(A::CrvFl(g));
  ASSERT_EQ(g.EntN, 4);
  EXPECT_EQ(g.EntNo[2].yn, 2);
}

TEST(AddEntities, MarkerAndArcValuesCorrected) {
  TJGdata g;
  g.A_PCol(5, 0);
  // Scale 0 is stored as 1 and code 12 as -3; the next marker shows that a negative scale and code
  // -7 are kept.
  g.A_Mark(1, 2, 0, 45, 12);
  g.A_Mark(1, 2, -2, 45, -7);
  g.A_Arc(1, 2, 3, 0, 90, 0, 7);
  g.A_Arc(1, 2, 3, 0, 90, -0.5, 7);
  EXPECT_EQ(g.EntMark[0].bai, 1);
  EXPECT_EQ(g.EntMark[0].cod, -3);
  EXPECT_EQ(g.EntMark[0].att.Col, 5);
  EXPECT_EQ(g.EntMark[1].bai, -2);
  EXPECT_EQ(g.EntMark[1].cod, -7);
  // The ratio 0 passed in is stored as 1, whereas the negative ratio of the second arc stays.
  EXPECT_EQ(g.EntArc[0], (TJwwEntArc{g.EntArc[0].att, 1, 2, 3, 0, 90, 1, 7}));
  EXPECT_EQ(g.EntArc[1].he, -0.5);
}

TEST(AddEntities, TextTakesItsTypeSizesColourCcCodeAndFont) {
  TJGdata g;
  // Text type 5 differs in each value from the arguments given to A_Mjs below, so the checks tell
  // which source was used.
  g.Mojisyu[5] = TJwwMojisyu{4, 5, 0.5, 6};
  g.A_Col(3, 0);
  g.A_Mjs(5, 1, 1, 1, 9, 0);
  g.A_Mbs(4);
  g.A_Font(u"Arial");
  // Text kind 10 is out of range and is stored as 0; the second text's 9 is kept.
  g.A_Text(10, 1, 2, 0, 1, u" a ");
  // Type 0 has no table entry to consult, so here the sizes and colour passed in are the ones
  // stored.
  g.A_Mjs(0, 2.5, 3.5, 0, 9, 0);
  g.A_Text(9, 1, 2, 0, 1, u"b");
  ASSERT_EQ(g.EntTextN, 2);
  const TJwwEntText& typed = g.EntText[0];
  EXPECT_EQ(typed.no, 0);
  EXPECT_EQ(typed.cn, 5);
  EXPECT_EQ(typed.cc, 4);
  EXPECT_EQ(typed.mw, 4);
  EXPECT_EQ(typed.mh, 5);
  EXPECT_EQ(typed.md, 0.5);
  EXPECT_EQ(typed.att.Col, 6);
  EXPECT_EQ(typed.fo, u"Arial");
  // Blanks around the text are stored as given, although a text of nothing but blanks is refused.
  EXPECT_EQ(typed.st, u" a ");
  const TJwwEntText& free = g.EntText[1];
  EXPECT_EQ(free.no, 9);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ(free.mw, 2.5);
  EXPECT_EQ(free.mh, 3.5);
  EXPECT_EQ(free.att.Col, 9);
}

TEST(AddEntities, DimensionWithoutTextTakesTheLineLength) {
  TJGdata g;
  g.A_Col(4, 0);
  // A blank and a full-width blank count as no text, so the length is used: the square root of 3 *
  // 3 + 4 * 4 is 5, written without decimals.
  g.A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u" 　");
  g.A_Dim(0, 0, 0.1, 0.2, 1, 2, 1, 0, u"");
  g.A_Dim(0, 0, 1, 0, 1, 2, 1, 0, u"1 m");
  ASSERT_EQ(g.EntDimN, 3);
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cn, 1);
  EXPECT_EQ(d.txt.att.Col, 2);  // text type 1's colour
  EXPECT_EQ(d.att.Col, 4);
  EXPECT_EQ(d.lin, (TJwwEntLine{d.att, 0, 0, 0, 3, 4}));
  EXPECT_EQ(d.txt.x1, 1);
  EXPECT_EQ(d.txt.y1, 2);
  EXPECT_EQ(d.txt.x2, 1);
  EXPECT_EQ(d.txt.y2, 0);
  // The square root of 0.01 + 0.04 is 0.22360679774..., cut to ten decimals by rounding.
  EXPECT_EQ(g.EntDim[1].txt.st, u"0.2236067977");  // to the nearest 1e-10
  EXPECT_EQ(g.EntDim[2].txt.st, u"1 m");
}

TEST(AddEntities, FormsWithAttributesOverwriteTheNewEntitysAttributes) {
  TJGdata g;
  g.A_Col(3, 0);
  g.A_PCol(4, 0);
  // Colour 7 differs from the line colour 3 and the point colour 4 in force, so a record that kept
  // either would fail.
  const TJwwEntAttr at{1, 2, 3, 7, 5, 6, 16};
  g.A_Line(at, 0, 0, 1, 0);
  g.A_Ten(at, 0, 0);
  g.A_Text(at, 0, 0, 0, 1, 0, u"t");
  g.A_Mark(at, 0, 0, 1, 0, 0);
  g.A_Circle(at, 0, 0, 1);
  g.A_Arc(at, 0, 0, 1, 0, 90, 1, 0);
  g.A_Solid2(at, 0, 0, 1, 1);
  g.A_Solid3(at, 0, 0, 1, 0, 1, 1);
  g.A_SolidC(at, 0, 0, 1, 1, 0, 0, 90, 0);
  g.A_SolidD(at, 0, 0, 1, 1, 0, 0, 90, 0);
  g.A_SolidO(at, 0, 0, 2, 1, 0, 0, 90, 1);
  g.A_SolidG(at, 0, 0, 2, 1, 0, 0, 90, 1);
  // The quadrilateral and the dimension are absent here; their forms with attributes are checked
  // in tests of their own.
  EXPECT_EQ(g.EntN, 12);
  EXPECT_EQ(g.EntLine[0].att, at);
  EXPECT_EQ(g.EntPnt[0].att, at);
  // A plain text takes colour 7 as well, even under a numbered text type, unlike the text inside a
  // dimension in the next test.
  EXPECT_EQ(g.EntText[0].att, at);
  EXPECT_EQ(g.EntMark[0].att, at);
  EXPECT_EQ(g.EntCirc[0].att, at);
  EXPECT_EQ(g.EntArc[0].att, at);
  EXPECT_EQ(g.EntSld2[0].att, at);
  EXPECT_EQ(g.EntSld3[0].att, at);
  EXPECT_EQ(g.EntSldC[0].att, at);
  EXPECT_EQ(g.EntSldE[0].att, at);
  EXPECT_EQ(g.EntSldO[0].att, at);
  EXPECT_EQ(g.EntSldG[0].att, at);
  EXPECT_EQ(A::Col(g), 3);  // the state in force is not changed
}

TEST(AddEntities, DimensionWithAttributesKeepsTheColourOfAHostTextType) {
  TJGdata g;
  g.Mojisyu[3].C = 9;
  const TJwwEntAttr at{0, 1, 2, 7, 5, 6, 1};
  // The zeros do not matter for type 3: the text's colour comes from the table entry set above, 9.
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  g.A_Mjs(0, 2, 2, 0, 4, 0);
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  TJwwEntAttr typed = at;
  typed.Col = 9;
  EXPECT_EQ(g.EntDim[0].att, at);
  EXPECT_EQ(g.EntDim[0].lin.att, at);
  EXPECT_EQ(g.EntDim[0].txt.att, typed);
  // With text type 0 the whole set applies, so the text gets colour 7 and not the 4 given to
  // A_Mjs.
  EXPECT_EQ(g.EntDim[1].txt.att, at);
}

TEST(AddEntities, RejectedFormWithAttributesChangesNothing) {
  TJGdata g;
  // An accepted circle must already exist: a refused call that still wrote its attributes to the
  // newest record would overwrite this one.
  g.A_Circle(0, 0, 1);
  const TJwwEntAttr before = g.EntCirc[0].att;
  const TJwwEntAttr at{0, 1, 2, 7, 5, 6, 1};
  // Each call is refused for a different shape: a line with equal ends, a circle of radius 0, a
  // dimension with equal ends, and a quadrilateral whose P3 equals P1.
  g.A_Line(at, 1, 1, 1, 1);
  g.A_Circle(at, 0, 0, 0);
  g.A_Dim(at, 0, 0, 0, 0, 0, 0, 1, 0, u"d");
  g.A_Solid4(at, 0, 0, 1, 0, 0, 0, 1, 1);
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.EntCirc[0].att, before);
}

TEST(AddEntities, ArraysGrowByTheStorageRule) {
  TJGdata g;
  for (int k = 0; k < 1000; ++k) g.A_Ten(k, 0);
  // The vector's size is room, not the number of entities; that is EntPntN. A thousand points just
  // fill the first 1000 places, and the next one takes the size to 2000.
  EXPECT_EQ(g.EntPnt.size(), 1000u);
  g.A_Ten(1000, 0);
  EXPECT_EQ(g.EntPnt.size(), 2000u);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  EXPECT_EQ(g.EntNo[1000].no, 1000);
  // The point that caused the growth must land at index 1000, the first place of the new room.
  EXPECT_EQ(g.EntPnt[1000].px, 1000);
}

}  // namespace
