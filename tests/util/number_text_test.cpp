// Integers and doubles read from text, integers and flags written as text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"

using kesmo::HexDigitValue;

namespace {

// Checks the conversions between text and numbers: flags and integers written out, hexadecimal
// digits valued, and integers and doubles read back. The two readers take a whole text or nothing
// and return 0 for whatever they reject, so a caller cannot tell a rejected text from a real zero.
// Their tables pair each text with its value, and the last test closes the circle by reading what
// FloatStr wrote.
TEST(BoolToNumStr, WritesOneOrZero) {
  EXPECT_EQ(BoolToNumStr(true), u"1");
  EXPECT_EQ(BoolToNumStr(false), u"0");
}

// The rejected characters are mostly direct neighbours of the accepted ranges, where an off-by-one
// bound would show: '/' and ':' around the digits, '@' before 'A', '`' before 'a', and 'g' and 'G'
// after the last letters. Failure is -1 because 0 is a valid digit value.
TEST(HexDigitValue, BothCasesAndNothingElse) {
  const std::pair<char16_t, int> cases[] = {{u'0', 0},  {u'9', 9},  {u'a', 10},     {u'F', 15},
                                            {u'g', -1}, {u'G', -1}, {u'/', -1},     {u':', -1},
                                            {u'@', -1}, {u'`', -1}, {u'\uFF10', -1}};
  for (const auto& [c, value] : cases) EXPECT_EQ(HexDigitValue(c), value) << static_cast<int>(c);
}

TEST(IntStr, WritesPlainDecimal) {
  EXPECT_EQ(IntStr(0), u"0");
  EXPECT_EQ(IntStr(7), u"7");
  EXPECT_EQ(IntStr(-42), u"-42");
  EXPECT_EQ(IntStr(1000000), u"1000000");
  EXPECT_EQ(IntStr(std::numeric_limits<int32_t>::max()), u"2147483647");
  // The smallest value has no positive counterpart in 32 bits, so writing it by negating first
  // would overflow.
  EXPECT_EQ(IntStr(std::numeric_limits<int32_t>::min()), u"-2147483648");
}

struct IntCase {
  std::u16string text;
  int32_t value;
};

class StrToIntSafeTest : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntSafeTest, ReadsWholeText) {
  EXPECT_EQ(StrToIntSafe(GetParam().text), GetParam().value) << u8s(GetParam().text);
}

// Leading spaces are skipped, but a tab, a trailing space or a space after the sign spoils the
// text. Decimal texts must fit the signed range, so 2147483648 gives 0, while hexadecimal ones may
// fill all 32 bits: $FFFFFFFF is -1. A minus sign then negates the pattern, which turns $10 into
// -16 and leaves $80000000 as it is. A ninth significant hexadecimal digit, as in $100000000, no
// longer fits and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntSafeTest,
    testing::Values(
        // decimal
        IntCase{u"0", 0}, IntCase{u"12", 12}, IntCase{u"+12", 12}, IntCase{u"-12", -12},
        IntCase{u"007", 7}, IntCase{u"  5", 5}, IntCase{u"-2147483648", -2147483648},
        IntCase{u"2147483647", 2147483647}, IntCase{u"-0", 0}, IntCase{u"123456789", 123456789},
        IntCase{u"-999999999", -999999999}, IntCase{u"1234567890", 1234567890},
        IntCase{u"-0000000001", -1},
        // hexadecimal forms, taken as a 32-bit pattern
        IntCase{u"$1F", 31}, IntCase{u"$a", 10}, IntCase{u"x10", 16}, IntCase{u"X10", 16},
        IntCase{u"0x10", 16}, IntCase{u"0X1f", 31}, IntCase{u"-$10", -16},
        IntCase{u" +0x7fffffff", 2147483647}, IntCase{u"$FFFFFFFF", -1},
        IntCase{u"$80000000", -2147483647 - 1}, IntCase{u"-$80000000", -2147483647 - 1},
        // malformed texts give 0
        IntCase{u"", 0}, IntCase{u"   ", 0}, IntCase{u"2147483648", 0}, IntCase{u"-2147483649", 0},
        IntCase{u"99999999999999999999", 0}, IntCase{u"12abc", 0}, IntCase{u"-", 0},
        IntCase{u"+", 0}, IntCase{u"5 ", 0}, IntCase{u"\t5", 0}, IntCase{u"- 5", 0},
        IntCase{u"+-5", 0}, IntCase{u"12a", 0}, IntCase{u"-1/", 0}, IntCase{u"1:", 0},
        IntCase{u"--1", 0}, IntCase{u"1.0", 0}, IntCase{u"1e3", 0}, IntCase{u"$", 0},
        IntCase{u"0x", 0}, IntCase{u"$1G", 0}, IntCase{u"$100000000", 0}, IntCase{u"$ 1", 0},
        IntCase{u"１２", 0}));

