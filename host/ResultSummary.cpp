#include "host/ResultSummary.h"

#include <string_view>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include "host/Scene.h"

namespace {

void Count(std::string& out, int32_t n, const char* one, const char* many) {
  if (n <= 0) return;
  if (!out.empty()) out += ", ";
  out += std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string DrawnSummary(const TJGdata& c) {
  std::string out;
  Count(out, c.EntLineN, "line", "lines");
  Count(out, c.EntTextN, "text", "texts");
  Count(out, c.EntMarkN, "point marker", "point markers");
  Count(out, c.EntDimN, "dimension", "dimensions");
  Count(out, c.EntCircN, "circle", "circles");
  Count(out, c.EntArcN, "arc", "arcs");
  Count(out, c.EntPntN, "point", "points");
  Count(out,
        c.EntSld2N + c.EntSld3N + c.EntSld4N + c.EntSldCN + c.EntSldEN + c.EntSldON + c.EntSldGN,
        "solid", "solids");
  Count(out, c.EntBlkN, "block", "blocks");
  return out.empty() ? "nothing" : out;
}

std::u16string MeasuredValue(const TJGdata& c) {
  constexpr int32_t kDimensionText = kesmo::TextKindOf(std::u16string_view(u"cs"));
  if (c.EntDimN > 0) return c.EntDim[0].txt.st;
  for (const TJwwEntText& t : c.Texts())
    if (t.no == kDimensionText) return t.st;
  return {};
}

std::string NotDrawnSummary(const Scene& scene) {
  std::string out;
  const auto entities = [](int32_t n) {
    return std::to_string(n) + (n == 1 ? " entity" : " entities");
  };
  if (scene.undrawable > 0)
    out += "not drawn: " + entities(scene.undrawable) +
           " with a value that cannot be drawn (not finite, out of range or of no size)\n";
  if (scene.overLimit > 0)
    out += "not drawn: " + entities(scene.overLimit) + " after the first " +
           std::to_string(kMaxDrawnEntities) + " (the host draws no more)\n";
  return out;
}
