// Classifying characters, blanking texts and reading parts of texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"

namespace {

TEST(IsHankaku, PrintableAsciiAndHalfWidthKatakana) {
  for (const char16_t c : {u' ', u'0', u'A', u'~', u'\uFF61', u'\uFF71', u'\uFF9F'}) {
    EXPECT_TRUE(IsHankaku(std::u16string(1, c))) << int(c);
  }
  // U+001F, U+007F, U+FF60 and U+FFA0 are the direct neighbours of the two accepted ranges, so a
  // bound that is off by one fails here.
  for (const char16_t c : {u'\x1F', u'\x7F', u'\t', u'\uFF60', u'\uFFA0', u'\u3000', u'\uFF11',
                           u'漢', u'\u00E9', char16_t(0xD83D)}) {
    EXPECT_FALSE(IsHankaku(std::u16string(1, c))) << int(c);
  }
  // only the first code unit counts; an empty text is no half-width character
  EXPECT_TRUE(IsHankaku(u"a漢"));
  EXPECT_FALSE(IsHankaku(u""));
}

// The result is 1 for a leading surrogate (D800 to DBFF), 2 for a trailing one (DC00 to DFFF) and
// 0 for anything else, an empty text included.
TEST(SurrogateKind, LooksAtTheFirstCodeUnit) {
  EXPECT_EQ(SurrogateKind(u"\xD800"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDBFF"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDC00"), 2);
  EXPECT_EQ(SurrogateKind(u"\xDFFF"), 2);
  // U+1F600 is stored as D83D DE00, so its first unit is a leading surrogate.
  EXPECT_EQ(SurrogateKind(u"\U0001F600"), 1);
  EXPECT_EQ(SurrogateKind(u"\xD7FF"), 0);
  EXPECT_EQ(SurrogateKind(u"\xE000"), 0);
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(StripSpaces, RemovesSpacesIdeographicSpacesAndControls) {
  // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
  // and the d would become part of it.
  EXPECT_EQ(StripSpaces(u" a b\u3000c\t\r\n\x01"
                        u"d "),
            u"abcd");
  EXPECT_EQ(StripSpaces(u" \u3000\t "), u"");
  EXPECT_EQ(StripSpaces(u""), u"");
  // other characters stay in their order, the DEL and non-breaking space included
  EXPECT_EQ(StripSpaces(u"漢\x7F\u00A0ｱ\U0001F600"), u"漢\x7F\u00A0ｱ\U0001F600");
}

TEST(StrLength, CountsCodeUnits) {
  EXPECT_EQ(StrLength(u""), 0);
  EXPECT_EQ(StrLength(u"abc"), 3);
  EXPECT_EQ(StrLength(u"漢字"), 2);
  // A character outside the basic plane takes two code units and counts twice, which keeps lengths
  // in step with the indexes of CharAt.
  EXPECT_EQ(StrLength(u"\U0001F600"), 2);
}

TEST(CharAt, TakesOneCodeUnit) {
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  // Indexes count code units too, so the result can be one half of a surrogate pair.
  EXPECT_EQ(CharAt(u"\U0001F600", 1), u"\xDE00");
  // outside the text: an empty text, never a read past it
  EXPECT_EQ(CharAt(u"abc", 3), u"");
  EXPECT_EQ(CharAt(u"abc", -1), u"");
  EXPECT_EQ(CharAt(u"", 0), u"");
}

// Positions start at 0 and -1 means not found. An empty search text is never found, even in an
// empty text, whereas std::u16string::find would return 0.
TEST(PosZero, FindsTheFirstOccurrence) {
  EXPECT_EQ(PosZero(u"b", u"abcb"), 1);
  EXPECT_EQ(PosZero(u"abc", u"abc"), 0);
  EXPECT_EQ(PosZero(u"E", u"1.5E-5"), 3);
  EXPECT_EQ(PosZero(u"x", u"abc"), -1);
  EXPECT_EQ(PosZero(u"abcd", u"abc"), -1);
  EXPECT_EQ(PosZero(u"", u"abc"), -1);
  EXPECT_EQ(PosZero(u"", u""), -1);
  EXPECT_EQ(PosZero(u"a", u""), -1);
}

// One call of Substr with its expected result; index and count are in code units.
struct SubCase {
  std::u16string text;
  int32_t index;
  int32_t count;
  std::u16string part;
};

class SubstrTest : public testing::TestWithParam<SubCase> {};

TEST_P(SubstrTest, CutsAtTheEnds) {
  const SubCase& c = GetParam();
  EXPECT_EQ(Substr(c.text, c.index, c.count), c.part)
      << u8s(c.text) << ", " << c.index << ", " << c.count;
}

// A negative index is moved to 0 before the count applies, so (-2, 3) still yields three units,
// "abc". The count is then limited to what is left: with index 1 and count 2147483647, adding the
// two in int32_t would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstrTest,
    testing::Values(SubCase{u"abcdef", 1, 3, u"bcd"}, SubCase{u"abcdef", 0, 6, u"abcdef"},
                    SubCase{u"abcdef", 4, 10, u"ef"}, SubCase{u"abcdef", 6, 1, u""},
                    SubCase{u"abcdef", 100, 1, u""}, SubCase{u"abcdef", 2, 0, u""},
                    SubCase{u"abcdef", 2, -1, u""}, SubCase{u"abcdef", -2, 3, u"abc"},
                    SubCase{u"abcdef", -100, 2, u"ab"}, SubCase{u"abcdef", 1, 2147483647, u"bcdef"},
                    SubCase{u"", 0, 1, u""}));

TEST(SubstrFrom, TakesTheRest) {
  EXPECT_EQ(SubstrFrom(u"abcdef", 2), u"cdef");
  EXPECT_EQ(SubstrFrom(u"abcdef", 0), u"abcdef");
  EXPECT_EQ(SubstrFrom(u"abcdef", 6), u"");
  EXPECT_EQ(SubstrFrom(u"abcdef", 7), u"");
  // A negative start means the whole text, a start at or past the end an empty one.
  EXPECT_EQ(SubstrFrom(u"abcdef", -3), u"abcdef");
  EXPECT_EQ(SubstrFrom(u"", 0), u"");
}

TEST(StrToWBuf, CopiesAndTerminates) {
  char16_t buf[8];
  // The filler shows which units a call wrote; an untouched # after the terminator proves that the
  // rest of the buffer is not padded.
  std::fill(std::begin(buf), std::end(buf), u'#');
  StrToWBuf(buf, 8, u"abc");
  // The explicit length of 4 brings the terminator into the comparison.
  EXPECT_EQ(std::u16string(buf, 4), std::u16string(u"abc\0", 4));
  EXPECT_EQ(buf[4], u'#');

  StrToWBuf(buf, 8, u"");
  EXPECT_EQ(buf[0], 0);
}

TEST(StrToWBuf, CutsTextThatDoesNotFit) {
  char16_t buf[6];
  std::fill(std::begin(buf), std::end(buf), u'#');
  // The capacity includes the terminator, so 4 leaves room for three units of text.
  StrToWBuf(buf, 4, u"abcdef");
  EXPECT_EQ(std::u16string(buf, 4), std::u16string(u"abc\0", 4));
  EXPECT_EQ(buf[4], u'#');  // nothing past the capacity

  // a cut never leaves half a surrogate pair behind
  StrToWBuf(buf, 4, u"ab\U0001F600");
  // Three units would be a, b and the leading surrogate; that half is dropped and the terminator
  // moves up to index 2. With capacity 5 the whole pair fits.
  EXPECT_EQ(std::u16string(buf, 3), std::u16string(u"ab\0", 3));
  StrToWBuf(buf, 5, u"ab\U0001F600");
  EXPECT_EQ(std::u16string(buf, 5), std::u16string(u"ab\U0001F600\0", 5));

  // capacity 1 holds only the terminator; capacity 0 or no buffer writes nothing
  StrToWBuf(buf, 1, u"abc");
  EXPECT_EQ(buf[0], 0);
  buf[0] = u'#';
  StrToWBuf(buf, 0, u"abc");
  EXPECT_EQ(buf[0], u'#');
  // There is nothing to compare here: the test passes if the call returns.
  StrToWBuf(nullptr, 4, u"abc");
}

}  // namespace
