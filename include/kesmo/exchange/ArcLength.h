#pragma once
// The length of an arc record (kind 3), for commands that measure what was
// handed over.
#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// The arc's length in drawing units, as the record is drawn: counter-clockwise
// from sa to ea (an ea at or below sa runs on through 360; ea equal to sa, or
// 360 apart, is the whole turn), on the ellipse of half-axes |cr| and |cr × he|
// with sa and ea parametric angles; ka does not change it. NaN when a field is
// not finite.
double ArcLength(const TJwwEntArc& arc);

}  // namespace kesmo
