// The ANSI code page, Windows-31J (CP932), with one rule for bytes and
// characters outside it on every platform: Windows' own table for code page
// 932. Its single bytes 80, A0, FD, FE and FF are characters and survive a read
// and a write; a byte that begins no character becomes U+FFFD and reading goes
// on at the next byte; a character without an exact form becomes one "?",
// never a look-alike. (The Windows suite runs with ANSI code page 932.)
#include <gtest/gtest.h>

#include <string>

#include "util/CodePage.h"

using kesmo::AnsiToUtf16;
using kesmo::Utf16ToAnsi;

namespace {

TEST(AnsiCodePage, BytesOutsideTheCodePageReadAsWindowsReadsThem) {
  const struct {
    std::string bytes;
    std::u16string text;
    std::string written;  // the text written back
  } cases[] = {
      {"\x90\xA1\x96\x40\xB6\x87\x40", u"寸法ｶ①", "\x90\xA1\x96\x40\xB6\x87\x40"},
      // Single bytes that Windows' table holds: written back as they were.
      {"\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", "\x80\xA0\xFD\xFE\xFF"},
      // A lead byte before a space, a lead byte before such a single byte, a
      // pair that the table leaves out, a lead byte at the end.
      {"\x81\x20\xFF\xFD\xA0\x80", u"\uFFFD \uF8F3\uF8F1\uF8F0\u0080", "? \xFF\xFD\xA0\x80"},
      {"\x81\xFDx", u"\uFFFD\uF8F1x", "?\xFDx"},
      {"\x85\x40z", u"\uFFFD@z", "?@z"},
      {"a\x90", u"a\uFFFD", "a?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf16(c.bytes), c.text) << c.written;
    EXPECT_EQ(Utf16ToAnsi(c.text), c.written) << c.written;
  }
}

TEST(AnsiCodePage, ACharacterWithoutAnExactFormIsOneQuestionMark) {
  // Look-alikes that a converter might pick (the yen sign for a backslash, the
  // full-width forms for these), a character of no Japanese code page, a
  // character outside the BMP and a lone surrogate.
  const std::u16string texts[] = {u"\u00A2", u"\u00A3", u"\u00A5",     u"\u00AC",
                                  u"\u2014", u"\u2016", u"\u203E",     u"\u2212",
                                  u"\u301C", u"ä",      u"\U0001F600", std::u16string(1, u'\xD800'),
                                  u"\uFFFD"};
  for (const std::u16string& text : texts)
    EXPECT_EQ(Utf16ToAnsi(text + u"x"), "?x") << static_cast<unsigned>(text[0]);
  // Their full-width forms, which the code page holds.
  EXPECT_EQ(Utf16ToAnsi(u"\uFFE0\uFFE1\uFFE5\uFFE2\u2015\u2225\uFFE3\uFF0D\uFF5E"),
            "\x81\x91\x81\x92\x81\x8F\x81\xCA\x81\x5C\x81\x61\x81\x50\x81\x7C\x81\x60");
}

}  // namespace
