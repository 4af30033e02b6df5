// Attribute commands: their lines, their normalisations and the send test that
// keeps a command out while the host is already in that state.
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
using Lines = std::vector<std::u16string>;

// The buffer grows in blocks of 1000 lines, so only the first t_MemN entries are commands;
// comparing the whole array would include the unused rest.
std::vector<std::u16string> Sent(const TJGdata& g) {
  return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN};
}

struct SendCase {
  const char* name;
  std::function<void(TJGdata&)> commands;  // run on a fresh model right after S_Init
  Lines expected;
};

class AttributeCommands : public testing::TestWithParam<SendCase> {};

// S_Init sets every send flag, so the first command of each kind goes out even when its value
// equals the remembered default. After that, a missing line in the expected list means a
// suppressed command.
TEST_P(AttributeCommands, SendExactlyTheExpectedLines) {
  TJGdata g;
  g.S_Init();
  GetParam().commands(g);
  EXPECT_EQ(Sent(g), GetParam().expected);
}

const SendCase kCases[] = {
    {"LayerGroupForcesTheNextLayer",
     [](TJGdata& g) {
       // The second pair repeats the state and sends nothing. Group 10 is written as lgA and
       // forces ly0 out again; the last call is suppressed, since forcing works once.
       g.S_LGrp(0);
       g.S_Lay(0);
       g.S_LGrp(0);
       g.S_Lay(0);
       g.S_LGrp(10);
       g.S_Lay(0);
       g.S_Lay(0);
     },
     {u"lg0", u"ly0", u"lgA", u"ly0"}},
    {"UnsentLayerGroupLeavesTheLayerSuppressed",
     [](TJGdata& g) {
       g.S_LGrp(3);
       g.S_Lay(2);
       g.S_LGrp(3);
       g.S_Lay(2);
     },
     {u"lg3", u"ly2"}},
    {"HexadecimalAsUnsigned32Bits",
     [](TJGdata& g) {
       // Numbers are written in upper-case hexadecimal without padding or a range check: 255 gives
       // FF, and -1 gives all 32 bits.
       g.S_Lay(15);
       g.S_LGrp(255);
       g.S_LGrp(-1);
       g.S_Lay(16);
     },
     {u"lyF", u"lgFF", u"lgFFFFFFFF", u"ly10"}},
    {"ColourFirstSentEvenAtDefault",
     [](TJGdata& g) {
       // Item 12 maps to colour 103, and the comparison uses the mapped value, so the direct 103
       // that follows is suppressed. Negative numbers pass through unchanged.
       g.S_Col(1, 0);
       g.S_Col(1, 0);
       g.S_Col(12, 1);
       g.S_Col(103, 0);
       g.S_Col(0, 1);  // item 0 is the host's current colour, 1 by default
       g.S_Col(-4, 0);
     },
     {u"lc1", u"lc103", u"lc1", u"lc-4"}},
    {"LineTypeItemsMapped",
     [](TJGdata& g) {
       // Items up to 9 stay as they are, while 10 becomes 11 and 19 becomes 31. The direct 11 is
       // suppressed because item 10 has already sent it.
       g.S_Ltp(1, 0);
       g.S_Ltp(10, 1);
       g.S_Ltp(11, 0);
       g.S_Ltp(19, 1);
       g.S_Ltp(9, 1);
     },
     {u"lt1", u"lt11", u"lt31", u"lt9"}},
    {"WidthOnlyWhenTheHostToldItsWidth",
     [](TJGdata& g) {
       g.S_Wid(5);
       g.S_Wid(-1);
     },
     {}},
    {"WidthNormalised",
     [](TJGdata& g) {
       // -1 stands for the host's width, here 3, so the explicit 3 after it is suppressed. 30001
       // and -2 both become 0, the second adding no line, while 30000 is the largest width kept.
       g.WidF = true;
       g.CurWid = 3;
       g.S_Wid(-1);
       g.S_Wid(3);
       g.S_Wid(30001);
       g.S_Wid(-2);
       g.S_Wid(30000);
       g.S_Wid(0);
     },
     {u"lw3", u"lw0", u"lw30000", u"lw0"}},
    {"WidthFlagSurvivesCallsWhileWidthsAreOff",
     [](TJGdata& g) {
       g.S_Wid(7);
       g.WidF = true;
       g.S_Wid(0);  // equals the remembered 0, but nothing was sent yet
     },
     {u"lw0"}},
    {"TextTypeNumbered",
     [](TJGdata& g) {
       g.S_Mjs(1, 9, 9, 9, 9, 0);  // forced although 1 is the remembered type
       g.S_Mjs(1, 2, 2, 0, 1, 0);
       g.S_Mjs(3, 2, 2, 0, 1, 0);
       g.S_Mjs(3, 5, 6, 7, 8, 0);  // sizes do not matter for types 1..10
       g.S_Mjs(10, 0, 0, 0, 0, 0);
     },
     {u"cn1", u"cn3", u"cn10"}},
    {"FreeSizeSentOnceUntilAValueChanges",
     [](TJGdata& g) {
       // Each call after the repeat changes one value, and a single change is enough to send the
       // whole line again with all its values.
       g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       g.S_Mjs(0, 2.5, 2.5, 0.5, 1, 0);
       g.S_Mjs(0, 2.5, 2.5, 0.5, 4, 0);
       g.S_Mjs(0, 2.5, 3, 0.5, 4, 0);
       g.S_Mjs(0, 2.25, 3, 0.5, 4, 0);
       g.S_Mjs(0, 2.25, 3, 0.5, 12, 1);  // colour item 12 is colour 103
     },
     {u"cn0 2.5 2.5 0 1", u"cn0 2.5 2.5 0.5 1", u"cn0 2.5 2.5 0.5 4", u"cn0 2.5 3 0.5 4",
      u"cn0 2.25 3 0.5 4", u"cn0 2.25 3 0.5 103"}},
    {"FreeSizeAfterANumberedTypeIsSentEvenWhenUnchanged",
     [](TJGdata& g) {
       // The free sizes are still the remembered ones, but the remembered type is now 3, so the
       // type alone makes the last call differ.
       g.S_Mjs(0, 2, 2, 0, 1, 0);
       g.S_Mjs(3, 0, 0, 0, 0, 0);
       g.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     {u"cn0 2 2 0 1", u"cn3", u"cn0 2 2 0 1"}},
    {"TextTypeOutOfRangeTakesTheHostsNumberedType",
     [](TJGdata& g) {
       // Both out-of-range types resolve to the host's type 3, so the second call finds it already
       // sent.
       g.CurMjs = 3;
       g.S_Mjs(11, 9, 9, 9, 9, 0);
       g.S_Mjs(-1, 9, 9, 9, 9, 0);
     },
     {u"cn3"}},
    {"TextTypeOutOfRangeTakesTheHostsFreeSize",
     [](TJGdata& g) {
       g.CurMjs = 0;
       g.CurMjsW = 2.5;
       g.CurMjsH = 3.5;
       g.CurMjsD = 0.25;
       g.CurMjsC = 12;  // the host's colour is used as it stands, not as an item
       g.S_Mjs(11, 9, 9, 9, 9, 1);
     },
     {u"cn0 2.5 3.5 0.25 12"}},
    {"CcCodeNormalised",
     [](TJGdata& g) {
       // Codes outside 0 to 8 become 0. The first call sends cc0 because of its flag, and the
       // plain 0 after it is suppressed.
       g.S_Mbs(9);
       g.S_Mbs(0);
       g.S_Mbs(8);
       g.S_Mbs(-1);
       g.S_Mbs(4);
     },
     {u"cc0", u"cc8", u"cc0", u"cc4"}},
    {"FontNamesKeepBlanksAndCase",
     [](TJGdata& g) {
       // An empty name and "<>" both resolve to the host's font, so the first three calls send one
       // line. Names are compared with case, so "arial bold" counts as another font.
       g.CurFont = u"ＭＳ 明朝";
       g.S_Font(u"");
       g.S_Font(u"<>");
       g.S_Font(u"ＭＳ 明朝");
       g.S_Font(u"Arial Bold");
       g.S_Font(u"arial bold");
     },
     {u"cn\"$ＭＳ 明朝", u"cn\"$Arial Bold", u"cn\"$arial bold"}},
    {"FontFirstSentEvenAtDefault",
     [](TJGdata& g) {
       g.S_Font(u"<ＭＳ ゴシック>");
       g.S_Font(u"<ＭＳ ゴシック>");
     },
     {u"cn\"$<ＭＳ ゴシック>"}},
    {"FontWithoutAnyNameStillSentOnce",
     [](TJGdata& g) {
       g.S_Font(u"");
       g.S_Font(u"<>");
     },
     {u"cn\"$"}},
    {"PointColour",
     [](TJGdata& g) {
       g.S_PCol(1, 0);
       g.S_PCol(5, 0);
       g.S_PCol(5, 0);
       g.S_PCol(10, 1);
       g.CurCol = 7;
       g.S_PCol(0, 1);
     },
     {u"pn1", u"pn5", u"pn101", u"pn7"}},
    {"SolidColourNormalised",
     [](TJGdata& g) {
       // Each component outside 0 to 255 becomes 0 on its own: (300, 0, 1) gives 1 * 65536. Red is
       // the lowest byte, so (255, 128, 0) gives 255 + 128 * 256 = 33023. A whole number beyond
       // 16777215 becomes 0.
       g.S_SCol(-5);
       g.S_SColRGB(300, 0, 1);
       g.S_SCol(16777215);
       g.S_SCol(16777216);
       g.S_SColRGB(255, 128, 0);
       g.S_SColRGB(-1, 256, 255);
     },
     {u"lc10 0", u"lc10 65536", u"lc10 16777215", u"lc10 0", u"lc10 33023", u"lc10 16711680"}},
    {"SolidColourRecordsLineColourTen",
     [](TJGdata& g) {
       g.S_SCol(5);
       g.S_SCol(5);
       g.S_Col(10, 0);  // already colour 10
       g.S_Col(3, 0);
       g.S_SCol(5);  // line colour is no longer 10
       g.S_SCol(5);
     },
     {u"lc10 5", u"lc3", u"lc10 5"}},
    {"SolidColourSentWhileTheLineColourIsUnknown",
     [](TJGdata& g) {
       g.S_SCol(0);  // both flags set after S_Init
       g.S_Col(1, 0);
     },
     {u"lc10 0", u"lc1"}},
    {"AttributeBitsFromOneNumber",
     [](TJGdata& g) {
       // Bits 1, 2, 4 and 8 give z1 to z4, but 8 and 16 together give z5 alone, so 31 sends four
       // lines. 0 sends none, and the bits for 32 and 64 are ignored.
       g.S_Attr(24);
       g.S_Attr(31);
       g.S_Attr(0);
       g.S_Attr(8);
       g.S_Attr(32 + 64 + 2);
       g.S_Attr(1);
       g.S_Attr(1);  // never suppressed
     },
     {u"z5", u"z1", u"z2", u"z3", u"z5", u"z4", u"z2", u"z1", u"z1"}},
    {"AttributeBitsOneByOne",
     [](TJGdata& g) {
       g.S_Attr(true, false, true, true, false);
       g.S_Attr(false, false, false, true, true);
       // Numbers count as true when they are not 0, so 2 and -1 switch on the first and third
       // attribute.
       g.S_Attr(2, 0, -1, 0, 0);
       g.S_Attr(0, 7, 0, 1, 0);
     },
     {u"z1", u"z3", u"z4", u"z5", u"z1", u"z3", u"z2", u"z4"}},
};

INSTANTIATE_TEST_SUITE_P(Writer, AttributeCommands, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SendCase>& info) {
                           return std::string(info.param.name);
                         });

