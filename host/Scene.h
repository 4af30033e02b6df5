#pragma once
// What the stand-in host draws, in paper millimetres with y pointing up:
// strokes and filled shapes, texts and the faint indicated points. Built from the
// command list that the command returned, with the host's own drawing for the
// environment (layer-group scales, text types, indicated points).
#include <cstdint>
#include <string>
#include <vector>

class TJGdata;

namespace kesmo::host {

struct ScenePoint {
  double x = 0, y = 0;
};

// Which entity a shape stands for; the SVG writer uses it as the element's class.
enum class ShapeRole { Line, Circle, Arc, Point, Marker, Solid, Block };

// Where a shape or text comes from: what the command returned (in its colours), an
// entity of the drawing that the host left as it was (grey), or one that the host
// erased and the command did not send back (dashed red).
enum class SceneState { Returned, Untouched, Erased };

struct SceneShape {
  ShapeRole role = ShapeRole::Line;
  int32_t markerCode = 0;  // markers only: host marker code 1..11
  std::vector<ScenePoint> points;
  bool closed = false;
  bool filled = false;
  int32_t rgb = 0;  // packed red + green * 256 + blue * 65536
  int32_t lineType = 1;
  int32_t lineWidth = 0;
  SceneState state = SceneState::Returned;
};

struct SceneText {
  ScenePoint origin;   // lower-left corner as read
  double angle = 0;    // degrees, counter-clockwise
  double width = 0;    // character width (full-width characters; half-width take half)
  double height = 0;   // character height
  double spacing = 0;  // gap after each full-width character; half-width take half
  double length = 0;   // drawn length, by the library's TextLengthEstimate
  int32_t rgb = 0;
  std::u16string font;
  std::u16string text;
  bool dimension = false;  // the text of a dimension entity
  bool blockName = false;  // the name written beside a block's mark
  SceneState state = SceneState::Returned;
};

struct SceneIndicatedPoint {
  int32_t number = 0;
  ScenePoint at;
};

struct Scene {
  double sheetWidth = 0, sheetHeight = 0;  // paper size, millimetres
  std::vector<SceneShape> shapes;
  std::vector<SceneText> texts;
  std::vector<SceneIndicatedPoint> indicated;
  int32_t undrawable = 0;  // entities left out: a value not finite, out of range or no size
  int32_t overLimit = 0;   // entities left out after the first kMaxDrawnEntities
};

// The most entities drawn: a picture of more would take the converter minutes.
inline constexpr int32_t kMaxDrawnEntities = 100000;
// The largest paper coordinate or size drawn, in millimetres (a thousand
// kilometres): a value beyond it is an error, and would leave the rest of the
// picture a speck or its numbers without precision.
inline constexpr double kMaxPaperExtent = 1e9;

// Builds the scene. drawing: the exchange file as the host wrote it; commands: the
// command list the command returned. Every kind is drawn, a block as a mark at its
// point with its name; an entity that cannot be drawn is left out and counted, and
// so is every entity after the first kMaxDrawnEntities.
Scene BuildScene(TJGdata& drawing, TJGdata& commands);

// Entities drawn under what the command returned, each a position in its model's
// entity list.
struct SceneLeftOver {
  const TJGdata* drawing = nullptr;    // the drawing as read
  std::vector<std::size_t> untouched;  // its entities that the host left
  const TJGdata* handed = nullptr;     // the exchange file as the host wrote it, read
  std::vector<std::size_t> erased;     // its entities erased and not sent back
};

// The scene with the drawing as the host leaves it: the untouched entities, then
// the erased ones, then what the command returned. The limit counts them all.
Scene BuildScene(TJGdata& drawing, TJGdata& commands, const SceneLeftOver& leftOver);

}  // namespace kesmo::host
