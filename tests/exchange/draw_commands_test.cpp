// Drawing commands: the line each one sends, its normalisations and the
// degenerate geometry it drops.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/U16.h"

namespace {

using Lines = std::vector<std::u16string>;

// Calls drawing commands on a new model and compares the text they leave in its send buffer, where
// the first t_MemN entries of t_Mem are the lines sent. Four tables of DrawCase rows share one
// test body; a row may call several commands on the same model, so its expected lines stand in
// call order and a dropped command shows as a line that is absent. A separate table keeps
// arguments as vectors, which lets the tests for non-finite values swap one argument at a time.
std::vector<std::u16string> Sent(const TJGdata& g) {
  return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN};
}

struct DrawCase {
  const char* name;
  std::function<void(TJGdata&)> commands;
  Lines expected;
};

class DrawCommands : public testing::TestWithParam<DrawCase> {};

// The whole list is compared, so an extra line fails as well as a wrong one, and an empty list
// demands that nothing was sent.
TEST_P(DrawCommands, SendExactlyTheExpectedLines) {
  TJGdata g;
  GetParam().commands(g);
  EXPECT_EQ(Sent(g), GetParam().expected);
}

const DrawCase kLines[] = {
    {"LinePlainWithoutKeyword", [](TJGdata& g) { g.S_Line(0, 0, 100, -2.5); }, {u"0 0 100 -2.5"}},
    {"LineWithEqualEndsDropped", [](TJGdata& g) { g.S_Line(1, 1, 1 + 5e-11, 1 - 5e-11); }, {}},
    {"LineEndsExactlyTenToTheMinusTenApartSent",
     [](TJGdata& g) {
       // The limit itself is not equal: a difference of 1e-10 in one coordinate is enough to send
       // the line, while 5e-11 in both is not.
       g.S_Line(0, 0, 1e-10, 0);
       g.S_Line(0, 0, 0, -1e-10);
     },
     {u"0 0 1E-10 0", u"0 0 0 -1E-10"}},
    {"PointAndMarkerShareTheirKeyword",
     [](TJGdata& g) {
       // The host can tell the two apart by the number of fields, two for a point and five for a
       // marker.
       g.S_Ten(1.5, -2);
       g.S_Mark(1, 2, 0.5, 45, 3);
     },
     {u"pt 1.5 -2", u"pt 1 2 0.5 45 3"}},
    {"MarkerCodeOutsideItsRangeBecomesMinusThree",
     [](TJGdata& g) {
       // Codes from -7 to 11 pass unchanged; the values just outside, -8 and 12, are replaced.
       g.S_Mark(0, 0, 1, 0, 12);
       g.S_Mark(0, 0, 1, 0, -8);
       g.S_Mark(0, 0, 1, 0, -7);
       g.S_Mark(0, 0, 1, 0, 11);
     },
     {u"pt 0 0 1 0 -3", u"pt 0 0 1 0 -3", u"pt 0 0 1 0 -7", u"pt 0 0 1 0 11"}},
    {"MarkerZeroScaleBecomesOne",
     [](TJGdata& g) {
       // Here the limit belongs to zero: a scale of magnitude 1e-10 becomes 1, while 2e-10 is
       // kept. The sign does not matter, so -2 is sent as it is.
       g.S_Mark(0, 0, 0, 0, 1);
       g.S_Mark(0, 0, -1e-10, 0, 1);
       g.S_Mark(0, 0, 2e-10, 0, 1);
       g.S_Mark(0, 0, -2, 0, 1);
     },
     {u"pt 0 0 1 0 1", u"pt 0 0 1 0 1", u"pt 0 0 2E-10 0 1", u"pt 0 0 -2 0 1"}},
    {"CircleNeedsAPositiveRadius",
     [](TJGdata& g) {
       // The radius must exceed 1e-10, so the limit itself is refused along with zero and negative
       // values.
       g.S_Circle(10, 20, 5);
       g.S_Circle(10, 20, 0);
       g.S_Circle(10, 20, -5);
       g.S_Circle(10, 20, 1e-10);
     },
     {u"ci 10 20 5"}},
    {"ArcNeedsARadiusAndAnAxisRatio",
     [](TJGdata& g) {
       // The axis ratio is judged by its magnitude: -0.5 is valid, 0 and 1e-10 are not.
       g.S_Arc(1, 2, 3, 0, 90, 1, 0);
       g.S_Arc(1, 2, 3, 0, 90, -0.5, 30);
       g.S_Arc(1, 2, 3, 0, 90, 0, 0);
       g.S_Arc(1, 2, 0, 0, 90, 1, 0);
       g.S_Arc(1, 2, 3, 0, 90, 1e-10, 0);
     },
     {u"ci 1 2 3 0 90 1 0", u"ci 1 2 3 0 90 -0.5 30"}},
};

