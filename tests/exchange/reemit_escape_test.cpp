// Escape during re-emission: tested once per 100 entities (and in S_EntAllp
// once per group number), it discards the whole command buffer; the closing
// layer group and layer are still sent when they change the host's state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/EntityStore.h"
#include "tests/common/U16.h"

using kesmo::GrowByStorageRule;
using kesmo::SetEscKeyStateFunction;

namespace {

using Lines = std::vector<std::u16string>;

Lines Sent(const TJGdata& g) { return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN}; }

// A key that is held down at exactly one test (counted from 1), or never (0).
int keyTests = 0;
int heldAtTest = 0;

bool FakeEscape() { return ++keyTests == heldAtTest; }

class Escape : public testing::Test {
 protected:
  void SetUp() override {
    keyTests = 0;
    heldAtTest = 0;
    SetEscKeyStateFunction(&FakeEscape);
    g.S_Init();
    g.Zusun = true;
    g.SendMem(u"h#sent before");
  }
  void TearDown() override { SetEscKeyStateFunction(nullptr); }

  // Lines on layer group 2, layer 5; the host's current ones are 0 and 0.
  void AddLines(int32_t n, int32_t crv = 0) {
    for (int32_t k = 0; k < n; ++k) {
      g.SetEntNo(1, g.EntLineN);
      GrowByStorageRule(g.EntLine, g.EntLineN) =
          TJwwEntLine{{0, 2, 5, 1, 1, 0, 0}, crv, 0, 0, 1.0 + k, 0};
    }
  }

  TJGdata g;
};

TEST_F(Escape, WithoutEntitiesNoTestIsMade) {
  heldAtTest = 1;
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(keyTests, 0);
  EXPECT_EQ(Sent(g), (Lines{u"h#sent before", u"bz", u"lg0", u"ly0", u"bz"}));
}

TEST_F(Escape, HeldAtTheCallEmptiesTheBufferIncludingEarlierLines) {
  AddLines(1);
  heldAtTest = 1;
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(keyTests, 1);
  EXPECT_EQ(Sent(g), (Lines{u"lg0", u"ly0"}));
}

TEST_F(Escape, TestedOncePer100EntitiesAndAbortingAtTheSecondTest) {
  AddLines(250);
  heldAtTest = 2;  // at p = 100
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(keyTests, 2);
  EXPECT_EQ(Sent(g), (Lines{u"lg0", u"ly0"}));
}

TEST_F(Escape, NeverHeldTestsAtEveryHundredthPosition) {
  AddLines(201);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(keyTests, 3);                    // p = 0, 100, 200
  EXPECT_EQ(g.t_MemN, 1 + 1 + 4 + 201 + 2);  // earlier line, bz, lg ly lc lt, lines, lg ly
}

TEST_F(Escape, AfterAnAbortUnchangedLayerGroupAndLayerAreNotSent) {
  g.CurLGrp = 2;
  g.CurLay = 5;
  AddLines(101);
  heldAtTest = 2;
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g), Lines{});
}

TEST_F(Escape, EntAllpFirstPassAbortsAtP100) {
  AddLines(120, 1);
  heldAtTest = 2;
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(keyTests, 2);
  EXPECT_EQ(Sent(g), (Lines{u"lg0", u"ly0"}));
}

// Groups 1 and 3 hold lines, 2 none: the first pass tests once (p = 0), the
// second once per group number 1, 2, 3.
struct GroupAbortCase {
  const char* name;
  int heldAt;
  int expectedTests;
  Lines expected;
};

class EscapeBetweenGroups : public Escape, public testing::WithParamInterface<GroupAbortCase> {};

TEST_P(EscapeBetweenGroups, AbortsBeforeTheGroupNumberTested) {
  AddLines(1, 1);
  AddLines(1, 3);
  heldAtTest = GetParam().heldAt;
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(keyTests, GetParam().expectedTests);
  EXPECT_EQ(Sent(g), GetParam().expected);
}

const GroupAbortCase kGroupAborts[] = {
    {"BeforeGroup1", 2, 2, {u"lg0", u"ly0"}},
    {"AtGroupNumber2ThatNoLineCarries", 3, 3, {u"lg0", u"ly0"}},
    {"BeforeGroup3", 4, 4, {u"lg0", u"ly0"}},
    {"Never",
     0,
     4,
     {u"h#sent before", u"bz", u"lg2", u"ly5", u"lc1", u"lt1", u"pl", u"0 0 1 0", u"#", u"pl",
      u"0 0 1 0", u"#", u"lg0", u"ly0"}},
};

INSTANTIATE_TEST_SUITE_P(Escape, EscapeBetweenGroups, testing::ValuesIn(kGroupAborts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
