// The placement of radio buttons in their group, as the original toolkit does
// it: 8 pixels in from the left, the columns sharing the width less 10, the
// rows sharing what the caption line and 5 pixels leave, and the spare pixels
// of that share split above and below (pixels at 96 DPI, scaled to the group's).
#include <algorithm>

#include <kesmo/dimension/RadioLayout.h>

namespace kesmo {

namespace dialog {

std::vector<Rect> RadioButtonPlaces(int32_t groupWidth, int32_t groupHeight, int32_t count,
                                    int32_t columns, int32_t lineHeight, int32_t dpi) {
  if (count <= 0) return {};
  columns = std::max(columns, 1);
  const int32_t perColumn = (count + columns - 1) / columns;
  const int32_t left = ScaleEdge(8, dpi);
  const int32_t width = (groupWidth - ScaleEdge(10, dpi)) / columns;
  const int32_t spare = std::max(groupHeight - lineHeight - ScaleEdge(5, dpi), perColumn);
  const int32_t height = spare / perColumn;
  const int32_t topMargin = lineHeight + ScaleEdge(1, dpi) + (spare % perColumn) / 2;
  std::vector<Rect> places;
  places.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    places.push_back(
        {(i / perColumn) * width + left, (i % perColumn) * height + topMargin, width, height});
  }
  return places;
}

}  // namespace dialog

}  // namespace kesmo