const DrawCase kTexts[] = {
    {"TextKeywordByKind",
     [](TJGdata& g) {
       // Runs one step past each end. Kinds 0 to 9 have their own keywords, from ch to c2, and
       // both -1 and 10 fall back to ch.
       for (int no = -1; no <= 10; ++no) g.S_Text(no, 0, 0, 1, 0, u"a");
     },
     {u"ch 0 0 1 0 \"a", u"ch 0 0 1 0 \"a", u"cv 0 0 1 0 \"a", u"cs 0 0 1 0 \"a", u"cr 0 0 1 0 \"a",
      u"co 0 0 1 0 \"a", u"cp 0 0 1 0 \"a", u"ct 0 0 1 0 \"a", u"ck 0 0 1 0 \"a", u"cz 0 0 1 0 \"a",
      u"c2 0 0 1 0 \"a", u"ch 0 0 1 0 \"a"}},
    {"TextKeepsBlanksQuotesAndEqualSigns",
     [](TJGdata& g) {
       // The text follows a single opening quote and runs to the end of the line, so quotes inside
       // it need no escaping and a leading blank survives.
       g.S_Text(0, 10, 20, 0, 1, u" A");
       g.S_Text(0, 10, 20, 0.5, 0.5, u"a b=\"c\" 寸法");
     },
     {u"ch 10 20 0 1 \" A", u"ch 10 20 0.5 0.5 \"a b=\"c\" 寸法"}},
    {"TextWithoutDirectionDropped",
     [](TJGdata& g) {
       // Dropped when both direction components are within 1e-10 of zero; a single component of
       // 2e-10 is enough to send the text.
       g.S_Text(0, 0, 0, 0, 0, u"a");
       g.S_Text(0, 0, 0, 1e-10, -1e-10, u"a");
       g.S_Text(0, 0, 0, 0, 2e-10, u"a");
     },
     {u"ch 0 0 0 2E-10 \"a"}},
    {"BlankTextDropped",
     [](TJGdata& g) {
       g.S_Text(0, 0, 0, 1, 0, u"");
       // The ideographic space U+3000 counts as blank too.
       g.S_Text(0, 0, 0, 1, 0, u" \u3000 ");
       g.S_Text(0, 0, 0, 1, 0, u"\t\r\n");
     },
     {}},
    {"LineBreakInsideATextCannotStartACommand",
     [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"a\r\nhq\nz1"); },
     {u"ch 0 0 1 0 \"ahqz1"}},
};

