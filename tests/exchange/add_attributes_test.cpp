// Attribute setters of the add operations: the state the next added entities
// take, its corrections, and the display colours they report.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "tests/common/TJGdataTestAccess.h"
#include "tests/common/U16.h"

using kesmo::TJGdataTestAccess;

namespace {

using A = TJGdataTestAccess;

// One setter call and the integer it must change. The field is reached through a plain function
// pointer returning a reference, so the address of an accessor fits directly.
struct IntSetterCase {
  const char* name;
  std::function<void(TJGdata&)> set;
  int32_t& (*field)(TJGdata&);
  int32_t expected;
};

class IntSetters : public testing::TestWithParam<IntSetterCase> {};

TEST_P(IntSetters, StoreTheCorrectedValue) {
  TJGdata g;
  // Rows that ask for a current value expect exactly these: width 12, colour 6 and line type 4.
  // Changing one here means changing its row.
  g.CurWid = 12;
  g.CurCol = 6;
  g.CurLtp = 4;
  GetParam().set(g);
  EXPECT_EQ(GetParam().field(g), GetParam().expected);
}

// A second argument of 1 marks the number as a list item to convert: colour item 12 becomes 103
// and 25 becomes 116, both 91 higher, while item 0 takes the current value. Solid colours pack as
// red + green * 256 + blue * 65536; in (300, 10, 20) the red counts as 0, which leaves 1313280.
// Attribute bit 8 gives way to bit 16, so 24 becomes 16 and -1 becomes 16 + 4 + 2 + 1 = 23, but 13
// = 8 + 4 + 1 stays.
const IntSetterCase kIntSetters[] = {
    {"LayerGroupUnchecked", [](TJGdata& g) { g.A_LGrp(40); }, &A::LGrp, 40},
    {"LayerUnchecked", [](TJGdata& g) { g.A_Lay(-3); }, &A::Lay, -3},
    {"ColourAsGiven", [](TJGdata& g) { g.A_Col(12, 0); }, &A::Col, 12},
    {"ColourItem12Is103", [](TJGdata& g) { g.A_Col(12, 1); }, &A::Col, 103},
    {"ColourItem0IsTheCurrentColour", [](TJGdata& g) { g.A_Col(0, 1); }, &A::Col, 6},
    {"LineTypeAsGiven", [](TJGdata& g) { g.A_Ltp(10, 0); }, &A::Ltp, 10},
    {"LineTypeItem10Is11", [](TJGdata& g) { g.A_Ltp(10, 1); }, &A::Ltp, 11},
    {"LineTypeItem0IsTheCurrentType", [](TJGdata& g) { g.A_Ltp(0, 1); }, &A::Ltp, 4},
    {"WidthMinus1IsTheCurrentWidth", [](TJGdata& g) { g.A_Wid(-1); }, &A::Wid, 12},
    {"Width30000Kept", [](TJGdata& g) { g.A_Wid(30000); }, &A::Wid, 30000},
    {"Width30001Becomes0", [](TJGdata& g) { g.A_Wid(30001); }, &A::Wid, 0},
    {"WidthMinus2Becomes0", [](TJGdata& g) { g.A_Wid(-2); }, &A::Wid, 0},
    {"CcCode8Kept", [](TJGdata& g) { g.A_Mbs(8); }, &A::Mbs, 8},
    {"CcCode9Becomes0", [](TJGdata& g) { g.A_Mbs(9); }, &A::Mbs, 0},
    {"CcCodeMinus1Becomes0", [](TJGdata& g) { g.A_Mbs(-1); }, &A::Mbs, 0},
    {"PointColourItem", [](TJGdata& g) { g.A_PCol(25, 1); }, &A::PtCol, 116},
    {"SolidColourLargest", [](TJGdata& g) { g.A_SCol(16777215); }, &A::SlCol, 16777215},
    {"SolidColourTooLargeBecomes0", [](TJGdata& g) { g.A_SCol(16777216); }, &A::SlCol, 0},
    {"SolidColourNegativeBecomes0", [](TJGdata& g) { g.A_SCol(-5); }, &A::SlCol, 0},
    {"SolidColourComponentOutOfRangeBecomes0", [](TJGdata& g) { g.A_SColRGB(300, 10, 20); },
     &A::SlCol, 10 * 256 + 20 * 65536},
    {"SolidColourComponentsPacked", [](TJGdata& g) { g.A_SColRGB(255, 0, 1); }, &A::SlCol,
     255 + 65536},
    {"AttributeBits8And16Give16", [](TJGdata& g) { g.A_Attr(24); }, &A::Attr, 16},
    {"AttributeBits13Kept", [](TJGdata& g) { g.A_Attr(13); }, &A::Attr, 13},
    {"AttributeBit32Dropped", [](TJGdata& g) { g.A_Attr(32); }, &A::Attr, 0},
    {"AttributeAllBitsSet", [](TJGdata& g) { g.A_Attr(-1); }, &A::Attr, 23},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Add, IntSetters, testing::ValuesIn(kIntSetters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddAttributes, DisplayColoursOfTheColourLastSet) {
  TJGdata g;
  g.A_Col(12, 1);
  EXPECT_EQ(g.aCol, MakeRGB(0, 255, 0));
  g.A_PCol(115, 0);
  EXPECT_EQ(g.aCol, MakeRGB(192, 192, 192));
  g.A_Mjs(0, 2, 2, 0, 6, 0);
  EXPECT_EQ(g.aCol, MakeRGB(0, 0, 255));
  g.A_Col(50, 0);
  EXPECT_EQ(g.aCol, 0);
  g.A_SCol(5);
  // The expected value comes from GetColorDisp itself, so this pins the agreement with it, not a
  // particular colour for 5.
  EXPECT_EQ(g.aSCol, g.GetColorDisp(5));
  g.A_SColRGB(1, 2, 3);
  EXPECT_EQ(g.aSCol, 1 + 2 * 256 + 3 * 65536);
  // Solid colours report in aSCol; aCol still holds the 0 left by colour 50.
  EXPECT_EQ(g.aCol, 0);
}

TEST(AddAttributes, TextTypeOutsideItsRangeTakesTheCurrentType) {
  TJGdata g;
  g.CurMjs = 0;
  g.CurMjsW = 4;
  g.CurMjsH = 5;
  g.CurMjsD = 0.5;
  g.CurMjsC = 7;
  // Type 11 is just past the last type. The current type is 0, which has its own sizes, so the
  // current 4, 5, 0.5 and colour 7 replace the arguments 1, 1, 1 and 2.
  g.A_Mjs(11, 1, 1, 1, 2, 0);
  EXPECT_EQ(A::Mjs(g), 0);
  EXPECT_EQ(A::MjsW(g), 4);
  EXPECT_EQ(A::MjsH(g), 5);
  EXPECT_EQ(A::MjsD(g), 0.5);
  EXPECT_EQ(A::MjsC(g), 7);

  g.CurMjs = 6;
  g.A_Mjs(-1, 1, 1.5, 0.25, 12, 1);  // a host text type: the given sizes stay
  EXPECT_EQ(A::Mjs(g), 6);
  EXPECT_EQ(A::MjsW(g), 1);
  EXPECT_EQ(A::MjsH(g), 1.5);
  EXPECT_EQ(A::MjsD(g), 0.25);
  // The given colour is kept along with the sizes, but as item 12 it is first converted to 103.
  EXPECT_EQ(A::MjsC(g), 103);

  g.A_Mjs(3, 2, 3, 0, 4, 0);
  EXPECT_EQ(A::Mjs(g), 3);
  EXPECT_EQ(A::MjsW(g), 2);
  EXPECT_EQ(A::MjsC(g), 4);
}

TEST(AddAttributes, FontEmptyOrAnglesMeansTheCurrentFont) {
  TJGdata g;
  g.CurFont = u"ＭＳ 明朝";
  g.A_Font(u"Arial");
  EXPECT_EQ(A::Font(g), u"Arial");
  g.A_Font(u"");
  EXPECT_EQ(A::Font(g), u"ＭＳ 明朝");
  // Arial is set again so that the next check cannot pass on the font the empty name already
  // restored.
  g.A_Font(u"Arial");
  g.A_Font(u"<>");
  EXPECT_EQ(A::Font(g), u"ＭＳ 明朝");
}

TEST(AddAttributes, SettersSendNothingAndLeaveTheSendFlags) {
  TJGdata g;
  g.S_Init();
  g.S_Col(1, 0);
  g.A_LGrp(1);
  g.A_Lay(1);
  g.A_Col(3, 0);
  g.A_Ltp(2, 0);
  g.A_Wid(1);
  g.A_Mjs(0, 1, 1, 1, 1, 0);
  g.A_Mbs(1);
  g.A_Font(u"x");
  g.A_PCol(2, 0);
  g.A_SCol(1);
  g.A_SColRGB(1, 1, 1);
  g.A_Attr(1);
  EXPECT_EQ(g.t_MemN, 1);
  EXPECT_FALSE(A::FlgCol(g));
  EXPECT_FALSE(A::FlgSCol(g));
  // These flags stay true although the matching A_ setters ran; the colour flag above is false
  // after S_Col.
  EXPECT_TRUE(A::FlgLGrp(g));
  EXPECT_TRUE(A::FlgMjs(g));
  EXPECT_TRUE(A::FlgFont(g));
  EXPECT_TRUE(A::FlgPCol(g));
  // The writer takes the set colour as the one in force.
  g.S_Col(3, 0);
  EXPECT_EQ(g.t_MemN, 1);
}

}  // namespace
