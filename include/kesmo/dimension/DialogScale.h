#pragma once
// The dialog table at another display scale. The table is in pixels at 96 DPI
// (a scale of 100 %); a front end that draws at another DPI maps every edge,
// margin and font height of the table through ScaleEdge.
#include <cstdint>

#include <kesmo/dimension/DialogLayout.h>

namespace kesmo {

namespace dialog {

inline constexpr int32_t kTableDpi = 96;

// A coordinate of the table at dpi: value * dpi / 96 rounded to the nearest
// pixel, halves upwards. The mapping never decreases and keeps 96-DPI values
// as they are, so edges that meet in the table still meet, and edges in order
// stay in order. A dpi below 1 (none reported) counts as 96; results beyond
// the 32-bit range are clamped.
int32_t ScaleEdge(int32_t value, int32_t dpi);

// A rectangle of the table at dpi, through its edges rather than its size:
// right = ScaleEdge(left + width), so that neighbours in the table neither
// overlap nor open a gap when scaled. Give it in the coordinates that the
// neighbours share (the client area), not relative to a parent.
Rect ScaleRect(const Rect& r, int32_t dpi);

}  // namespace dialog

}  // namespace kesmo
