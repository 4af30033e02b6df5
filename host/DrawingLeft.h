#pragma once
// The drawing as the host leaves it after a command: the host erases the
// entities it handed over and draws what the command returned in their place.
// A handed-over entity counts as sent back when the command returned one of the
// same kind at the same place (the same coordinates, and for a text its text, for
// a block its name), whatever its attributes; the others are lost.
#include <cstddef>
#include <vector>

class TJGdata;

namespace kesmo::host {

struct DrawingLeft {
  std::vector<std::size_t> untouched;  // positions in the drawing's list, left as they were
  std::vector<std::size_t> erased;     // positions in the handed-over list, not sent back
};

// drawing: the drawing as read; erasedPositions: its entities that the host
// erased (empty when it erases none); handed: the exchange file as the host wrote
// it, read; returned: what the command returned. handed lists the erased
// entities as the command read them.
DrawingLeft LeaveDrawing(const TJGdata& drawing, const std::vector<std::size_t>& erasedPositions,
                         const TJGdata& handed, const TJGdata& returned);

}  // namespace kesmo::host
