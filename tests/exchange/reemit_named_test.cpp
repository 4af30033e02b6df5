// The named overrides send what the positional ones send: every re-emission
// method, called both ways with the same values on one entity of every kind,
// fills the buffer alike. The named form is written here as the header
// documents it, slot by slot, independently of the library's own conversion.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/exchange/OneEntityModel.h"

namespace {

using kesmo::Overrides;
using Slots = std::array<int32_t, 8>;  // a1 .. a8

// -1 keeps the entity's own value; any other replaces it.
std::optional<int32_t> Set(int32_t a) {
  if (a == -1) return std::nullopt;
  return a;
}

// Layer group and layer go in as they are: a named value outside 0..15 keeps
// the entity's own, as the positional one does.
Overrides LineStyle(const Slots& a) {
  return {.layerGroup = a[0],
          .layer = a[1],
          .colour = Set(a[2]),
          .lineType = Set(a[3]),
          .width = Set(a[4])};
}

Overrides Solid(const Slots& a, std::optional<int32_t> width) {
  return {.layerGroup = a[0], .layer = a[1], .colour = Set(a[2]), .width = width, .solidRgb = a[3]};
}

struct Method {
  const char* name;
  std::function<void(TJGdata&, const Slots&)> positional;
  std::function<void(TJGdata&, const Slots&)> named;
};

const Method kMethods[] = {
    {"Line", [](TJGdata& g, const Slots& a) { g.S_EntLine(0, a[0], a[1], a[2], a[3], a[4]); },
     [](TJGdata& g, const Slots& a) { g.S_EntLine(0, LineStyle(a)); }},
    {"LineInGroup",
     [](TJGdata& g, const Slots& a) {
       int32_t cn = 0;
       g.S_EntLine(0, 0, cn, a[0], a[1], a[2], a[3], a[4]);
     },
     [](TJGdata& g, const Slots& a) {
       int32_t cn = 0;
       g.S_EntLine(0, 0, cn, LineStyle(a));
     }},
    {"Circle", [](TJGdata& g, const Slots& a) { g.S_EntCircle(0, a[0], a[1], a[2], a[3], a[4]); },
     [](TJGdata& g, const Slots& a) { g.S_EntCircle(0, LineStyle(a)); }},
    {"Arc", [](TJGdata& g, const Slots& a) { g.S_EntArc(0, a[0], a[1], a[2], a[3], a[4]); },
     [](TJGdata& g, const Slots& a) { g.S_EntArc(0, LineStyle(a)); }},
    {"Point", [](TJGdata& g, const Slots& a) { g.S_EntTen(0, a[0], a[1], a[2], a[4]); },
     [](TJGdata& g, const Slots& a) {
       g.S_EntTen(0, {.layerGroup = a[0], .layer = a[1], .colour = Set(a[2]), .width = Set(a[4])});
     }},
    {"Marker", [](TJGdata& g, const Slots& a) { g.S_EntMark(0, a[0], a[1], a[2], a[4]); },
     [](TJGdata& g, const Slots& a) {
       g.S_EntMark(0, {.layerGroup = a[0], .layer = a[1], .colour = Set(a[2]), .width = Set(a[4])});
     }},
    // Both texts: one of a host text type, one of the free size.
    {"Texts",
     [](TJGdata& g, const Slots& a) {
       g.S_EntText(0, a[0], a[1], a[2], a[3]);
       g.S_EntText(1, a[0], a[1], a[2], a[3]);
     },
     [](TJGdata& g, const Slots& a) {
       const Overrides o{
           .layerGroup = a[0], .layer = a[1], .textColour = Set(a[2]), .textCode = Set(a[3])};
       g.S_EntText(0, o);
       g.S_EntText(1, o);
     }},
    {"Dimension",
     [](TJGdata& g, const Slots& a) { g.S_EntDim(0, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); },
     [](TJGdata& g, const Slots& a) {
       Overrides o = LineStyle(a);
       o.textColour = Set(a[5]);
       o.textCode = Set(a[6]);
       g.S_EntDim(0, o);
     }},
    {"Solid2", [](TJGdata& g, const Slots& a) { g.S_EntSolid2(0, a[0], a[1], a[2], a[3], a[4]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolid2(0, Solid(a, Set(a[4]))); }},
    {"Solid3", [](TJGdata& g, const Slots& a) { g.S_EntSolid3(0, a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolid3(0, Solid(a, std::nullopt)); }},
    {"Solid4", [](TJGdata& g, const Slots& a) { g.S_EntSolid4(0, a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolid4(0, Solid(a, std::nullopt)); }},
    {"SolidC", [](TJGdata& g, const Slots& a) { g.S_EntSolidC(0, a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolidC(0, Solid(a, std::nullopt)); }},
    {"SolidD", [](TJGdata& g, const Slots& a) { g.S_EntSolidD(0, a[0], a[1], a[2], a[3], a[4]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolidD(0, Solid(a, Set(a[4]))); }},
    {"SolidO", [](TJGdata& g, const Slots& a) { g.S_EntSolidO(0, a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolidO(0, Solid(a, std::nullopt)); }},
    {"SolidG", [](TJGdata& g, const Slots& a) { g.S_EntSolidG(0, a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Slots& a) { g.S_EntSolidG(0, Solid(a, std::nullopt)); }},
    {"All",
     [](TJGdata& g, const Slots& a) { g.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); },
     [](TJGdata& g, const Slots& a) {
       Overrides o = LineStyle(a);
       o.textColour = Set(a[5]);
       o.textCode = Set(a[6]);
       o.solidRgb = a[7];
       g.S_EntAll(o);
     }},
    {"AllWithPolylines",
     [](TJGdata& g, const Slots& a) {
       g.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
     },
     [](TJGdata& g, const Slots& a) {
       Overrides o = LineStyle(a);
       o.textColour = Set(a[5]);
       o.textCode = Set(a[6]);
       o.solidRgb = a[7];
       g.S_EntAllp(o);
     }},
};

// a1 .. a8: all kept; all replaced; layer values outside 0..15; colour 10 with
// an RGB value and with -1 (which the solids take as given); an RGB value
// without colour 10.
const Slots kSlots[] = {
    {-1, -1, -1, -1, -1, -1, -1, -1}, {0, 15, 5, 2, 3, 6, 7, 255},
    {16, -1, 10, -1, 0, 4, 0, 65280}, {-1, 0, 10, -1, -1, -1, -1, -1},
    {3, 16, -1, 9, -1, -1, 8, 12345}, {-5, 200, 1, 1, 30001, 0, 9, 16777216},
};

class NamedOverrides : public testing::TestWithParam<std::tuple<const Method*, const Slots*>> {};

TEST_P(NamedOverrides, SendWhatThePositionalOnesSend) {
  const auto [method, slots] = GetParam();
  TJGdata positional, named;
  for (TJGdata* g : {&positional, &named}) {
    one_entity::Fill(*g);
    g->Zusun = true;
    g->S_Init();
  }
  method->positional(positional, *slots);
  method->named(named, *slots);
  ASSERT_GT(positional.t_MemN, 0);
  EXPECT_EQ(one_entity::Sent(named), one_entity::Sent(positional));
}

std::vector<const Method*> AllMethods() {
  std::vector<const Method*> v;
  for (const Method& m : kMethods) v.push_back(&m);
  return v;
}

std::vector<const Slots*> AllSlots() {
  std::vector<const Slots*> v;
  for (const Slots& s : kSlots) v.push_back(&s);
  return v;
}

// The test names: the method and the row of kSlots.
std::string CaseName(const testing::TestParamInfo<NamedOverrides::ParamType>& info) {
  const Method* method = std::get<0>(info.param);
  const Slots* slots = std::get<1>(info.param);
  return std::string(method->name) + "_" + std::to_string(slots - kSlots);
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, NamedOverrides,
                         testing::Combine(testing::ValuesIn(AllMethods()),
                                          testing::ValuesIn(AllSlots())),
                         CaseName);

// What only the named form can say: a solid of colour 10 keeps its own RGB
// value when solidRgb is left empty; a field that a kind has no use for
// changes nothing.
TEST(NamedOverridesOnly, ColourTenWithoutRgbKeepsTheSolidsOwnValue) {
  TJGdata g;
  one_entity::Fill(g);
  g.S_Init();
  g.S_EntSolid3(0, {.colour = 10});
  EXPECT_EQ(one_entity::Sent(g),
            (one_entity::Lines{u"lg0", u"ly1", u"lc10 255", u"sl 0 0 1 0 1 1"}));
}

TEST(NamedOverridesOnly, FieldsAKindHasNoUseForAreIgnored) {
  TJGdata plain, ignored;
  for (TJGdata* g : {&plain, &ignored}) {
    one_entity::Fill(*g);
    g->S_Init();
  }
  plain.S_EntText(0, Overrides{});
  ignored.S_EntText(0, {.colour = 3, .lineType = 4, .width = 5, .solidRgb = 6});
  plain.S_EntSolid3(0, Overrides{});
  ignored.S_EntSolid3(0, {.lineType = 4, .width = 5, .textColour = 6, .textCode = 7});
  plain.S_EntTen(0, Overrides{});
  ignored.S_EntTen(0, {.lineType = 4, .textColour = 6, .textCode = 7, .solidRgb = 8});
  EXPECT_EQ(one_entity::Sent(ignored), one_entity::Sent(plain));
}

}  // namespace