// A dimension is three lines, msg, the line and a cs text, and they go out together or not at all.
// The checks on line and text must therefore both pass before the first is sent; otherwise a lone
// msg would remain.
const DrawCase kDimensions[] = {
    {"DimensionSendsLineAndText",
     [](TJGdata& g) { g.S_Dim(0, 0, 100, 0, 40, 2, 1, 0, u"100"); },
     {u"msg", u"0 0 100 0", u"cs 40 2 1 0 \"100"}},
    {"DimensionWithoutTextWritesTheLength",
     [](TJGdata& g) {
       // The ends (0,0) and (3,4) give the length 5. A text made up of blanks is replaced just
       // like an empty one.
       g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u"");
       g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u" \u3000");
     },
     {u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"5", u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"5"}},
    {"DimensionLengthToTheNearestTenToTheMinusTen",
     [](TJGdata& g) {
       // Only the text is rounded, to ten decimals with trailing zeros removed; the line keeps its
       // coordinates, so 2.00000000004 appears there while the text says 2.
       g.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u"");              // sqrt 2 = 1.41421356237309...
       g.S_Dim(0, 0, 2.00000000004, 0, 0, 0, 1, 0, u"");  // 0.4e-10 rounds down
       g.S_Dim(0, 0, 2.00000000006, 0, 0, 0, 1, 0, u"");  // 0.6e-10 rounds up
     },
     {u"msg", u"0 0 1 1", u"cs 0 0 1 0 \"1.4142135624", u"msg", u"0 0 2.00000000004 0",
      u"cs 0 0 1 0 \"2", u"msg", u"0 0 2.00000000006 0", u"cs 0 0 1 0 \"2.0000000001"}},
    {"DimensionKeepsAGivenTextAsItIs",
     [](TJGdata& g) { g.S_Dim(0, 0, 10, 0, 5, 1, 1, 0, u" 10 mm"); },
     {u"msg", u"0 0 10 0", u"cs 5 1 1 0 \" 10 mm"}},
    {"DimensionWithEqualEndsSendsNothingAtAll",
     [](TJGdata& g) { g.S_Dim(5, 5, 5, 5 + 5e-11, 0, 0, 1, 0, u"x"); },
     {}},
    {"DimensionWithoutTextDirectionSendsNothingAtAll",
     [](TJGdata& g) { g.S_Dim(0, 0, 10, 0, 0, 0, 1e-10, 0, u"x"); },
     {}},
};

const DrawCase kSolids[] = {
    {"TwoPointSolid",
     [](TJGdata& g) {
       g.S_Solid2(0, 0, 5, 5);
       g.S_Solid2(1, 1, 1, 1);
     },
     {u"sl 0 0 5 5"}},
    {"TriangleNeedsThreeDistinctCorners",
     [](TJGdata& g) {
       // After one valid triangle, the next three calls repeat a corner in each possible pair: P1
       // and P2, P2 and P3, P1 and P3.
       g.S_Solid3(0, 0, 1, 0, 1, 1);
       g.S_Solid3(0, 0, 0, 0, 1, 1);
       g.S_Solid3(0, 0, 1, 0, 1, 0);
       g.S_Solid3(0, 0, 1, 0, 0, 0);
       g.S_Solid3(0, 0, 1, 1, 2, 2);  // collinear corners are not tested
     },
     {u"sl 0 0 1 0 1 1", u"sl 0 0 1 1 2 2"}},
    {"QuadrilateralWithDistinctCorners",
     [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
     {u"sl 0 0 1 0 1 1 0 1"}},
    {"QuadrilateralReducedToATriangle",
     [](TJGdata& g) {
       // Whichever neighbouring pair coincides, the remaining corners keep their order, so all
       // four calls give the triangle (0,0), (1,0), (1,1).
       g.S_Solid4(0, 0, 0, 0, 1, 0, 1, 1);  // P1 = P2: P1 P3 P4
       g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0);  // P1 = P4: P1 P2 P3
       g.S_Solid4(0, 0, 1, 0, 1, 0, 1, 1);  // P2 = P3: P1 P2 P4
       g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1);  // P3 = P4: P1 P2 P3
     },
     {u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1"}},
    {"QuadrilateralWithOppositeCornersEqualDropped",
     [](TJGdata& g) {
       // Three distinct corners remain here as well, but a repeated opposite corner is a reason to
       // drop the shape, not to reduce it.
       g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1);  // P1 = P3
       g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0);  // P2 = P4
     },
     {}},
    {"QuadrilateralReducedTriangleStillTested",
     [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); },  // P1 = P2 and P3 = P4
     {}},
    {"ArcSolidCodes",
     [](TJGdata& g) {
       // The codes 100, 5, 0 and -1 are sent; 1, 3 and 101 drop the command instead of being
       // replaced, unlike a marker code.
       for (int cod : {100, 5, 0, -1, 1, 3, 101}) g.S_SolidC(1, 2, 3, 1, 0, 0, 90, cod);
     },
     {u"sc 1 2 3 1 0 0 90 100", u"sc 1 2 3 1 0 0 90 5", u"sc 1 2 3 1 0 0 90 0",
      u"sc 1 2 3 1 0 0 90 -1"}},
    {"ArcSolidSecondFormCodes",
     [](TJGdata& g) {
       // This form accepts fewer codes: 5 and -1, valid for S_SolidC, are refused.
       for (int cod : {100, 0, 5, -1}) g.S_SolidD(1, 2, 3, 1, 0, 0, 90, cod);
     },
     {u"se 1 2 3 1 0 0 90 100", u"se 1 2 3 1 0 0 90 0"}},
    {"ArcSolidsNeedARadiusAndAnAxisRatio",
     [](TJGdata& g) {
       // The radius must be positive, so -3 is refused, whereas the ratio may be negative, as the
       // -2 in the last call shows.
       g.S_SolidC(1, 2, 0, 1, 0, 0, 90, 0);
       g.S_SolidC(1, 2, 3, 0, 0, 0, 90, 0);
       g.S_SolidD(1, 2, -3, 1, 0, 0, 90, 0);
       g.S_SolidD(1, 2, 3, 1e-10, 0, 0, 90, 0);
       g.S_SolidC(1, 2, 3, -2, 0.5, 10, 20, 0);
     },
     {u"sc 1 2 3 -2 0.5 10 20 0"}},
    {"RingSolids",
     [](TJGdata& g) {
       // The last argument is the inner radius, which may have a fraction, not a code as in the
       // arc solids.
       g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 4);
       g.S_SolidG(0, 0, 10, 0.5, 2, 30, 60, 9.5);
     },
     {u"so 0 0 10 1 0 0 360 4", u"sg 0 0 10 0.5 2 30 60 9.5"}},
    {"RingSolidsNeedAnInnerRadiusBelowTheRadius",
     [](TJGdata& g) {
       // Both ring commands go through the same refusals by member pointer. An inner radius only
       // 1e-10 below the radius counts as equal to it, zero is no inner radius, and a radius of 0
       // is refused even with -1 inside.
       for (auto send : {&TJGdata::S_SolidO, &TJGdata::S_SolidG}) {
         (g.*send)(0, 0, 10, 1, 0, 0, 360, 10);
         (g.*send)(0, 0, 10, 1, 0, 0, 360, 10 - 1e-10);
         (g.*send)(0, 0, 10, 1, 0, 0, 360, 12);
         (g.*send)(0, 0, 10, 1, 0, 0, 360, 0);
         (g.*send)(0, 0, 0, 1, 0, 0, 360, -1);
         (g.*send)(0, 0, 10, 0, 0, 0, 360, 4);
       }
     },
     {}},
};

