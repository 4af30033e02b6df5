// Drawn text length and the half-width to full-width conversion.
#include <gtest/gtest.h>

#include <string>

#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"

namespace {

// A text and its length at the character width and spacing fixed in the test below.
struct LengthCase {
  std::u16string text;
  double length;
};

class TextLengthEstimateTest : public testing::TestWithParam<LengthCase> {};

TEST_P(TextLengthEstimateTest, WidthThreeSpacingHalf) {
  // A full-width character takes width plus spacing, 3 + 0.5 = 3.5, and a half-width one half of
  // that sum, 1.75. So "12.5mm" gives 6 × 1.75 = 10.5. These values are exact in binary, which
  // allows a comparison without tolerance.
  EXPECT_EQ(TextLengthEstimate(GetParam().text, 3, 0.5), GetParam().length) << u8s(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLengthEstimateTest,
    testing::Values(LengthCase{u"", 0}, LengthCase{u"12.5mm", 10.5}, LengthCase{u"１２．５", 14},
                    LengthCase{u"ｱｲ", 3.5}, LengthCase{u"a漢", 1.75 + 3.5},
                    // a surrogate pair is one full-width character
                    LengthCase{u"\U0001F600", 3.5}, LengthCase{u"1\U0001F600", 1.75 + 3.5},
                    // lone surrogates and control characters count as full width
                    LengthCase{u"\xD83D"
                               u"a",
                               3.5 + 1.75},
                    LengthCase{u"\xDE00", 3.5}, LengthCase{u"\xDE00\xD83D", 7},
                    LengthCase{u"\t", 3.5}));

// The spacing counts after the last character as well: a single full-width character of width 2
// with spacing 1 gives 3. A half-width one halves the spacing too, (2 + 1) / 2 = 1.5.
TEST(TextLengthEstimate, AddsSpacingAfterEveryCharacter) {
  EXPECT_EQ(TextLengthEstimate(u"a", 2, 1), 1.5);
  EXPECT_EQ(TextLengthEstimate(u"漢", 2, 1), 3);
  EXPECT_EQ(TextLengthEstimate(u"漢字", 2.5, 0), 5);
  EXPECT_EQ(TextLengthEstimate(u"ab", 0, 0), 0);
}

// A text and its expected full-width form, which is shorter where a kana and its mark merge.
struct ZenkakuCase {
  std::u16string text;
  std::u16string full;
};

class ToZenkakuTest : public testing::TestWithParam<ZenkakuCase> {};

TEST_P(ToZenkakuTest, Converts) {
  EXPECT_EQ(ToZenkaku(GetParam().text), GetParam().full) << u8s(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToZenkakuTest,
    testing::Values(ZenkakuCase{u"12.5", u"１２．５"}, ZenkakuCase{u"-0.25", u"－０．２５"},
                    ZenkakuCase{u"1,234mm", u"１，２３４ｍｍ"}, ZenkakuCase{u"ｶﾞｲﾄﾞ", u"ガイド"},
                    ZenkakuCase{u"ﾊﾟﾀｰﾝ", u"パターン"}, ZenkakuCase{u"ﾞｶ", u"゛カ"},
                    ZenkakuCase{u"漢字", u"漢字"}, ZenkakuCase{u"", u""},
                    // the four special ASCII mappings, and the ends of the ASCII table
                    ZenkakuCase{u"\"'\\ ", u"\u201D\u2019\uFFE5\u3000"},
                    ZenkakuCase{u"!~", u"！～"},
                    // marks that do not make a pair convert on their own; ﾟ becomes the degree sign
                    ZenkakuCase{u"ｱﾞ", u"ア゛"}, ZenkakuCase{u"ｳﾟ", u"ウ°"},
                    ZenkakuCase{u"ﾟ", u"°"}, ZenkakuCase{u"ｶﾞﾞ", u"ガ゛"}, ZenkakuCase{u"ｶ", u"カ"},
                    ZenkakuCase{u"｡｢｣､･", u"。「」、・"},
                    // everything else stays: controls, DEL, full width, surrogate pairs
                    ZenkakuCase{u"\t\x7F\uFF10\U0001F600", u"\t\x7F\uFF10\U0001F600"}));

// The 26 pairs go in as one text, 52 code units in and 26 out, so each mark must join the kana
// before it and leave the next one alone.
TEST(ToZenkaku, EveryVoicedPair) {
  const std::u16string pairs = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
  const std::u16string full = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
  EXPECT_EQ(ToZenkaku(pairs), full);
}

TEST(ToZenkaku, EveryAsciiCharacter) {
  // The space is left out because it becomes U+3000, which the fixed offset would not give.
  for (char16_t c = 0x21; c <= 0x7E; ++c) {
    const std::u16string got = ToZenkaku(std::u16string(1, c));
    // Full-width forms keep the ASCII order at a distance of 0xFEE0, so ! (0x21) becomes U+FF01.
    // The three lines after this one replace the exceptions.
    char16_t want = static_cast<char16_t>(c + 0xFEE0);
    if (c == u'"') want = u'\u201D';
    if (c == u'\'') want = u'\u2019';
    if (c == u'\\') want = u'\uFFE5';
    EXPECT_EQ(got, std::u16string(1, want)) << int(c);
  }
}

TEST(ToZenkaku, EveryHalfWidthKatakana) {
  // Position k holds the result for U+FF61 + k, so the order must follow the code points, with the
  // two marks last.
  const std::u16string full =
      u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
      u"ハヒフヘホマミムメモヤユヨラリルレロワン゛°";
  // U+FF61 to U+FF9F are 63 characters; a shorter table would be read past its end in the loop.
  ASSERT_EQ(full.size(), 63u);
  for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
    EXPECT_EQ(ToZenkaku(std::u16string(1, c)), std::u16string(1, full[c - 0xFF61])) << int(c);
  }
}

}  // namespace
