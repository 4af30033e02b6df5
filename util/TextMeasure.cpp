// Text length when drawn, and the conversion of half-width characters to full width.
#include <cstddef>
#include <string>
#include <string_view>

#include <kesmo/util/MyFunc.h>

using kesmo::Extended;

namespace {

// Half-width katakana followed by the voiced or semi-voiced mark, two code
// units per entry, and the full-width character of each entry.
constexpr std::u16string_view kVoicedPairs =
    u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr std::u16string_view kVoicedFullWidth =
    u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
// U+0021 to U+007E in code order, then the space.
constexpr std::u16string_view kAsciiFullWidth =
    u"！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"
    u"ＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝"
    u"～　";
// U+FF61 to U+FF9F in code order.
constexpr std::u16string_view kKatakanaFullWidth =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛°";

static_assert(kVoicedPairs.size() == 2 * kVoicedFullWidth.size());
static_assert(kAsciiFullWidth.size() == 95);
static_assert(kKatakanaFullWidth.size() == 0xFF9F - 0xFF61 + 1);

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The full-width character of the voiced pair (a, b), or 0 when it is none.
char16_t VoicedFullWidth(char16_t a, char16_t b) {
  for (std::size_t k = 0; k < kVoicedFullWidth.size(); ++k) {
    if (kVoicedPairs[2 * k] == a && kVoicedPairs[2 * k + 1] == b) return kVoicedFullWidth[k];
  }
  return 0;
}

char16_t SingleFullWidth(char16_t c) {
  if (c >= 0x0021 && c <= 0x007E) return kAsciiFullWidth[c - 0x0021];
  if (c == u' ') return kAsciiFullWidth[94];
  if (c >= 0xFF61 && c <= 0xFF9F) return kKatakanaFullWidth[c - 0xFF61];
  return c;
}

}  // namespace

double TextLengthEstimate(std::u16string_view s, double w, double d) {
  const Extended halfW = static_cast<Extended>(w) / 2;
  const Extended halfD = static_cast<Extended>(d) / 2;
  double sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsHankaku(s.substr(i, 1))) {
      sum = static_cast<double>(sum + halfW);
      sum = static_cast<double>(sum + halfD);
      continue;
    }
    // A surrogate pair is one character; a lone surrogate counts as one too.
    if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) ++i;
    sum = static_cast<double>(sum + static_cast<Extended>(w));
    sum = static_cast<double>(sum + static_cast<Extended>(d));
  }
  return sum;
}

std::u16string ToZenkaku(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i + 1 < s.size()) {
      const char16_t voiced = VoicedFullWidth(s[i], s[i + 1]);
      if (voiced != 0) {
        out += voiced;
        ++i;
        continue;
      }
    }
    out += SingleFullWidth(s[i]);
  }
  return out;
}
