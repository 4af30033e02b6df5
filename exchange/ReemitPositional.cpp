// The positional overrides a1..a8 of the re-emission methods, as the named
// overrides they stand for: layer group and layer are set when 0..15, the
// others unless -1, the solid RGB value always. Each positional method sends
// through its named form, so the two cannot differ.
#include <cstdint>
#include <optional>

#include <kesmo/exchange/JwwGaibu.h>

using kesmo::Overrides;

namespace {

// Out-of-range values are dropped, not clamped: 0 and 15 are set, while 16 and -1 both give
// nullopt and the entity keeps its own layer group or layer.
std::optional<int32_t> Layer(int32_t a) {
  if (a >= 0 && a <= 15) return a;
  return std::nullopt;
}

// Only -1 means no override: 0 and -2 are set and sent as they stand, so a caller who needs -1
// itself as a value must use the named form.
std::optional<int32_t> Given(int32_t a) {
  if (a == -1) return std::nullopt;
  return a;
}

// Lines, circles, arcs: a1 layer group, a2 layer, a3 colour, a4 line type, a5 width.
Overrides LineStyle(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  // Designated initialisers must follow the order in which Overrides declares its members. The
  // text and solid members are left out here, so they stay at their defaults.
  return {.layerGroup = Layer(a1),
          .layer = Layer(a2),
          .colour = Given(a3),
          .lineType = Given(a4),
          .width = Given(a5)};
}

// Points and markers: a3 point colour, a5 width.
Overrides PointStyle(int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  return {.layerGroup = Layer(a1), .layer = Layer(a2), .colour = Given(a3), .width = Given(a5)};
}

// Solids: a3 colour, a4 solid RGB value, a5 width (kWidthKept where the kind has none).
constexpr int32_t kWidthKept = -1;
Overrides SolidStyle(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5 = kWidthKept) {
  // a4 is set even when it is -1, but SendSolidColour reads it only when a3 is given and equals
  // kSolidLineColour (10). With a4 = 255, a3 = 10 sends S_SCol(255), a3 = 3 sends S_Col(3, 0), and
  // a3 = -1 leaves the solid its own colour.
  return {.layerGroup = Layer(a1),
          .layer = Layer(a2),
          .colour = Given(a3),
          .width = Given(a5),
          .solidRgb = a4};
}

// One set of overrides serves mixed entities because each named method reads just the members it
// needs: a dimension takes a3 to a5 for its line and a6 and a7 for its text, while a text ignores
// a3 to a5.
Overrides AllKinds(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                   int32_t a7, int32_t a8) {
  return {.layerGroup = Layer(a1),
          .layer = Layer(a2),
          .colour = Given(a3),
          .lineType = Given(a4),
          .width = Given(a5),
          .textColour = Given(a6),
          .textCode = Given(a7),
          .solidRgb = a8};
}

}  // namespace

void TJGdata::S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  S_EntLine(i, LineStyle(a1, a2, a3, a4, a5));
}

// cn goes through by reference: the named form stores the open group in it, so a caller sending a
// group line by line must pass the same variable to each call.
void TJGdata::S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3,
                        int32_t a4, int32_t a5) {
  S_EntLine(i, j, cn, LineStyle(a1, a2, a3, a4, a5));
}

void TJGdata::S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  S_EntCircle(i, LineStyle(a1, a2, a3, a4, a5));
}

void TJGdata::S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  S_EntArc(i, LineStyle(a1, a2, a3, a4, a5));
}

void TJGdata::S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  S_EntTen(i, PointStyle(a1, a2, a3, a5));
}

void TJGdata::S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  S_EntMark(i, PointStyle(a1, a2, a3, a5));
}

// a3 and a4 are the text colour and code here, which AllKinds takes as a6 and a7.
void TJGdata::S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  S_EntText(i, {.layerGroup = Layer(a1),
                .layer = Layer(a2),
                .textColour = Given(a3),
                .textCode = Given(a4)});
}

void TJGdata::S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                       int32_t a6, int32_t a7) {
  Overrides o = LineStyle(a1, a2, a3, a4, a5);
  o.textColour = Given(a6);
  o.textCode = Given(a7);
  S_EntDim(i, o);
}

void TJGdata::S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  S_EntSolid2(i, SolidStyle(a1, a2, a3, a4, a5));
}

// There is no width parameter because S_EntSolid3 sends no S_Wid; the kWidthKept default therefore
// has no effect on the output.
void TJGdata::S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  S_EntSolid3(i, SolidStyle(a1, a2, a3, a4));
}

void TJGdata::S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  S_EntSolid4(i, SolidStyle(a1, a2, a3, a4));
}

void TJGdata::S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  S_EntSolidC(i, SolidStyle(a1, a2, a3, a4));
}

void TJGdata::S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  S_EntSolidD(i, SolidStyle(a1, a2, a3, a4, a5));
}

void TJGdata::S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  S_EntSolidO(i, SolidStyle(a1, a2, a3, a4));
}

void TJGdata::S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  S_EntSolidG(i, SolidStyle(a1, a2, a3, a4));
}

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  S_EntAll(AllKinds(a1, a2, a3, a4, a5, a6, a7, a8));
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  S_EntAllp(AllKinds(a1, a2, a3, a4, a5, a6, a7, a8));
}