struct FloatCase {
  std::u16string text;
  double value;
};

class StrToFloatSafeTest : public testing::TestWithParam<FloatCase> {};

TEST_P(StrToFloatSafeTest, ReadsWholeText) {
  const double got = StrToFloatSafe(GetParam().text);
  EXPECT_EQ(got, GetParam().value) << u8s(GetParam().text);
  // -0.0 and 0.0 compare equal, so the sign needs its own check: the text -0 must keep its minus,
  // while rejected texts such as -1e400 must give a positive zero.
  EXPECT_EQ(std::signbit(got), std::signbit(GetParam().value)) << u8s(GetParam().text);
}

// A digit may be missing on one side of the point but not on both. The first halfway text is
// exactly 1 + 2^-53 and goes to the even neighbour, 1.0; a single further digit 1 at its end tips
// it to the next double. 1.79769313486232E308 is the largest double rounded up to 15 digits, which
// puts it out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloatSafeTest,
    testing::Values(
        FloatCase{u"12.5", 12.5}, FloatCase{u"   7", 7}, FloatCase{u"  -2.5", -2.5},
        FloatCase{u"+3", 3}, FloatCase{u"2.5e-1", 0.25}, FloatCase{u".5", 0.5}, FloatCase{u"5.", 5},
        FloatCase{u"1e3", 1000}, FloatCase{u"1E+3", 1000}, FloatCase{u"-0", -0.0},
        FloatCase{u"0.1", 0.1}, FloatCase{u"0.3", 0.3},
        FloatCase{u"123456789012345678", 123456789012345678.0},
        FloatCase{u"1.7976931348623157e308", 1.7976931348623157e308},
        FloatCase{u"4.9406564584124654e-324", 4.9406564584124654e-324},
        // correctly rounded: the halfway case between 1 and the next double
        FloatCase{u"1.00000000000000011102230246251565404236316680908203125", 1.0},
        FloatCase{u"1.000000000000000111022302462515654042363166809082031251", 1.0000000000000002},
        // malformed texts and values out of range give 0
        FloatCase{u"", 0}, FloatCase{u"  ", 0}, FloatCase{u"7 ", 0}, FloatCase{u"2.5 ", 0},
        FloatCase{u"1,5", 0}, FloatCase{u"1,000", 0}, FloatCase{u"1e", 0}, FloatCase{u"1e+", 0},
        FloatCase{u"e5", 0}, FloatCase{u".", 0}, FloatCase{u"-", 0}, FloatCase{u"-.", 0},
        FloatCase{u"1.2.3", 0}, FloatCase{u"\t1", 0}, FloatCase{u"0x10", 0}, FloatCase{u"inf", 0},
        FloatCase{u"nan", 0}, FloatCase{u"INF", 0}, FloatCase{u"--1", 0}, FloatCase{u"1e400", 0},
        FloatCase{u"-1e400", 0}, FloatCase{u"1e-400", 0}, FloatCase{u"1.79769313486232E308", 0},
        FloatCase{u"１", 0}));

TEST(StrToFloatSafe, ReadsLongDigitStrings) {
  // Longer than any ordinary number: still read whole and correctly rounded.
  std::u16string text = u"0." + std::u16string(200, u'0') + u"1e201";
  // The digits alone stand for 1e-201, and the exponent brings them back to 1, so neither part may
  // be judged for range or cut short by itself.
  EXPECT_EQ(StrToFloatSafe(text), 1.0);
  text = std::u16string(300, u'9');
  // Three hundred nines are 1e300 - 1, whose nearest double is the one for 1e300.
  EXPECT_EQ(StrToFloatSafe(text), 1e300);
  text = std::u16string(400, u'9');
  // Four hundred nines lie beyond the largest double and give 0, not infinity.
  EXPECT_EQ(StrToFloatSafe(text), 0);
  text = std::u16string(100, u'1') + u"x";
  // One wrong character at the end rejects the text however many digits precede it.
  EXPECT_EQ(StrToFloatSafe(text), 0);
}

TEST(StrToFloatSafe, RoundTripsEveryFloatStrOutput) {
  // Whatever FloatStr writes reads back as the same value rounded to 15 digits
  // (up to the largest doubles, whose 15-digit text lies beyond a double's range).
  const double values[] = {
      0.1 + 0.2,           1.0 / 3, -12.5, 1e15, 1e-5, 123456789012345678.0, 5e-324,
      1.7976931348623e308, -0.0001};
  for (double x : values) {
    const std::u16string text = FloatStr(x);
    // The texts are compared, not the doubles, because 15 digits can lose the original: 0.1 + 0.2
    // is written as 0.3 and reads back as a slightly different double, which is again written as
    // 0.3.
    EXPECT_EQ(FloatStr(StrToFloatSafe(text)), text) << u8s(text);
  }
}

}  // namespace
