// Re-emitting every stored entity: S_EntAll in file order, S_EntAllp with the
// polyline groups gathered again, and the closing layer group and layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"
#include "tests/common/U16.h"

using kesmo::GrowByStorageRule;

namespace {

using Lines = std::vector<std::u16string>;

Lines Sent(const TJGdata& g) { return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN}; }

template <class T>
void Store(TJGdata& g, int32_t yn, std::vector<T>& array, int32_t& count, const T& record) {
  g.SetEntNo(yn, count);
  GrowByStorageRule(array, count) = record;
}

const TJwwEntAttr kPlain{0, 0, 0, 1, 1, 0, 0};

void Line(TJGdata& g, int32_t crv, double x1, double y1, double x2, double y2,
          TJwwEntAttr at = kPlain) {
  Store(g, 1, g.EntLine, g.EntLineN, TJwwEntLine{at, crv, x1, y1, x2, y2});
}

void Circle(TJGdata& g, double r, TJwwEntAttr at = kPlain) {
  Store(g, 2, g.EntCirc, g.EntCircN, TJwwEntCircle{at, 0, 0, r});
}

void Text(TJGdata& g, const std::u16string& st, TJwwEntAttr at = kPlain) {
  TJwwEntText t;
  t.att = at;
  t.cn = 1;
  t.mw = t.mh = 3;
  t.x2 = 1;
  t.fo = u"F";
  t.st = st;
  Store(g, 4, g.EntText, g.EntTextN, t);
}

// A model right after the writer's reset whose state matches kPlain, so that
// only the entities' own lines and the attribute changes show.
class ReemitAll : public testing::Test {
 protected:
  void SetUp() override {
    g.S_Init();
    g.S_LGrp(0);
    g.S_Lay(0);
    g.S_Col(1, 0);
    g.S_Ltp(1, 0);
    g.S_Mjs(1, 0, 0, 0, 0, 0);
    g.S_Mbs(0);
    g.S_Font(u"F");
    g.StopJwwGaibu();
  }

  void EntAll() { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); }
  void EntAllp() { g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); }

  TJGdata g;
};

TEST_F(ReemitAll, WithoutEntitiesOnlyBzAndTheClosingCommandsThatChangeSomething) {
  EntAll();
  EntAllp();
  EXPECT_EQ(Sent(g), Lines{});
  g.Zusun = true;
  g.CurLGrp = 2;
  g.CurLay = 15;
  EntAll();
  EntAllp();
  EXPECT_EQ(Sent(g), (Lines{u"bz", u"lg2", u"lyF", u"bz"}));
}

TEST_F(ReemitAll, EntAllSendsEveryEntityInFileOrderAsFreeLinesAndSkipsBlocks) {
  g.Zusun = true;
  Line(g, 1, 0, 0, 1, 0);
  Circle(g, 5);
  Store(g, 8, g.EntBlk, g.EntBlkN, TJwwEntBlk{kPlain, 5, 5, u"Door"});
  Text(g, u"a");
  Line(g, 1, 1, 0, 1, 1);
  g.SetEntNo(99, 0);  // a kind code outside the table
  EntAll();
  EXPECT_EQ(Sent(g), (Lines{u"bz", u"0 0 1 0", u"ci 0 0 5", u"ch 0 0 1 0 \"a", u"1 0 1 1"}));
}

TEST_F(ReemitAll, EntAllWithSolidColour10SendsTheGivenColourOnceWhileTheLineColourStays) {
  TJwwEntAttr ten = kPlain;
  ten.Col = 10;
  Store(g, 9, g.EntSld2, g.EntSld2N, TJwwEntSld2{kPlain, 7, 0, 0, 5, 5});
  Store(g, 10, g.EntSld3, g.EntSld3N, TJwwEntSld3{ten, 9, 0, 0, 1, 0, 1, 1});
  Line(g, 0, 0, 0, 1, 0);
  Store(g, 11, g.EntSld4, g.EntSld4N, TJwwEntSld4{ten, 9, 0, 0, 1, 0, 1, 1, 0, 1});
  g.S_EntAll(-1, -1, 10, -1, -1, -1, -1, 255);
  EXPECT_EQ(Sent(g), (Lines{u"lc10 255", u"sl 0 0 5 5", u"sl 0 0 1 0 1 1", u"0 0 1 0",
                            u"sl 0 0 1 0 1 1 0 1"}));
  g.StopJwwGaibu();
  EntAll();  // own colours: the line's colour 1 comes between the solids
  EXPECT_EQ(Sent(g), (Lines{u"lc1", u"sl 0 0 5 5", u"lc10 9", u"sl 0 0 1 0 1 1", u"lc1", u"0 0 1 0",
                            u"lc10 9", u"sl 0 0 1 0 1 1 0 1"}));
}