// What each sent command leaves behind for the following send tests.
TEST(AttributeCommandsState, RemembersTheNormalisedValueAndClearsItsFlag) {
  TJGdata g;
  g.S_Init();
  g.WidF = true;
  g.S_Wid(30001);
  EXPECT_EQ(A::Wid(g), 0);
  EXPECT_FALSE(A::FlgWid(g));
  g.S_Col(12, 1);
  EXPECT_EQ(A::Col(g), 103);
  EXPECT_FALSE(A::FlgCol(g));
  // A line colour clears the solid colour's flag too. The solid colour below is still sent,
  // because the remembered line colour is 103 and not 10.
  EXPECT_FALSE(A::FlgSCol(g));
  g.S_SColRGB(1, 2, 3);
  EXPECT_EQ(A::SlCol(g), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(A::Col(g), 10);
  g.S_Mjs(3, 9, 9, 9, 9, 0);
  EXPECT_EQ(A::Mjs(g), 3);
  EXPECT_EQ(A::MjsW(g), 2.0);  // free sizes change only with type 0
  EXPECT_EQ(A::MjsC(g), 1);
  g.S_Font(u"");
  EXPECT_EQ(A::Font(g), u"");
  EXPECT_FALSE(A::FlgFont(g));
}

TEST(AttributeCommandsState, SuppressedCommandChangesNothing) {
  TJGdata g;
  g.S_Init();
  g.S_Wid(12);  // widths are off
  EXPECT_EQ(A::Wid(g), 0);
  // The flag stays set so that the first width after widths are switched on is sent, even if it
  // equals the remembered 0.
  EXPECT_TRUE(A::FlgWid(g));
  g.S_LGrp(4);
  g.S_Lay(1);
  g.S_LGrp(4);  // suppressed: must not force the layer again
  EXPECT_FALSE(A::FlgLay(g));
  EXPECT_EQ(Sent(g), (Lines{u"lg4", u"ly1"}));
}

}  // namespace
