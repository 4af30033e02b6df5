#pragma once
// Internal to the dimension library: not for use outside dimension/.
// How the two ends of the dimension are finished: the room each end takes, the
// one reversal flag for both, each end's angle, the continuation of the dimension
// line beyond a reversed end, and the arrow's wings or the point marker, as data.
#include <cstdint>
#include <optional>

#include "dimension/DimensionGeometry.h"

namespace kesmo {

// End kind 0 is a line arrow; kinds 1..11 are host point markers with that code.
inline constexpr int32_t kLineArrow = 0;

// The length an end takes along the dimension line, in drawing units.
// arrowLength is in paper millimetres, arrowAngle in degrees.
double MarkExtent(int32_t kind, double arrowLength, double arrowAngle, double markScale, double s);

// Both ends point inwards when they do not fit between A and B together, and
// whenever the value text is drawn out beyond an end.
bool ArrowsReversedFor(double startExtent, double endExtent, double d, TextPlacement placement);

// What both ends share.
struct EndRules {
  bool reversed = false;
  TextPlacement placement = TextPlacement::Centred;
  double RunOut = 0;
  double reverseOvershoot = 0;  // drawing units
  double arrowLength = 0;       // drawing units
  double arrowAngle = 0;        // degrees
  double markScale = 0;
};

// The rules from the dialog's values as entered (paper millimetres), the layer
// group's scale s, the scaled ReverseOvershoot, the measured length d and the
// value text's placement.
EndRules EndRulesFor(const DimOptions& entered, double s, double reverseOvershoot, double d,
                     const TextLayout& layout);

struct DimensionEnd {
  DimPoint Q;
  double EndAngle = 0;  // degrees; points out of the dimension, or inwards when reversed
  std::optional<DimSegment> continuation;  // reversed ends only
  int32_t kind = kLineArrow;
  DimSegment wing1, wing2;  // line arrows: from the tip Q
  double markScale = 0;     // point markers: the magnification as entered
};

// One end at Q, the other end being at `other`. ownPlacement is the placement that
// draws the text out beyond this end (BeyondStart at A, BeyondEnd at B).
DimensionEnd ComputeEnd(const DimPoint& Q, const DimPoint& other, int32_t kind,
                        TextPlacement ownPlacement, const EndRules& rules);

}  // namespace kesmo
