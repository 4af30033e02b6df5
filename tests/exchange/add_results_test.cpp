// The add operations say whether they stored the shape: true exactly when the
// kind's count grew, for both forms, and a triangle left by a quadrilateral
// with a repeated corner counts as stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>

namespace {

// Runs a table of add calls, each on a new model, and checks the outcome from two sides: the flag
// the call returns and the entity count it leaves behind. A row carries a callable and the
// expected flag, and a single parameterized body serves the whole table, so a further shape or
// rejection needs just another row. The model starts empty, so the count after the one call must
// be 1 or 0.
int32_t Stored(const TJGdata& g) { return g.EntN; }

struct AddCase {
  const char* name;
  std::function<bool(TJGdata&)> add;
  bool stored;
};

// Shared by the rows that use the form with attributes. The rejected ones among them show that
// passing attributes does not let degenerate geometry through.
const TJwwEntAttr kAt{0, 1, 2, 3, 4, 5, 0};

// Ends 5e-11 apart count as equal. Solid4LeavingATriangle repeats (0,0) in corners 1 and 2 and
// keeps three distinct corners, while Solid4OppositeCornersMeet repeats it in corners 1 and 3 and
// is refused.
const AddCase kCases[] = {
    {"Line", [](TJGdata& g) { return g.A_Line(0, 0, 1, 0); }, true},
    {"LineOfEqualPoints", [](TJGdata& g) { return g.A_Line(1, 1, 1 + 5e-11, 1); }, false},
    {"LineWithAttributes", [](TJGdata& g) { return g.A_Line(kAt, 0, 0, 1, 0); }, true},
    {"LineWithAttributesRejected", [](TJGdata& g) { return g.A_Line(kAt, 0, 0, 0, 0); }, false},
    {"Point", [](TJGdata& g) { return g.A_Ten(kAt, 1, 2); }, true},
    {"Marker", [](TJGdata& g) { return g.A_Mark(1, 2, 0, 0, 12); }, true},
    {"CircleOfRadiusZero", [](TJGdata& g) { return g.A_Circle(kAt, 0, 0, 0); }, false},
    {"Arc", [](TJGdata& g) { return g.A_Arc(0, 0, 1, 0, 90, 0, 0); }, true},
    {"TextOfBlanks", [](TJGdata& g) { return g.A_Text(0, 0, 0, 1, 0, u"  "); }, false},
    {"TextWithoutDirection", [](TJGdata& g) { return g.A_Text(kAt, 0, 0, 0, 0, 0, u"a"); }, false},
    {"Dimension", [](TJGdata& g) { return g.A_Dim(kAt, 0, 0, 3, 4, 0, 1, 1, 0, u""); }, true},
    {"DimensionOfEqualEnds", [](TJGdata& g) { return g.A_Dim(0, 0, 0, 0, 0, 1, 1, 0, u"x"); },
     false},
    {"Solid2", [](TJGdata& g) { return g.A_Solid2(0, 0, 1, 1); }, true},
    {"Solid3TwoCornersEqual", [](TJGdata& g) { return g.A_Solid3(0, 0, 0, 0, 1, 1); }, false},
    {"Solid4", [](TJGdata& g) { return g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, true},
    {"Solid4LeavingATriangle", [](TJGdata& g) { return g.A_Solid4(kAt, 0, 0, 0, 0, 1, 0, 1, 1); },
     true},
    {"Solid4OppositeCornersMeet",
     [](TJGdata& g) { return g.A_Solid4(kAt, 0, 0, 1, 0, 0, 0, 0, 1); }, false},
    {"SolidCOfUnknownCode", [](TJGdata& g) { return g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 3); }, false},
    {"SolidD", [](TJGdata& g) { return g.A_SolidD(kAt, 0, 0, 1, 1, 0, 0, 90, 100); }, true},
    {"SolidOInnerAsOuter", [](TJGdata& g) { return g.A_SolidO(0, 0, 1, 1, 0, 0, 90, 1); }, false},
    {"SolidG", [](TJGdata& g) { return g.A_SolidG(kAt, 0, 0, 2, 1, 0, 0, 90, 1); }, true},
};

class AddResults : public testing::TestWithParam<AddCase> {};

TEST_P(AddResults, TrueExactlyWhenTheShapeWasStored) {
  TJGdata g;
  const bool result = GetParam().add(g);
  EXPECT_EQ(result, GetParam().stored);
  // Checked apart from the flag, so an add that reports success without storing, or stores and
  // reports failure, is caught.
  EXPECT_EQ(Stored(g), GetParam().stored ? 1 : 0);
  EXPECT_EQ(g.t_MemN, 0) << "adding sends nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AddResults, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
