/*
 * Checks how a measured length becomes the text of a dimension, which text type that text takes
 * and how long it is estimated to be. The formatting tables start from Defaults() and change only
 * the options a row is about. The type tests share a fixture whose text types all have different
 * numbers, so a result shows which entry it came from. The last test joins both halves through
 * MakeDimensionValueText, where the formatted text and the chosen type together give the length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dimension/ValueText.h"
#include "tests/common/U16.h"

using kesmo::ChooseValueTextType;
using kesmo::DimensionValueText;
using kesmo::FormatDimensionValue;
using kesmo::MakeDimensionValueText;
using kesmo::ValueTextType;

namespace {

// Precision 2, half-up rounding, nothing ticked, no prefix or suffix.
DimOptions Defaults() {
  DimOptions o;
  o.Precision = 2;
  o.Rounding = 2;
  o.ShowZeros = 1;
  return o;
}

TEST(ValueTextFormatTest, SettingsTable) {
  struct Case {
    const char* what;
    double d;
    // A plain function pointer is enough because the lambdas capture nothing. Each row gets fresh
    // defaults, so no option carries over to the next.
    void (*set)(DimOptions&);
    std::u16string expected;
  };
  // Lengths come in millimetres, and ValueUnit 1 divides by 1000: 1234567 becomes 1,234.567.
  // Dropping zeros only touches decimals, so 250.00 becomes 250 and not 25. With Rounding 0 the
  // value 0.123456785 is cut after the eighth decimal, not rounded up.
  const Case cases[] = {
      {"zeros kept", 250, [](DimOptions&) {}, u"250.00"},
      {"zeros dropped", 250, [](DimOptions& o) { o.ShowZeros = 0; }, u"250"},
      {"unit mm", 250, [](DimOptions& o) { o.ShowZeros = 0, o.AppendUnit = true; }, u"250mm"},
      {"metres", 250, [](DimOptions& o) { o.ShowZeros = 0, o.ValueUnit = 1, o.AppendUnit = true; },
       u"0.25ｍ"},
      {"full width number, unit as it was", 250,
       [](DimOptions& o) {
         o.ShowZeros = 0, o.ValueUnit = 1, o.AppendUnit = true, o.FullWidth = true;
       },
       u"０．２５ｍ"},
      {"commas", 1234567, [](DimOptions& o) { o.Precision = 0, o.Commas = true; }, u"1,234,567"},
      {"commas, no point to trim", 1234567,
       [](DimOptions& o) { o.Precision = 0, o.Commas = true, o.ShowZeros = 0; }, u"1,234,567"},
      {"commas and decimals trimmed", 1234.5,
       [](DimOptions& o) { o.Commas = true, o.ShowZeros = 0; }, u"1,234.5"},
      {"metres with commas", 1234567,
       [](DimOptions& o) { o.Precision = 3, o.ValueUnit = 1, o.Commas = true; }, u"1,234.567"},
      {"rounds to zero", 0.0004, [](DimOptions& o) { o.Precision = 3; }, u"0.000"},
      {"rounds to zero, trimmed", 0.0004, [](DimOptions& o) { o.Precision = 3, o.ShowZeros = 0; },
       u"0"},
      {"prefix kept with its blanks", 250,
       [](DimOptions& o) { o.ShowZeros = 0, o.Prefix = u"L = "; }, u"L = 250"},
      {"blank prefix adds nothing", 250, [](DimOptions& o) { o.ShowZeros = 0, o.Prefix = u"  "; },
       u"250"},
      {"full-width blank suffix adds nothing", 250,
       [](DimOptions& o) { o.ShowZeros = 0, o.Suffix = u"　"; }, u"250"},
      {"only the number turns full width", 1234,
       [](DimOptions& o) {
         o.Precision = 0, o.Commas = true, o.FullWidth = true, o.AppendUnit = true;
         o.Prefix = u"L=", o.Suffix = u" (参考)";
       },
       u"L=１，２３４mm (参考)"},
      {"eight decimals", 0.123456785, [](DimOptions& o) { o.Precision = 8, o.Rounding = 0; },
       u"0.12345678"},
  };
  for (const Case& c : cases) {
    DimOptions o = Defaults();
    c.set(o);
    EXPECT_EQ(FormatDimensionValue(o, c.d), c.expected) << c.what;
  }
}

TEST(ValueTextFormatTest, RoundingModes) {
  // Exact binary values, so that each mode shows: 2.0625 at two decimals is 206.25 units.
  const struct {
    double d;
    // The mode sets what is added before the fraction is cut: 0 adds nothing, 1 adds 0.9 and 2
    // adds 0.5 units of the last decimal. So 206.25 units give 206, 207 (from 207.15) and 206
    // (from 206.75), while 200.05 units stay 200 even in mode 1.
    int32_t mode;
    std::u16string expected;
  } cases[] = {
      {2.0625, 0, u"2.06"},
      {2.0625, 1, u"2.07"},
      {2.0625, 2, u"2.06"},
      {2.125, 0, u"2.12"},
      {2.125, 1, u"2.13"},
      {2.125, 2, u"2.13"},
      // Round up adds 0.9 units: a part below a tenth of a unit is dropped.
      {2.0005, 1, u"2.00"},
  };
  for (const auto& c : cases) {
    DimOptions o = Defaults();
    o.Rounding = c.mode;
    EXPECT_EQ(FormatDimensionValue(o, c.d), c.expected) << c.d << " mode " << c.mode;
  }
}

class ValueTextTypeTest : public ::testing::Test {
 protected:
  // The values of an entry are W, H, D and colour, in that order. The CurMjs fields W, H, D and C
  // hold a size that matches no entry, so it cannot be mistaken for one.
  ValueTextTypeTest() {
    jg.Mojisyu[1] = {3, 3, 0, 2};
    jg.Mojisyu[3] = {2.5, 2.5, 0.25, 5};
    jg.Mojisyu[10] = {10, 9, 1, 8};
    jg.CurMjsW = 4.5;
    jg.CurMjsH = 5.5;
    jg.CurMjsD = 0.75;
    jg.CurMjsC = 6;
  }
  static void ExpectType(const ValueTextType& t, int32_t mjs, double W, double H, double D,
                         int32_t colour) {
    EXPECT_EQ(t.mjs, mjs);
    EXPECT_EQ(t.W, W);
    EXPECT_EQ(t.H, H);
    EXPECT_EQ(t.D, D);
    EXPECT_EQ(t.colour, colour);
  }
  TJGdata jg;
};

// A style other than 0 picks its own entry. Style 0 follows CurMjs: 3 picks entry 3, 0 takes the
// free size from the CurMjsW group of fields, and numbers outside the table, such as 12 or -1,
// fall back to type 1.
TEST_F(ValueTextTypeTest, ChosenTypeOrTheHostsCurrentOne) {
  ExpectType(ChooseValueTextType(3, jg), 3, 2.5, 2.5, 0.25, 5);
  ExpectType(ChooseValueTextType(10, jg), 10, 10, 9, 1, 8);

  jg.CurMjs = 3;
  ExpectType(ChooseValueTextType(0, jg), 3, 2.5, 2.5, 0.25, 5);
  jg.CurMjs = 0;
  ExpectType(ChooseValueTextType(0, jg), 0, 4.5, 5.5, 0.75, 6);
  jg.CurMjs = 12;
  ExpectType(ChooseValueTextType(0, jg), 1, 3, 3, 0, 2);
  jg.CurMjs = -1;
  ExpectType(ChooseValueTextType(0, jg), 1, 3, 3, 0, 2);
}

TEST_F(ValueTextTypeTest, LengthEstimateUsesTheChosenType) {
  DimOptions o = Defaults();
  o.Precision = 0;
  o.TextStyle = 1;
  const DimensionValueText plain = MakeDimensionValueText(o, jg, 1000);
  EXPECT_EQ(plain.text, u"1000");
  // Type 1 has W 3 and D 0, so each digit takes 1.5.
  EXPECT_EQ(plain.L, 6);  // four half-width characters at W/2

  // Type 3 has W 2.5 and D 0.25, which makes the spacing count. The unit stays half width beside
  // full-width digits, so both widths enter one sum: 11 + 2.75 = 13.75.
  o.TextStyle = 3;
  o.FullWidth = true;
  o.AppendUnit = true;
  const DimensionValueText wide = MakeDimensionValueText(o, jg, 1000);
  EXPECT_EQ(wide.text, u"１０００mm");
  // Four full-width characters at W + D, two half-width ones at (W + D) / 2.
  EXPECT_DOUBLE_EQ(wide.L, 4 * 2.75 + 2 * 1.375);
  EXPECT_EQ(wide.type.mjs, 3);
}

}  // namespace
