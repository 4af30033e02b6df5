// Fixed decimals, digit grouping and trailing zeros.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"

namespace {

// Checks FormatFixed and FormatThousands, which write a double with a given number of decimals,
// and TrimTrailingZeros, which shortens a number's text. One Case type feeds the first two through
// their own tables of expected texts, and TrimCase feeds the third. Infinities and NaN stand
// outside the tables, in a plain test that puts both formatters through the same checks. The tests
// share no state, so they can run in any order.
struct Case {
  int32_t decimals;
  double value;
  std::u16string text;
};

class FormatFixedTest : public testing::TestWithParam<Case> {};

TEST_P(FormatFixedTest, Writes) {
  // Case has no printer of its own, so the inputs are streamed to show which row failed.
  EXPECT_EQ(FormatFixed(GetParam().decimals, GetParam().value), GetParam().text)
      << GetParam().decimals << ", " << GetParam().value;
}

// Ties go away from zero, not to the even digit: 2.5 with no decimals gives 3 and 2.25 with one
// gives 2.3. What counts is the stored double, not the literal: 2.675 is held as
// 2.67499999999999982..., below the tie, so it gives 2.67. In scientific notation the number of
// decimals no longer applies, so 1.5e20 with two decimals is 1.5E20, without a padded zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    testing::Values(Case{2, 2.5, u"2.50"}, Case{0, 2.5, u"3"}, Case{1, 2.25, u"2.3"},
                    Case{0, 0.5, u"1"}, Case{0, 0.4, u"0"}, Case{0, 0, u"0"}, Case{3, 0, u"0.000"},
                    Case{2, 1234.5, u"1234.50"}, Case{3, -12.3456, u"-12.346"},
                    // exactly at .5 in binary rounds up; below .5 in binary rounds down
                    Case{2, 0.125, u"0.13"}, Case{2, 2.675, u"2.67"}, Case{2, 1.005, u"1.00"},
                    Case{1, -0.05, u"-0.1"}, Case{2, 0.005, u"0.01"}, Case{2, 0.0049, u"0.00"},
                    Case{0, 9.5, u"10"}, Case{2, 99.999, u"100.00"}, Case{5, 1e-20, u"0.00000"},
                    // rounding goes through the 18-digit expansion: 1/3 is 0.333...3314829...,
                    // 0.333333333333333315 at 18 digits, which rounds up at the 17th decimal
                    Case{18, 0.1, u"0.100000000000000006"},
                    Case{17, 1.0 / 3, u"0.33333333333333332"},
                    // up to 18 digits before the separator in fixed notation, more in scientific
                    Case{2, 1e17, u"100000000000000000.00"},
                    Case{0, 123456789012345678.0, u"123456789012345680"}, Case{0, 1e18, u"1E18"},
                    Case{2, 1.5e20, u"1.5E20"}, Case{0, -1e19, u"-1E19"},
                    Case{0, 123456789012345678901.0, u"1.23456789012345684E20"},
                    Case{0, DBL_MAX, u"1.79769313486231571E308"},
                    // a value that rounds to zero has no sign
                    Case{2, -0.0, u"0.00"}, Case{1, -0.04, u"0.0"}, Case{0, -0.4, u"0"},
                    // the number of decimals is held to 0..18
                    Case{-1, 2.5, u"3"}, Case{25, 0.5, u"0.500000000000000000"}));

// Shares Case with FormatFixedTest but needs its own fixture, because a table is instantiated for
// one fixture at a time.
class FormatThousandsTest : public testing::TestWithParam<Case> {};

TEST_P(FormatThousandsTest, Writes) {
  EXPECT_EQ(FormatThousands(GetParam().decimals, GetParam().value), GetParam().text)
      << GetParam().decimals << ", " << GetParam().value;
}

// Grouping has to follow rounding: 999.5 has three whole digits, but rounds to 1000 and so needs a
// separator. The sign does not count as a digit, so -999 stays ungrouped, and a scientific text
// such as 5E20 gets no separators.
INSTANTIATE_TEST_SUITE_P(Cases, FormatThousandsTest,
                         testing::Values(Case{0, 999.5, u"1,000"}, Case{2, 0.5, u"0.50"},
                                         Case{1, 1000000.5, u"1,000,000.5"},
                                         Case{1, -1000000.5, u"-1,000,000.5"}, Case{0, 100, u"100"},
                                         Case{0, 1000, u"1,000"}, Case{0, 12345, u"12,345"},
                                         Case{2, 123456.789, u"123,456.79"}, Case{0, -999, u"-999"},
                                         Case{0, 1e17, u"100,000,000,000,000,000"},
                                         Case{0, 5e20, u"5E20"}, Case{2, -0.001, u"0.00"}));

TEST(FormatFixed, NonFiniteValuesHaveTexts) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Both functions must keep the same signature, otherwise the braced list has no single element
  // type and the loop does not compile.
  for (const auto format : {&FormatFixed, &FormatThousands}) {
    EXPECT_EQ(format(2, inf), u"INF");
    EXPECT_EQ(format(2, -inf), u"-INF");
    EXPECT_EQ(format(2, nan), u"NAN");
  }
}

struct TrimCase {
  std::u16string text;
  std::u16string trimmed;
};

class TrimTrailingZerosTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTrailingZerosTest, Trims) {
  EXPECT_EQ(TrimTrailingZeros(GetParam().text), GetParam().trimmed) << u8s(GetParam().text);
}

// Zeros go only when they follow a point, so 120 and 1E20 stay whole, and a point left with
// nothing behind it goes too: 2.00 becomes 2. With an upper-case E the zeros before the exponent
// are cut, while a lower-case e is not seen as one, so 1.5e0 loses its last 0. A full-width zero
// is not trimmed.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTrailingZerosTest,
                         testing::Values(TrimCase{u"1.50", u"1.5"}, TrimCase{u"2.00", u"2"},
                                         TrimCase{u"120", u"120"}, TrimCase{u"100", u"100"},
                                         TrimCase{u"1,234.50", u"1,234.5"}, TrimCase{u"0.00", u"0"},
                                         TrimCase{u"1.50E-5", u"1.5E-5"},
                                         TrimCase{u"1.0E-5", u"1E-5"}, TrimCase{u".500", u".5"},
                                         TrimCase{u"1E20", u"1E20"}, TrimCase{u"1.05", u"1.05"},
                                         TrimCase{u"", u""}, TrimCase{u".", u""},
                                         TrimCase{u"1.5e0", u"1.5e"}, TrimCase{u"-0.10", u"-0.1"},
                                         TrimCase{u"１.０0", u"１.０"}));

}  // namespace
