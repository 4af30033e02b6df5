#pragma once
// Internal to the dimension library: not for use outside dimension/.
// Geometry of the dimension: the dimension line through P3 along the host's axis
// direction, the measured length, the two extension lines, the text angle and the
// place of the value text. Coordinates and lengths are drawing units, angles degrees.
// Intermediate sums are taken in extended precision and rounded where a value is kept.
#include <cstdint>

#include <kesmo/dimension/DimOptions.h>

namespace kesmo {

struct DimPoint {
  double x = 0, y = 0;
  friend bool operator==(const DimPoint&, const DimPoint&) = default;
};

struct DimSegment {
  DimPoint start, end;
  friend bool operator==(const DimSegment&, const DimSegment&) = default;
};

// The four indicated points: measured start and end, a point on the dimension
// line, and the position of the value text along it.
struct MeasuredPoints {
  DimPoint P1, P2, P3, P4;
};

enum class TextPlacement : int32_t { Centred = 0, BeyondStart = 1, BeyondEnd = 2 };

// The dialog's paper lengths that the geometry uses, in drawing units:
// TextGap, ExtOffset, ExtOvershoot and ReverseOvershoot multiplied by the scale s.
DimOptions ScaleToDrawing(const DimOptions& options, double s);

struct DimensionLine {
  DimPoint A, B;  // feet of P1 and P2 on the line through P3 in direction J
  double d = 0;   // Distance2D(A, B)
  DimSegment extensionAtP1, extensionAtP2;
};

// A, B, d and the extension lines. Each extension line starts extOffset from its
// measured point, towards the dimension line, and ends extOvershoot beyond it.
DimensionLine ComputeDimensionLine(const MeasuredPoints& p, double J, double extOffset,
                                   double extOvershoot);

// A measured length this small draws nothing.
bool IsZeroLength(double d);

// Direction of the value text: the axis angle turned so that the text never
// reads upside down.
double TextAngleFor(double J);

struct TextLayout {
  TextPlacement placement = TextPlacement::Centred;
  double RunOut = 0;  // from the nearer end of the dimension line to the text's outer end
  DimPoint TextOrigin;
  DimPoint TextDir;  // length 10
};

// Where the value text goes. textLength is the text's length in drawing units
// (its estimate in paper millimetres times s); textGap is already scaled.
TextLayout PlaceValueText(const MeasuredPoints& p, double J, double textAngle, double textLength,
                          double textGap);

}  // namespace kesmo
