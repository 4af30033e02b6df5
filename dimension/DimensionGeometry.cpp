#include "dimension/DimensionGeometry.h"

#include <cmath>

#include <kesmo/util/Extended.h>
#include <kesmo/util/MyFunc.h>
#include "util/ExtendedMath.h"

namespace kesmo {

namespace {

// Tolerances compared in extended precision.
constexpr Extended kZeroLength = 1e-10L;
constexpr Extended kLevelTolerance = 1e-10L;
constexpr Extended kUprightLimit = 90.0000000001L;

// Rotations about a centre: into the axis frame (by -J) and back (by +J).
DimPoint Rotated(double x, double y, const DimPoint& centre, double angle) {
  DimPoint r;
  RotatePoint(x, y, centre.x, centre.y, angle, r.x, r.y);
  return r;
}

DimPoint IntoAxisFrame(const DimPoint& p, const DimPoint& centre, double J) {
  return Rotated(p.x, p.y, centre, -J);
}

// The extension line at the measured point P, whose dimension line lies at the
// level r.y in the axis frame about P. It runs towards the dimension line.
DimSegment ExtensionLine(const DimPoint& P, const DimPoint& r, double J, double extOffset,
                         double extOvershoot) {
  const Extended side = r.y >= P.y ? 1 : -1;
  const double startY = static_cast<double>(P.y + side * extOffset);
  const double endY = static_cast<double>(r.y + side * extOvershoot);
  return {Rotated(P.x, startY, P, J), Rotated(P.x, endY, P, J)};
}

}  // namespace

DimOptions ScaleToDrawing(const DimOptions& options, double s) {
  DimOptions scaled = options;
  scaled.TextGap = options.TextGap * s;
  scaled.ExtOffset = options.ExtOffset * s;
  scaled.ExtOvershoot = options.ExtOvershoot * s;
  scaled.ReverseOvershoot = options.ReverseOvershoot * s;
  return scaled;
}

DimensionLine ComputeDimensionLine(const MeasuredPoints& p, double J, double extOffset,
                                   double extOvershoot) {
  DimensionLine line;
  const DimPoint r1 = IntoAxisFrame(p.P3, p.P1, J);
  line.A = Rotated(p.P1.x, r1.y, p.P1, J);
  const DimPoint r2 = IntoAxisFrame(p.P3, p.P2, J);
  line.B = Rotated(p.P2.x, r2.y, p.P2, J);
  line.d = Distance2D(line.A.x, line.A.y, line.B.x, line.B.y);
  line.extensionAtP1 = ExtensionLine(p.P1, r1, J, extOffset, extOvershoot);
  line.extensionAtP2 = ExtensionLine(p.P2, r2, J, extOffset, extOvershoot);
  return line;
}

bool IsZeroLength(double d) { return std::fabs(Extended{d}) < kZeroLength; }

double TextAngleFor(double J) {
  double angle = NormalizeDeg(J);
  if (angle >= 180) angle = angle - 180;
  if (angle > kUprightLimit) angle = angle + 180;
  return angle;
}

TextLayout PlaceValueText(const MeasuredPoints& p, double J, double textAngle, double textLength,
                          double textGap) {
  const DimPoint p2 = IntoAxisFrame(p.P2, p.P1, J);
  const DimPoint p3 = IntoAxisFrame(p.P3, p.P1, J);
  const DimPoint p4 = IntoAxisFrame(p.P4, p.P1, J);
  const Extended x1 = p.P1.x;
  const Extended ls = textLength;

  TextLayout layout;
  double shift = 0;
  // The start point is the left end in the axis frame, or the right end.
  if (x1 < p2.x) {
    if (p4.x <= x1 + kLevelTolerance) {
      layout.placement = TextPlacement::BeyondStart;
      layout.RunOut = static_cast<double>((x1 - p4.x) + ls);
      shift = static_cast<double>(-ls / 2);
    }
    if (p4.x >= p2.x - kLevelTolerance) {
      layout.placement = TextPlacement::BeyondEnd;
      layout.RunOut = static_cast<double>((Extended{p4.x} - p2.x) + ls);
      shift = static_cast<double>(ls / 2);
    }
  } else {
    if (p4.x >= x1 - kLevelTolerance) {
      layout.placement = TextPlacement::BeyondStart;
      layout.RunOut = static_cast<double>((p4.x - x1) + ls);
      shift = static_cast<double>(ls / 2);
    }
    if (p4.x <= p2.x + kLevelTolerance) {
      layout.placement = TextPlacement::BeyondEnd;
      layout.RunOut = static_cast<double>((Extended{p2.x} - p4.x) + ls);
      shift = static_cast<double>(-ls / 2);
    }
  }

  // The foot of P4 on the dimension line, moved by the shift; the text is centred
  // on it and lifted by the gap.
  const DimPoint R = Rotated(static_cast<double>(Extended{p4.x} + shift), p3.y, p.P1, J);
  const DimPoint T = Rotated(static_cast<double>(-ls / 2), textGap, DimPoint{}, textAngle);
  layout.TextOrigin = {static_cast<double>(Extended{R.x} + T.x),
                       static_cast<double>(Extended{R.y} + T.y)};
  const Extended radians = Extended{textAngle} / 180 * kExtendedPi;
  Extended s = 0;
  Extended c = 0;
  SinCosExtended(radians, s, c);
  layout.TextDir = {static_cast<double>(10 * c), static_cast<double>(10 * s)};
  return layout;
}

}  // namespace kesmo
