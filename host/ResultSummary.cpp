/*
 * Puts the outcome of a command into short texts, reading the models and the scene without
 * changing them. DrawnSummary lists every position and leaves the counting to KindsSummary, which
 * matches kind codes against a table. MeasuredValue searches dimensions before plain texts.
 * NotDrawnSummary reads two counters that building the scene has filled, so the scene must be
 * built first.
 */
#include "host/ResultSummary.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include "host/Scene.h"

namespace kesmo::host {

using kesmo::EntityKind;
using kesmo::KindCode;

std::string KindsSummary(const TJGdata& model, const std::vector<std::size_t>& positions) {
  // In the order and the words of the host's summary of what was drawn.
  static constexpr struct {
    // Both ends are inclusive and compared as numeric codes, so a kind whose code lies between
    // Solid2 and SolidG is counted as a solid.
    EntityKind first, last;
    const char *one, *many;
  } kNames[] = {
      {EntityKind::Line, EntityKind::Line, "line", "lines"},
      {EntityKind::Text, EntityKind::Text, "text", "texts"},
      {EntityKind::Marker, EntityKind::Marker, "point marker", "point markers"},
      {EntityKind::Dimension, EntityKind::Dimension, "dimension", "dimensions"},
      {EntityKind::Circle, EntityKind::Circle, "circle", "circles"},
      {EntityKind::Arc, EntityKind::Arc, "arc", "arcs"},
      {EntityKind::Point, EntityKind::Point, "point", "points"},
      {EntityKind::Solid2, EntityKind::SolidG, "solid", "solids"},
      {EntityKind::Block, EntityKind::Block, "block", "blocks"},
  };
  std::string out;
  for (const auto& name : kNames) {
    // Positions past the end of the list are ignored; one given twice counts twice.
    const auto n = std::count_if(positions.begin(), positions.end(), [&](std::size_t p) {
      return p < model.EntNo.size() && model.EntNo[p].yn >= KindCode(name.first) &&
             model.EntNo[p].yn <= KindCode(name.last);
    });
    if (n == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(n) + " " + (n == 1 ? name.one : name.many);
  }
  return out.empty() ? "nothing" : out;
}

std::string DrawnSummary(const TJGdata& c) {
  std::vector<std::size_t> all(static_cast<std::size_t>(std::max(c.EntN, 0)));
  std::iota(all.begin(), all.end(), std::size_t{0});
  return KindsSummary(c, all);
}

std::u16string MeasuredValue(const TJGdata& c) {
  constexpr int32_t kDimensionText = kesmo::TextKindOf(std::u16string_view(u"cs"));
  // A dimension wins even when its text is empty; the plain texts are then not searched.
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
  // No entity is in both counts, since the scene builder returns at the limit before it looks at
  // the kind. Three entities past the limit give "3 entities" here, whatever their values.
  if (scene.overLimit > 0)
    out += "not drawn: " + entities(scene.overLimit) + " after the first " +
           std::to_string(kMaxDrawnEntities) + " (the host draws no more)\n";
  return out;
}

}  // namespace kesmo::host
