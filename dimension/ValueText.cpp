/*
 * Turns the measured length into the finished value text and picks the host text type to draw it
 * in. The drawn length is estimated last, because it depends on both the final characters and the
 * type's width and spacing.
 */
#include "dimension/ValueText.h"

#include <kesmo/util/MyFunc.h>

namespace kesmo {

namespace {

constexpr int32_t kFirstTextType = 1;
constexpr int32_t kLastTextType = 10;

bool IsHostTextType(int32_t mjs) { return mjs >= kFirstTextType && mjs <= kLastTextType; }

ValueTextType HostTextType(int32_t mjs, const TJGdata& jg) {
  const TJwwMojisyu& m = jg.Mojisyu[static_cast<std::size_t>(mjs)];
  return {mjs, m.W, m.H, m.D, m.C};
}

// A prefix or suffix of blanks and control characters only adds nothing.
std::u16string Decoration(const std::u16string& s) {
  return StripSpaces(s).empty() ? std::u16string() : s;
}

}  // namespace

// A style outside 1 to 10 falls back to the current type, whose free size is copied from the
// model's current values. Style 0 with a current type of 14 gives type 1.
ValueTextType ChooseValueTextType(int32_t textStyle, const TJGdata& jg) {
  if (IsHostTextType(textStyle)) return HostTextType(textStyle, jg);
  if (jg.CurMjs == 0) return {0, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC};
  return HostTextType(IsHostTextType(jg.CurMjs) ? jg.CurMjs : kFirstTextType, jg);
}

std::u16string FormatDimensionValue(const DimOptions& options, double d) {
  const bool metres = options.ValueUnit == 1;
  double value = metres ? static_cast<double>(Extended{d} / 1000) : d;
  // Rounding follows the unit change, so Precision counts decimals of the unit shown: 1234.5 in
  // metres is rounded as 1.2345.
  value = RoundDigits(options.Precision, options.Rounding, value);

  std::u16string number = options.Commas ? FormatThousands(options.Precision, value)
                                         : FormatFixed(options.Precision, value);
  // Zeros are trimmed while the digits are still half width.
  if (options.ShowZeros == 0) number = TrimTrailingZeros(number);
  if (options.FullWidth) number = ToZenkaku(number);

  std::u16string text = Decoration(options.Prefix) + number;
  if (options.AppendUnit) text += metres ? u"ｍ" : u"mm";
  text += Decoration(options.Suffix);
  return text;
}

DimensionValueText MakeDimensionValueText(const DimOptions& options, const TJGdata& jg, double d) {
  DimensionValueText value;
  value.text = FormatDimensionValue(options, d);
  value.type = ChooseValueTextType(options.TextStyle, jg);
  value.L = TextLengthEstimate(value.text, value.type.W, value.type.D);
  return value;
}

}  // namespace kesmo
