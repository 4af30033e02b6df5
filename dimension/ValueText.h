#pragma once
// Internal to the dimension library: not for use outside dimension/.
// The dimension's value text: the host text type it is drawn in, the measured
// length as text under the dialog's settings, and the text's estimated length.
#include <cstdint>
#include <string>

#include <kesmo/dimension/DimOptions.h>
#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// A host text type: number 0..10 (0 is the free size given by W, H, D and colour).
struct ValueTextType {
  int32_t mjs = 0;
  double W = 0, H = 0, D = 0;  // paper millimetres
  int32_t colour = 0;
};

// TextStyle 1..10 picks that host text type; 0 the host's current one, where a
// current type outside 0..10 counts as type 1.
ValueTextType ChooseValueTextType(int32_t textStyle, const TJGdata& jg);

// The length d (drawing units) as the complete value text: unit, rounding,
// grouping, trailing zeros, full width (the number only), prefix, unit text, suffix.
std::u16string FormatDimensionValue(const DimOptions& options, double d);

struct DimensionValueText {
  std::u16string text;
  ValueTextType type;
  double L = 0;  // estimated drawn length, paper millimetres
};

DimensionValueText MakeDimensionValueText(const DimOptions& options, const TJGdata& jg, double d);

}  // namespace kesmo
