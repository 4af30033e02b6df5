// Cutting a line of the exchange file into tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ReaderTokens.h"
#include "tests/common/U16.h"

using kesmo::TempLineTokens;

namespace {

std::vector<std::u16string> Tokens(const TempLineTokens& t) {
  std::vector<std::u16string> out;
  for (int k = 0; k < t.Count(); ++k) out.emplace_back(t[k]);
  return out;
}

std::vector<std::u16string> Split(std::u16string_view line) {
  TempLineTokens t;
  t.Split(line);
  return Tokens(t);
}

using V = std::vector<std::u16string>;

}  // namespace

TEST(ReaderTokens, SplitsAsTheHostWrites) {
  const struct {
    std::u16string line;
    V tokens;
  } cases[] = {
      {u"hk 30", {u"hk", u"30"}},
      {u"  a   b", {u"a", u"b"}},
      {u"\ta \t b", {u"a", u"b"}},
      // A trailing separator opens one empty token.
      {u"hk 5 ", {u"hk", u"5", u""}},
      {u"a \t  ", {u"a", u""}},
      // A double quote is dropped and takes the rest of the line into the token.
      {u"ch 0 0 1 0 \"a b=c", {u"ch", u"0", u"0", u"1", u"0", u"a b=c"}},
      {u"ch 0 0 1 0 \"", {u"ch", u"0", u"0", u"1", u"0", u""}},
      {u"x\"q\" r", {u"xq\" r"}},
      {u"cn\"$ＭＳ 明朝", {u"cn$ＭＳ 明朝"}},
      // An equals sign stays and glues the rest of the line.
      {u"file=C:\\Drawings\\plan 1.jww", {u"file=C:\\Drawings\\plan 1.jww"}},
      {u"a b=c \"d", {u"a", u"b=c \"d"}},
      // Control characters are dropped everywhere, a tab in quote mode too.
      {u"a\u0001b c\u001f", {u"ab", u"c"}},
      {u"\"a\tb c", {u"ab c"}},
      // Characters outside ASCII never separate.
      {u"a\u3000b ｱｲ", {u"a\u3000b", u"ｱｲ"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.tokens) << u8s(c.line);
}

TEST(ReaderTokens, LinesWithoutTokens) {
  for (const std::u16string line : {u"", u"   ", u"\t \t", u"\"", u"  \"", u"\u0001"}) {
    TempLineTokens t;
    t.Split(line);
    EXPECT_EQ(t.Count(), 0) << u8s(line);
    EXPECT_EQ(t[0], u"");
  }
}

TEST(ReaderTokens, MissingTokensReadEmpty) {
  TempLineTokens t;
  t.Split(u"a b");
  EXPECT_EQ(t[2], u"");
  EXPECT_EQ(t[-1], u"");
  EXPECT_EQ(t[100000], u"");
}

TEST(ReaderTokens, KeepsTheFirst400Tokens) {
  const auto repeat = [](int n, bool trailingBlank) {
    std::u16string line;
    for (int k = 0; k < n; ++k) line += (k ? u" " : u"") + std::u16string(1, u'a' + k % 26);
    if (trailingBlank) line += u' ';
    return line;
  };
  TempLineTokens t;
  t.Split(repeat(450, false));
  EXPECT_EQ(t.Count(), 400);
  EXPECT_EQ(t[399], std::u16string(1, u'a' + 399 % 26));
  EXPECT_EQ(t[400], u"");
  t.Split(repeat(400, true));
  EXPECT_EQ(t.Count(), 400);
  t.Split(repeat(399, true));
  EXPECT_EQ(t.Count(), 400);
  EXPECT_EQ(t[399], u"");
  // A quoted rest of the line beyond the last kept token is dropped with it.
  t.Split(repeat(400, false) + u" \"tail");
  EXPECT_EQ(t.Count(), 400);
}

TEST(ReaderTokens, ReusedBufferHoldsNothingOfTheLineBefore) {
  TempLineTokens t;
  t.Split(u"a very long line with many words in it");
  t.Split(u"ab");
  EXPECT_EQ(Tokens(t), (V{u"ab"}));
  t.Split(u"");
  EXPECT_EQ(t.Count(), 0);
}