TEST_F(ReemitAll, EntAllpSendsGroupLinesInterleavedWithCirclesAfterAllOtherEntities) {
  g.Zusun = true;
  g.CurLGrp = 1;
  Line(g, 1, 0, 0, 1, 0);
  Circle(g, 1);
  Line(g, 0, 5, 5, 6, 6);
  Line(g, 1, 1, 0, 1, 1);
  Circle(g, 2);
  Line(g, 1, 1, 1, 0, 0);
  EntAllp();
  EXPECT_EQ(Sent(g), (Lines{u"bz", u"ci 0 0 1", u"5 5 6 6", u"ci 0 0 2", u"pl", u"0 0 1 0",
                            u"1 0 1 1", u"1 1 0 0", u"#", u"lg1", u"ly0"}));
}

TEST_F(ReemitAll, EntAllpSendsGroupsByIncreasingNumberAndSkipsNumbersNoLineCarries) {
  Line(g, 4, 4, 0, 4, 1);  // a single-line group
  Line(g, 2, 2, 0, 2, 1);
  Line(g, 2, 0, 0, 1e-11, 0);  // a group whose lines are all degenerate
  Line(g, 5, 3, 3, 3, 3);
  Line(g, 2, 2, 1, 2, 2);
  EntAllp();
  EXPECT_EQ(Sent(g),
            (Lines{u"pl", u"2 0 2 1", u"2 1 2 2", u"#", u"pl", u"4 0 4 1", u"#", u"pl", u"#"}));
}

TEST_F(ReemitAll, EntAllpPutsAttributeCommandsOfLaterLinesInsideTheGroup) {
  TJwwEntAttr first = kPlain;
  first.Attr = 1;
  TJwwEntAttr red = kPlain;
  red.Col = 2;
  TJwwEntAttr layered = red;
  layered.Lay = 3;
  layered.Attr = 16;
  Line(g, 1, 0, 0, 1, 0, first);
  Line(g, 1, 1, 0, 2, 0, red);
  Line(g, 1, 2, 0, 3, 0, layered);
  Line(g, 2, 9, 9, 8, 8, kPlain);
  EntAllp();
  EXPECT_EQ(Sent(g), (Lines{u"pl", u"z1", u"0 0 1 0", u"lc2", u"1 0 2 0", u"ly3", u"z5", u"2 0 3 0",
                            u"#", u"ly0", u"lc1", u"pl", u"9 9 8 8", u"#"}));
}

TEST_F(ReemitAll, OverridesApplyToEveryKind) {
  g.WidF = true;
  Line(g, 1, 0, 0, 1, 0);
  Circle(g, 1);
  Text(g, u"t");
  g.S_EntAllp(2, 16, 3, -1, 4, 5, 6, -1);
  EXPECT_EQ(Sent(g), (Lines{u"lg2", u"ly0", u"lc3", u"lw4", u"ci 0 0 1", u"cn0 3 3 0 5", u"cc6",
                            u"ch 0 0 1 0 \"t", u"pl", u"0 0 1 0", u"#", u"lg0", u"ly0"}));
}

// The entity list and counts are public fields: entries that name no stored
// entity, and counts beyond the arrays, are passed over.
TEST_F(ReemitAll, ListEntriesThatNameNoEntityAreSkipped) {
  Line(g, 1, 0, 0, 1, 0);
  Circle(g, 1);
  Line(g, 1, 1, 0, 2, 0);
  g.EntNo[1] = TJwwEntNo{2, 7};                        // no circle 7
  g.SetEntNo(1, -1);                                   // no line -1
  g.SetEntNo(4, 0);                                    // no text at all
  g.EntN = static_cast<int32_t>(g.EntNo.size()) + 50;  // beyond the list
  g.EntLineN = 5000;                                   // beyond the line array
  EntAll();
  EntAllp();
  EXPECT_EQ(Sent(g), (Lines{u"0 0 1 0", u"1 0 2 0", u"pl", u"0 0 1 0", u"1 0 2 0", u"#"}));
  g.StopJwwGaibu();
  g.EntN = -3;
  EntAll();
  EntAllp();
  EXPECT_EQ(Sent(g), Lines{});
}

// --- The regrouping against the order written out step by step ---