// GoogleTest accepts letters, digits and underscores in these names and wants them unique within a
// suite, which binds the name field of each row.
const auto kName = [](const testing::TestParamInfo<DrawCase>& info) {
  return std::string(info.param.name);
};

// The prefixes keep the four instantiations of the one fixture apart in the test names.
INSTANTIATE_TEST_SUITE_P(Lines, DrawCommands, testing::ValuesIn(kLines), kName);
INSTANTIATE_TEST_SUITE_P(Texts, DrawCommands, testing::ValuesIn(kTexts), kName);
INSTANTIATE_TEST_SUITE_P(Dimensions, DrawCommands, testing::ValuesIn(kDimensions), kName);
INSTANTIATE_TEST_SUITE_P(Solids, DrawCommands, testing::ValuesIn(kSolids), kName);

// Each drawing command with arguments that it sends; every argument in turn is
// then replaced by a value that is no finite number.
struct SendCall {
  const char* name;
  // Holds exactly the arguments of type double; integer codes and strings are fixed inside send.
  // The lambdas index without a check, so the list must be as long as the highest index used.
  std::vector<double> args;
  std::function<void(TJGdata&, const std::vector<double>&)> send;
};

const SendCall kSendCalls[] = {
    {"S_Line", {0, 0, 1, 1}, [](TJGdata& g, const auto& a) { g.S_Line(a[0], a[1], a[2], a[3]); }},
    {"S_Ten", {1, 2}, [](TJGdata& g, const auto& a) { g.S_Ten(a[0], a[1]); }},
    {"S_Mark",
     {1, 2, 1, 45},
     [](TJGdata& g, const auto& a) { g.S_Mark(a[0], a[1], a[2], a[3], 3); }},
    {"S_Circle", {1, 2, 3}, [](TJGdata& g, const auto& a) { g.S_Circle(a[0], a[1], a[2]); }},
    {"S_Arc",
     {1, 2, 3, 0, 90, 1, 0},
     [](TJGdata& g, const auto& a) { g.S_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {"S_Text",
     {1, 2, 10, 0},
     [](TJGdata& g, const auto& a) { g.S_Text(0, a[0], a[1], a[2], a[3], u"a"); }},
    {"S_Dim",
     {0, 0, 100, 0, 40, 2, 10, 0},
     [](TJGdata& g, const auto& a) {
       g.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"100");
     }},
    {"S_DimWithItsLengthAsText",
     {0, 0, 100, 0, 40, 2, 10, 0},
     [](TJGdata& g, const auto& a) {
       // An empty text makes the command work out the length from the first four arguments, so a
       // bad coordinate also reaches that calculation.
       g.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"");
     }},
    {"S_Solid2",
     {0, 0, 1, 1},
     [](TJGdata& g, const auto& a) { g.S_Solid2(a[0], a[1], a[2], a[3]); }},
    {"S_Solid3",
     {0, 0, 1, 0, 1, 1},
     [](TJGdata& g, const auto& a) { g.S_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]); }},
    {"S_Solid4",
     {0, 0, 1, 0, 1, 1, 0, 1},
     [](TJGdata& g, const auto& a) { g.S_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"S_SolidC",
     {0, 0, 10, 1, 0, 0, 90},
     [](TJGdata& g, const auto& a) { g.S_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
    {"S_SolidD",
     {0, 0, 10, 1, 0, 0, 90},
     [](TJGdata& g, const auto& a) { g.S_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
    {"S_SolidO",
     {0, 0, 10, 1, 0, 0, 90, 4},
     [](TJGdata& g, const auto& a) { g.S_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"S_SolidG",
     {0, 0, 10, 1, 0, 0, 90, 4},
     [](TJGdata& g, const auto& a) { g.S_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
};

// The host reads NAN and INF as 0 and would draw at the origin: a command with
// a coordinate, size or angle that is no finite number is not sent at all.
TEST(DrawCommandsNotFinite, SendNothingForAnyArgumentThatIsNoFiniteNumber) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (const SendCall& call : kSendCalls) {
    TJGdata g;
    call.send(g, call.args);
    // The control for the loop below: if the unchanged arguments sent nothing, an empty result
    // there would prove nothing.
    EXPECT_GT(g.t_MemN, 0) << call.name << " sends its finite arguments";
    for (std::size_t k = 0; k < call.args.size(); ++k) {
      for (double b : bad) {
        // A new model and a new copy of the arguments each time, so exactly one value is bad and
        // no earlier line can hide in the buffer. S_Line, with four arguments, gives twelve such
        // runs.
        TJGdata h;
        std::vector<double> args = call.args;
        args[k] = b;
        call.send(h, args);
        EXPECT_EQ(Sent(h), Lines{}) << call.name << " argument " << k << " = " << b;
      }
    }
  }
}

TEST(DrawCommandsNotFinite, DimensionWhoseLengthOverflowsSendsNothing) {
  TJGdata g;
  // Each coordinate is finite, but their difference of 2e308 is beyond the largest double, about
  // 1.8e308, so the length that should become the text is infinite.
  g.S_Dim(-1e308, 0, 1e308, 0, 0, 2, 10, 0, u"");
  EXPECT_EQ(Sent(g), Lines{});
}

// Re-emission goes through the same commands: an entity added with an infinite
// radius sends its attributes but no circle.
TEST(DrawCommandsNotFinite, ReemissionSkipsTheDrawingLine) {
  TJGdata g;
  g.A_Circle(0, 0, std::numeric_limits<double>::infinity());
  g.A_Line(0, 0, std::numeric_limits<double>::quiet_NaN(), 1);
  // Adding does not refuse these values, so it is the sending side that has to leave them out.
  ASSERT_EQ(g.EntN, 2);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // The attribute lines may be present, so the buffer is searched, not compared with an empty
  // list. A line command has no keyword and would give itself away by its NAN.
  for (const std::u16string& line : Sent(g)) {
    EXPECT_EQ(line.find(u"ci"), std::u16string::npos) << u8s(line);
    EXPECT_EQ(line.find(u"NAN"), std::u16string::npos) << u8s(line);
    EXPECT_EQ(line.find(u"INF"), std::u16string::npos) << u8s(line);
  }
}

}  // namespace
