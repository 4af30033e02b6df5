// The polyline segment buffer and the "pl" ... "#" brackets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/U16.h"

namespace {

using Lines = std::vector<std::u16string>;

// Collects segments with S_PLineSet and checks what S_PLine makes of them in the send buffer. The
// segment buffer and the send buffer are separate: sending copies from the first to the second and
// leaves the segments in place until S_PLineReset. The bracket calls can also be used directly,
// around lines the caller sends.
std::vector<std::u16string> Sent(const TJGdata& g) {
  return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN};
}

TEST(Polyline, BracketsAroundCallerPlacedLines) {
  TJGdata g;
  g.S_PLineStart();
  g.S_Line(0, 0, 1, 0);
  g.S_PLineEnd();
  EXPECT_EQ(Sent(g), (Lines{u"pl", u"0 0 1 0", u"#"}));
}

TEST(Polyline, SetAppendsOneSegmentAtATime) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 1, 1);
  ASSERT_EQ(g.t_PLineN, 2);
  // The counter and the vector's size have to agree, as both are readable from outside.
  EXPECT_EQ(g.t_PLine.size(), 2u);
  EXPECT_EQ(g.t_PLine[1].x1, 1);
  EXPECT_EQ(g.t_PLine[1].y2, 1);
}

struct PolylineCase {
  const char* name;
  std::vector<TJwwPLine> segments;
  Lines expected;
};

class PolylineSend : public testing::TestWithParam<PolylineCase> {};

TEST_P(PolylineSend, SendsTheSegmentsAndKeepsThem) {
  TJGdata g;
  for (const TJwwPLine& s : GetParam().segments) g.S_PLineSet(s.x1, s.y1, s.x2, s.y2);
  g.S_PLine();
  EXPECT_EQ(Sent(g), GetParam().expected);
  // Counts the segments given, including those with equal ends that sent no line.
  EXPECT_EQ(g.t_PLineN, static_cast<int32_t>(GetParam().segments.size()));
}

// The number of buffered segments decides on the brackets, not the number of lines sent: of two
// segments one may be dropped, and the pl and # still enclose the other.
const PolylineCase kPolylines[] = {
    {"NoSegmentSendsNothing", {}, {}},
    {"OneSegmentIsAPlainLine", {{0, 0, 10, 0}}, {u"0 0 10 0"}},
    {"TwoOrMoreSegmentsAreBracketed",
     {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 0}},
     {u"pl", u"0 0 10 0", u"10 0 10 5", u"10 5 0 0", u"#"}},
    {"EqualEndSegmentsDroppedButBracketsKept",
     {{3, 3, 3, 3}, {0, 0, 1, 1}},
     {u"pl", u"0 0 1 1", u"#"}},
    {"SingleEqualEndSegmentSendsNothing", {{3, 3, 3, 3}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Writer, PolylineSend, testing::ValuesIn(kPolylines),
                         [](const testing::TestParamInfo<PolylineCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Polyline, SendingTwiceSendsTheSameSegmentsAgain) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLine();
  g.S_PLine();
  EXPECT_EQ(Sent(g), (Lines{u"0 0 1 0", u"0 0 1 0"}));
}

// Without the reset, the segment added afterwards would join the two old ones and go out as a
// bracketed polyline of three.
TEST(Polyline, ResetEmptiesTheBufferForANewPolyline) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 2, 0);
  g.S_PLineReset();
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_TRUE(g.t_PLine.empty());
  g.S_PLine();
  EXPECT_EQ(g.t_MemN, 0);
  g.S_PLineSet(5, 5, 6, 6);
  g.S_PLine();
  EXPECT_EQ(Sent(g), Lines{u"5 5 6 6"});
}

}  // namespace
