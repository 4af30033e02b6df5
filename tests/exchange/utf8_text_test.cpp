// UTF-8 to and from the library's UTF-16 text: round trips of every plane,
// and malformed input becomes U+FFFD rather than being dropped or passed on.
#include <gtest/gtest.h>

#include <string>

#include <kesmo/exchange/JwwGaibu.h>

namespace {

TEST(Utf8Text, RoundTripsEveryPlane) {
  const std::u16string text = u"A\u00e9\u30b4\u30b7\u30c3\u30af \U0001F600\uFF21";
  const std::string utf8 = kesmo::ToUtf8(text);
  EXPECT_EQ(utf8,
            "A\xC3\xA9\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF \xF0\x9F\x98\x80"
            "\xEF\xBC\xA1");
  EXPECT_EQ(kesmo::FromUtf8(utf8), text);
  EXPECT_EQ(kesmo::ToUtf8(u""), "");
}

TEST(Utf8Text, MalformedInputBecomesTheReplacementCharacter) {
  EXPECT_EQ(kesmo::ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(kesmo::FromUtf8("a\xFF"
                            "b"),
            u"a\uFFFDb");
  EXPECT_EQ(kesmo::FromUtf8("\xC0\x80"), u"\uFFFD\uFFFD") << "an overlong NUL";
  EXPECT_EQ(kesmo::FromUtf8("\xE3\x82"), u"\uFFFD\uFFFD") << "cut short";
}

}  // namespace
