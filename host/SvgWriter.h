#pragma once
// Writes a scene as SVG (UTF-8). The view is fitted to what was drawn and the
// indicated points, with a margin, and widened to the sheet's aspect, so the picture
// shows the dimension as large as it goes while keeping the sheet's proportions.
#include <string>

#include "host/Scene.h"

namespace kesmo::host {

inline constexpr int kSvgPixelWidth = 1600;

std::string WriteSvg(const Scene& scene);

}  // namespace kesmo::host
