#pragma once
// Where a radio group's buttons sit inside the group, for every front end: the
// items fill the columns top to bottom, then left to right, below the caption.
#include <cstdint>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogScale.h>

namespace kesmo {

namespace dialog {

// Places of count buttons in a group of the given size, in the group's own
// coordinates; lineHeight is the height of a line of the group's font. Columns
// below 1 count as 1. A group too low for its buttons gives each the height 1.
// The group's margins are those of the table scaled to dpi; the group's size
// and the line height are given at that dpi.
std::vector<Rect> RadioButtonPlaces(int32_t groupWidth, int32_t groupHeight, int32_t count,
                                    int32_t columns, int32_t lineHeight, int32_t dpi = kTableDpi);

}  // namespace dialog

}  // namespace kesmo
