// Doubles written with at most 15 significant digits.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"

namespace {

// Pins the text FloatStr gives for a double: at most 15 significant digits, no trailing zeros, and
// either plain or scientific notation depending on size. One fixture is instantiated three times,
// for everyday values, for rounding and range limits, and for infinities and NaN, so every row
// goes through the same single comparison.
struct Case {
  double value;
  std::u16string text;
};

class FloatStrTest : public testing::TestWithParam<Case> {};

TEST_P(FloatStrTest, Writes) {
  EXPECT_EQ(FloatStr(GetParam().value), GetParam().text) << GetParam().value;
}

// The sum 0.1 + 0.2 is stored as 0.30000000000000004; cut to 15 digits it ends in zeros, which are
// dropped to leave 0.3. Plain notation reaches down to 0.0001 and stops short of 1e15, hence
// 0.00012 but 1.2E-5.
INSTANTIATE_TEST_SUITE_P(Examples, FloatStrTest,
                         testing::Values(Case{3, u"3"}, Case{2.5, u"2.5"}, Case{0.1 + 0.2, u"0.3"},
                                         Case{1.0 / 3, u"0.333333333333333"},
                                         Case{2.0 / 3, u"0.666666666666667"},
                                         Case{0.0001, u"0.0001"}, Case{0.00001, u"1E-5"},
                                         Case{1e15, u"1E15"}, Case{-12.5, u"-12.5"}, Case{0, u"0"},
                                         Case{-0.0, u"0"}, Case{1.2e-4, u"0.00012"},
                                         Case{1.2e-5, u"1.2E-5"}));

// Notation is chosen after rounding: 999999999999999.5 becomes 1E15, though the value itself lies
// below 1e15. DBL_MIN shows only 14 digits because its 15th, after rounding, is a zero.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FloatStrTest,
    testing::Values(
        // an 18-digit whole number: first digit, 14 more rounded at the 15th, E17
        Case{123456789012345678.0, u"1.23456789012346E17"},
        // the 16th digit is a 5 in the 18-digit expansion: away from zero
        Case{100000000000000.5, u"100000000000001"}, Case{-100000000000000.5, u"-100000000000001"},
        Case{999999999999999.5, u"1E15"}, Case{999999999999999.0, u"999999999999999"},
        Case{99999999999999.99, u"100000000000000"}, Case{0.1, u"0.1"},
        Case{1234567.891, u"1234567.891"}, Case{-0.000123456789012345678, u"-0.000123456789012346"},
        Case{0.00099999999999999995, u"0.001"}, Case{0.000099999999999999995, u"0.0001"},
        Case{1e14, u"100000000000000"}, Case{1e16, u"1E16"}, Case{1.5e300, u"1.5E300"},
        Case{-2.5e-7, u"-2.5E-7"}, Case{1e100, u"1E100"}, Case{5e-324, u"4.94065645841247E-324"},
        Case{DBL_MAX, u"1.79769313486232E308"}, Case{-DBL_MAX, u"-1.79769313486232E308"},
        Case{DBL_MIN, u"2.2250738585072E-308"}));

INSTANTIATE_TEST_SUITE_P(NonFinite, FloatStrTest,
                         testing::Values(Case{std::numeric_limits<double>::infinity(), u"INF"},
                                         Case{-std::numeric_limits<double>::infinity(), u"-INF"},
                                         Case{std::numeric_limits<double>::quiet_NaN(), u"NAN"}));

}  // namespace
