#pragma once
// What a batch file's "#h" directive hands over: the entities of the drawing that
// the host selects, by a range the user drags or, without one, the whole drawing.
//
// A range is compared on the sheet, where the user drags it: its corners are in
// the drawing units of the current layer group, each entity's coordinates in
// those of its own layer group, and both are divided by their group's scale.
// The range is closed: what lies on its edge is inside. An entity is inside when
// everything below is:
//   line: both ends;                   circle: its whole circle (centre ± radius);
//   arc: its own extent (its ends and the points of the curve farthest out
//        within its sweep);            text: its box (start point, direction,
//        length and height, the sizes in paper millimetres);
//   point, point marker: the point;    block: its reference point;
//   dimension: its line's ends and its text's box;
//   solids of 2 to 4 points: every point;
//   arc solids: the arc's extent and, for a sector, its centre;
//   ring solids: the extents of both arcs.
// "#h2" also takes the lines (not the other kinds) that meet the range while
// their ends are not both inside. A value that is no finite number is never
// inside.
#include <cstddef>
#include <optional>
#include <vector>

#include "host/BatchDirectives.h"

class TJGdata;

namespace kesmo::host {

// A rectangle with x1 <= x2 and y1 <= y2.
struct SelectionRange {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The rectangle with corners (ax, ay) and (bx, by), whichever way they were given.
SelectionRange RangeOf(double ax, double ay, double bx, double by);

// Whether the #h directive hands over a range (#h1, #h2, #h3).
bool SelectsByRange(BatchSelection selection);

// The positions in drawing.EntNo of the entities that batch's #h directive hands
// over, in list order. #h1, #h2: inside the range (#h2 with the lines crossing
// it); #h3: the texts inside; #h4: every entity; without a range every entity
// stands in for what the user would drag. #g0 limits them to the current layer
// group (#g1, and no #g, to none); the kinds that #ht keeps are left out.
std::vector<std::size_t> SelectEntities(const TJGdata& drawing, const BatchFile& batch,
                                        const std::optional<SelectionRange>& range);

// What the host hands over: the range written as "hn" (none: the drawing's own
// stands in) and the entities selected.
struct HostSelection {
  std::optional<SelectionRange> range;
  std::vector<std::size_t> entities;  // positions in the drawing's entity list
};

// Whether the host erases the entities it handed over and draws what the command
// returns instead: for every #h directive that hands over entities but #h4, which
// hands over the whole drawing for reading.
bool ErasesSelection(BatchSelection selection);

}  // namespace kesmo::host
