#pragma once
// The host's point-marker shapes 1 to 11, as the dialog's end-marker list shows them:
// △ □ Ｏ ○ ■ ▲ ● ～ ＞ ／ △. Each is given in its own frame, in paper millimetres
// at magnification 1: the marker's point at the origin and its angle along +x.
// The pointed shapes (△ ▲ ＞) have their tip at the point and reach 7.5 back;
// the centred ones reach 1.25 along the line, the diagonal ones (～ ／) 1.25·√2
// along their own length, the lengths the command allows for each end.
#include <cstdint>
#include <vector>

#include "host/Scene.h"

namespace kesmo::host {

struct MarkerPart {
  std::vector<ScenePoint> points;
  bool closed = false;
  bool filled = false;
};

// The parts of marker code; a code outside 1..11 gives a small cross.
std::vector<MarkerPart> MarkerShape(int32_t code);

}  // namespace kesmo::host
