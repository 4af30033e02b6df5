// Re-emitting one stored entity: which attribute commands each kind sends, how
// the overrides replace or keep the entity's own values, and the drawing line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/U16.h"
#include "tests/exchange/OneEntityModel.h"

namespace {

using one_entity::Lines;
using one_entity::Sent;

// One entity of every kind at index 0 of its array (two texts), each with its
// own attributes, right after the writer's reset and with widths enabled.
class OneEntity : public testing::Test {
 protected:
  // The reset comes last so the writer starts with no remembered attributes. The first entity
  // therefore sends even values of 0, such as lg0 for the solids, and expected lists can begin
  // with the full set of commands.
  void SetUp() override {
    one_entity::Fill(g);
    g.S_Init();
  }

  TJGdata g;
};

// The line of layer group 3, layer 4, colour 5, line type 6, width 7, with one
// override at a time: (override, entity value, expected command).
struct OverrideCase {
  // Becomes part of the test's name through the generator below, so it must be unique in its table
  // and use just letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // In order: layer group, layer, colour, line type, width. A row sets at most one of them and
  // leaves the others at -1, so a wrong command points to a single slot.
  int32_t a1, a2, a3, a4, a5;
  Lines expected;
};

// Each row gets a fresh fixture, so no attribute state carries over from the row before and all
// five commands show up again.
class LineOverrides : public OneEntity, public testing::WithParamInterface<OverrideCase> {};

TEST_P(LineOverrides, ReplaceOrKeepTheEntitysOwnValue) {
  const OverrideCase& c = GetParam();
  // This form takes no list position and no group counter, so neither "pl" nor "#" can be expected
  // around the line.
  g.S_EntLine(0, c.a1, c.a2, c.a3, c.a4, c.a5);
  EXPECT_EQ(Sent(g), c.expected);
}

// The two kinds of slot differ in what keeps the entity's value. Layer group and layer replace
// just within 0..15, sent as one hex digit (15 gives lgF), so 16 and -2 both keep. For the colour,
// -1 keeps but -2 is a value like any other and goes out as lc-2. A width of 30001 is sent as lw0.
const OverrideCase kOverrides[] = {
    {"AllKept", -1, -1, -1, -1, -1, {u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"LayerGroup0Replaces",
     0,
     -1,
     -1,
     -1,
     -1,
     {u"lg0", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"LayerGroup15Replaces",
     15,
     -1,
     -1,
     -1,
     -1,
     {u"lgF", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"LayerGroup16Keeps",
     16,
     -1,
     -1,
     -1,
     -1,
     {u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"LayerGroupMinus2Keeps",
     -2,
     -1,
     -1,
     -1,
     -1,
     {u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"Layer0Replaces", -1, 0, -1, -1, -1, {u"lg3", u"ly0", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"Layer16Keeps", -1, 16, -1, -1, -1, {u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}},
    {"Colour0Replaces", -1, -1, 0, -1, -1, {u"lg3", u"ly4", u"lc0", u"lt6", u"lw7", u"0 0 10 0"}},
    {"ColourMinus2Replaces",
     -1,
     -1,
     -2,
     -1,
     -1,
     {u"lg3", u"ly4", u"lc-2", u"lt6", u"lw7", u"0 0 10 0"}},
    {"LineTypeReplaces", -1, -1, -1, 3, -1, {u"lg3", u"ly4", u"lc5", u"lt3", u"lw7", u"0 0 10 0"}},
    {"WidthReplacesAndIsNormalised",
     -1,
     -1,
     -1,
     -1,
     30001,
     {u"lg3", u"ly4", u"lc5", u"lt6", u"lw0", u"0 0 10 0"}},
};

INSTANTIATE_TEST_SUITE_P(Reemit, LineOverrides, testing::ValuesIn(kOverrides),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind with its own attribute commands, in order.
struct KindCase {
  const char* name;
  // A function rather than stored arguments, because the methods take different numbers of
  // overrides and some rows make several calls.
  std::function<void(TJGdata&)> send;
  Lines expected;
};

class EveryKind : public OneEntity, public testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, SendsItsAttributeCommandsThenItsDrawingCommand) {
  GetParam().send(g);
  EXPECT_EQ(Sent(g), GetParam().expected);
}

// For solids, the value after the colour counts when the colour override is 10: 65536 then gives
// lc10 65536. With the colour kept at -1, the 0 passed there is ignored and a solid of colour 10
// sends its own value, for example 255. With override 4 it is dropped and lc4 goes out alone.
const KindCase kKinds[] = {
    {"CircleWithAttributeBits",
     [](TJGdata& g) { g.S_EntCircle(0, -1, -1, -1, -1, -1); },
     {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"z1", u"ci 10 20 5"}},
    {"ArcWithOverrides",
     [](TJGdata& g) { g.S_EntArc(0, 5, 6, 7, 8, 9); },
     {u"lg5", u"ly6", u"lc7", u"lt8", u"lw9", u"ci 1 2 3 0 90 1 0"}},
    {"TextKeepsItsOwnTypeAndSendsNoLineStyle",
     [](TJGdata& g) { g.S_EntText(0, -1, -1, -1, -1); },
     {u"lg1", u"ly2", u"cn3", u"cc4", u"cn\"$F", u"z3", u"cv 1 2 0 1 \"abc"}},
    {"TextWithOverrideColourGoesAsFreeSizeWithItsOwnSizes",
     [](TJGdata& g) { g.S_EntText(0, -1, -1, 5, 6); },
     {u"lg1", u"ly2", u"cn0 3 3 0 5", u"cc6", u"cn\"$F", u"z3", u"cv 1 2 0 1 \"abc"}},
    {"FreeSizeTextKeepsItsSizesAndColour",
     [](TJGdata& g) { g.S_EntText(1, -1, -1, -1, -1); },
     {u"lg1", u"ly2", u"cn0 2.5 3.5 0.25 7", u"cc0", u"cn\"$G H", u"cv 1 2 0 1 \" x"}},
    {"PointSendsPointColourAndWidthButNoLineType",
     [](TJGdata& g) { g.S_EntTen(0, -1, -1, -1, -1); },
     {u"lg1", u"ly2", u"pn6", u"lw3", u"z2", u"pt 1 2"}},
    {"MarkerWithOverrideColour",
     [](TJGdata& g) { g.S_EntMark(0, -1, -1, 8, 0); },
     {u"lg1", u"ly2", u"pn8", u"lw0", u"pt 1 2 0.5 45 -7"}},
    {"DimensionTakesPlaceFromItselfStyleFromLineAndText",
     [](TJGdata& g) { g.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1); },
     {u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"cn0 2 3 0.5 7", u"cc1", u"cn\"$F", u"z1", u"msg",
      u"0 0 10 0", u"cs 1 2 0 1 \"10"}},
    {"DimensionWithOverrides",
     [](TJGdata& g) { g.S_EntDim(0, 1, 1, 2, 3, 4, 5, 6); },
     {u"lg1", u"ly1", u"lc2", u"lt3", u"lw4", u"cn0 2 3 0.5 5", u"cc6", u"cn\"$F", u"z1", u"msg",
      u"0 0 10 0", u"cs 1 2 0 1 \"10"}},
    {"SolidOfColour10SendsItsSolidColour",
     [](TJGdata& g) { g.S_EntSolid2(0, -1, -1, -1, 0, -1); },
     {u"lg0", u"ly1", u"lc10 255", u"lw2", u"sl 0 0 5 5"}},
    {"SolidOfAnotherColourSendsThatColour",
     [](TJGdata& g) { g.S_EntSolid3(0, -1, -1, -1, 0); },
     {u"lg0", u"ly1", u"lc3", u"sl 0 0 1 0 1 1"}},
    {"SolidOverrideColour10TakesTheGivenSolidColour",
     [](TJGdata& g) { g.S_EntSolid4(0, -1, -1, 10, 65536); },
     {u"lg0", u"ly1", u"lc10 65536", u"sl 0 0 1 0 1 1 0 1"}},
    {"SolidOverrideOtherColour",
     [](TJGdata& g) { g.S_EntSolidC(0, -1, -1, 4, 65536); },
     {u"lg0", u"ly1", u"lc4", u"sc 1 2 3 1 0 0 90 -1"}},
    {"ArcSolidSecondFormSendsWidth",
     [](TJGdata& g) { g.S_EntSolidD(0, -1, -1, -1, 0, -1); },
     {u"lg0", u"ly1", u"lc10 8", u"lw2", u"se 1 2 3 1 0 0 90 100"}},
    {"RingSolids",
     [](TJGdata& g) {
       g.S_EntSolidO(0, -1, -1, -1, 0);
       // Both rings share their attributes, so the second adds nothing but its drawing command.
       g.S_EntSolidG(0, -1, -1, -1, 0);
     },
     {u"lg0", u"ly1", u"lc10 9", u"so 0 0 10 1 0 0 360 4", u"sg 0 0 10 1 0 0 360 4"}},
    {"SecondEntitySendsOnlyWhatChanged",
     [](TJGdata& g) {
       g.S_EntCircle(0, -1, -1, -1, -1, -1);
       // Layer, colour, line type and width match the circle's, so they are not repeated. The
       // circle's z1 needs no command to undo it before the arc.
       g.S_EntArc(0, -1, -1, -1, -1, -1);
     },
     {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"z1", u"ci 10 20 5", u"ci 1 2 3 0 90 1 0"}},
    {"IndexThatNamesNoEntitySendsNothing",
     [](TJGdata& g) {
       // Index 1 is just past the single line, as 2 is past the two texts. The empty expectation
       // also shows that the index is checked before any attribute command goes out.
       g.S_EntLine(1, -1, -1, -1, -1, -1);
       g.S_EntText(-1, -1, -1, -1, -1);
       g.S_EntText(2, -1, -1, -1, -1);
       g.S_EntSolidG(1000, -1, -1, -1, 0);
       int32_t cn = 0;
       g.S_EntLine(7, 0, cn, -1, -1, -1, -1, -1);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Reemit, EveryKind, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The polyline form of the line: "pl" when the line opens its group, "#" when
// the entry after position j does not continue it.
TEST_F(OneEntity, PolylineFormOpensAndClosesTheGroup) {
  // A number above 0 makes the line a member of a polyline group; 0 would leave it free.
  g.EntLine[0].CrvNo = 2;
  // The caller keeps the number of the open group here between calls, with 0 meaning none is open.
  int32_t cn = 0;
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);  // entry 1 is a circle: the group ends
  EXPECT_EQ(Sent(g), (Lines{u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"pl", u"0 0 10 0", u"#"}));
  EXPECT_EQ(cn, 0);
}

TEST_F(OneEntity, PolylineFormContinuesWhileTheNextEntryIsALineOfTheGroup) {
  g.EntLine[0].CrvNo = 2;
  g.EntNo[1] = TJwwEntNo{1, 0};  // entry 1 names the same line of group 2
  int32_t cn = 0;
  // No "#" follows, since the next entry carries group 2 as well, and the counter holds 2 for the
  // next call.
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 2);
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);  // open group: no second "pl"
  EXPECT_EQ(cn, 2);
  g.S_EntLine(0, g.EntN + 1, cn, -1, -1, -1, -1, -1);  // past the list: the group ends
  EXPECT_EQ(cn, 0);
  // The attributes appear once, before "pl", because the repeated calls change none of them.
  EXPECT_EQ(Sent(g), (Lines{u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"pl", u"0 0 10 0", u"0 0 10 0",
                            u"0 0 10 0", u"#"}));
}

TEST_F(OneEntity, PolylineFormOfAFreeLineOpensNothingAndClosesAnOpenGroup) {
  int32_t cn = 0;
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g), (Lines{u"lg3", u"ly4", u"lc5", u"lt6", u"lw7", u"0 0 10 0"}));
  cn = 4;  // a group left open by the caller
  // The position before the list names no following entry either, and is accepted. The line does
  // not belong to group 4, yet the call still closes it and resets the counter.
  g.S_EntLine(0, -7, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 0);
  EXPECT_EQ(Sent(g).back(), u"#");
}

}  // namespace