// Every other entity and free line in file order; then for each group number
// a scan of the whole list, each line searching forward for the group's next.
void ReferenceEntAllp(TJGdata& g, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                      int32_t a6, int32_t a7) {
  auto lineAt = [&g](int32_t p) -> const TJwwEntLine* {
    const TJwwEntNo& e = g.EntNo[static_cast<std::size_t>(p)];
    return e.yn == 1 ? &g.EntLine[static_cast<std::size_t>(e.no)] : nullptr;
  };
  if (g.Zusun) g.SendMem(u"bz");
  int32_t cn = 0;
  int32_t n = 0;
  for (int32_t p = 0; p < g.EntN; ++p) {
    const TJwwEntNo& e = g.EntNo[static_cast<std::size_t>(p)];
    if (e.yn == 1) {
      if (lineAt(p)->CrvNo > 0) {
        n = std::max(n, lineAt(p)->CrvNo);
      } else {
        g.S_EntLine(e.no, p, cn, a1, a2, a3, a4, a5);
      }
    } else if (e.yn == 2) {
      g.S_EntCircle(e.no, a1, a2, a3, a4, a5);
    } else if (e.yn == 4) {
      g.S_EntText(e.no, a1, a2, a6, a7);
    }
  }
  for (int32_t c = 1; c <= n; ++c) {
    cn = 0;
    for (int32_t p = 0; p < g.EntN; ++p) {
      if (lineAt(p) == nullptr || lineAt(p)->CrvNo != c) continue;
      int32_t k = p + 1;
      while (k < g.EntN && (lineAt(k) == nullptr || lineAt(k)->CrvNo != c)) ++k;
      const int32_t j = k < g.EntN ? k - 1 : g.EntN + 1;
      g.S_EntLine(g.EntNo[static_cast<std::size_t>(p)].no, j, cn, a1, a2, a3, a4, a5);
    }
  }
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
}

struct MixedModel {
  const char* name;
  uint32_t seed;
  std::vector<int32_t> groupNumbers;  // drawn at random for the lines of a group
};

void PrintTo(const MixedModel& m, std::ostream* os) { *os << m.name; }

// Lines (a third of them free, some degenerate), circles and texts in random
// order, with attributes drawn from a small set so that some change from
// entity to entity and some stay.
void FillMixed(TJGdata& g, const MixedModel& m) {
  std::mt19937 rng(m.seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int k = 0; k < 400; ++k) {
    TJwwEntAttr at = kPlain;
    at.LGrp = pick(0, 1);
    at.Lay = pick(0, 2);
    at.Col = pick(1, 3);
    at.Ltp = pick(1, 2);
    at.Attr = pick(0, 4) == 0 ? 16 : 0;
    const int kind = pick(0, 9);
    const double x = k;
    if (kind < 6) {
      const int32_t crv = pick(0, 2) == 0 ? 0
                                          : m.groupNumbers[static_cast<std::size_t>(pick(
                                                0, static_cast<int>(m.groupNumbers.size()) - 1))];
      Line(g, crv, x, 0, pick(0, 7) == 0 ? x : x + 1, 0, at);
    } else if (kind < 8) {
      Circle(g, x + 1, at);
    } else {
      Text(g, u"t", at);
    }
  }
  g.Zusun = pick(0, 1) == 1;
  g.CurLGrp = pick(0, 15);
  g.CurLay = pick(0, 15);
}

class RegroupedLikeTheStepByStepOrder : public testing::TestWithParam<MixedModel> {};

TEST_P(RegroupedLikeTheStepByStepOrder, WithAndWithoutOverrides) {
  const int32_t overrides[][7] = {{-1, -1, -1, -1, -1, -1, -1}, {3, 16, 5, 2, 0, 4, 1}};
  for (const auto& o : overrides) {
    TJGdata actual;
    TJGdata expected;
    for (TJGdata* g : {&actual, &expected}) {
      g->S_Init();
      g->SendMem(u"h#before");
      FillMixed(*g, GetParam());
    }
    actual.S_EntAllp(o[0], o[1], o[2], o[3], o[4], o[5], o[6], -1);
    ReferenceEntAllp(expected, o[0], o[1], o[2], o[3], o[4], o[5], o[6]);
    ASSERT_GT(actual.t_MemN, 400);
    EXPECT_EQ(Sent(actual), Sent(expected));
  }
}

INSTANTIATE_TEST_SUITE_P(ReemitAll, RegroupedLikeTheStepByStepOrder,
                         testing::Values(MixedModel{"FewGroups", 1, {1, 2, 3}},
                                         MixedModel{"ManyGroups", 2,
                                                    [] {
                                                      std::vector<int32_t> v;
                                                      for (int32_t c = 1; c <= 60; ++c)
                                                        v.push_back(c);
                                                      return v;
                                                    }()},
                                         MixedModel{"NumbersWithGaps", 3, {2, 7, 8, 30}},
                                         MixedModel{
                                             "NumbersBeyondTheListSize", 4, {1, 450, 3000, 20000}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
