#pragma once
// The program's icon: a dimension drawn in a few strokes, painted in code so
// that starting the program reads no image file.
#include <QIcon>

namespace kesmo::qt {

QIcon AppIcon();

}  // namespace kesmo::qt
