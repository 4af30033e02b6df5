#pragma once
// The drawing that kesmo-host hands over when none is named: samples/default.txt,
// built into the program.
#include <string_view>

namespace kesmo::host {

std::string_view DefaultDrawing();

}  // namespace kesmo::host
