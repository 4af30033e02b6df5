/*
 * Works out the two ends of a dimension as plain data and draws nothing. EndRulesFor comes first:
 * it brings the entered paper sizes to drawing units and decides once, from the room both ends
 * need and the text placement, whether they are reversed. ComputeEnd then applies these shared
 * rules to one end at a time. Angles are in degrees, and the trigonometry runs in extended
 * precision before results are stored as double.
 */
#include "dimension/DimensionEnds.h"

#include <cmath>

#include <kesmo/util/Extended.h>
#include <kesmo/util/MyFunc.h>
#include "util/ExtendedMath.h"

namespace kesmo {

namespace {

constexpr Extended kContinuationMinimum = 1e-10L;

Extended Radians(Extended degrees) { return degrees / 180 * kExtendedPi; }

// The point `length` away from Q in the direction `degrees`.
DimPoint Along(const DimPoint& Q, double length, Extended degrees) {
  Extended s = 0;
  Extended c = 0;
  SinCosExtended(Radians(degrees), s, c);
  return {static_cast<double>(Q.x + length * c), static_cast<double>(Q.y + length * s)};
}

// Paper-millimetre room of a point marker at magnification 1, by kind 1..11.
Extended MarkerExtent(int32_t kind) {
  switch (kind) {
    case 1:
    case 6:
    case 9:
    case 11:
      return 7.5L;
    case 8:
    case 10:
      return 1.25L * std::sqrt(2.0L);
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
      return 1.25L;
    default:
      return 0;
  }
}

}  // namespace

double MarkExtent(int32_t kind, double arrowLength, double arrowAngle, double markScale, double s) {
  double extent = 0;
  if (kind == kLineArrow) {
    // The wings' projection on the dimension line: length 3 at 15 degrees takes about 2.9 mm.
    extent = static_cast<double>(arrowLength * CosExtended(Radians(arrowAngle)));
  } else {
    extent = static_cast<double>(MarkerExtent(kind) * markScale);
  }
  return extent * s;
}

bool ArrowsReversedFor(double startExtent, double endExtent, double d, TextPlacement placement) {
  // Ends that fill d exactly still fit: extents of 290 each reverse at d = 500 but not at 580.
  return Extended{startExtent} + endExtent > d || placement != TextPlacement::Centred;
}

EndRules EndRulesFor(const DimOptions& entered, double s, double reverseOvershoot, double d,
                     const TextLayout& layout) {
  // MarkExtent applies s itself, so it gets the values as entered; reverseOvershoot arrives
  // already scaled.
  const auto extent = [&](int32_t kind) {
    return MarkExtent(kind, entered.ArrowLength, entered.ArrowAngle, entered.MarkScale, s);
  };
  EndRules rules;
  rules.reversed =
      ArrowsReversedFor(extent(entered.StartMark), extent(entered.EndMark), d, layout.placement);
  rules.placement = layout.placement;
  rules.RunOut = layout.RunOut;
  rules.reverseOvershoot = reverseOvershoot;
  rules.arrowLength = entered.ArrowLength * s;
  rules.arrowAngle = entered.ArrowAngle;
  rules.markScale = entered.MarkScale;
  return rules;
}

DimensionEnd ComputeEnd(const DimPoint& Q, const DimPoint& other, int32_t kind,
                        TextPlacement ownPlacement, const EndRules& rules) {
  DimensionEnd end;
  end.Q = Q;
  end.kind = kind;
  end.EndAngle = VectorAngleDeg(Q.x - other.x, Q.y - other.y);
  if (rules.reversed) end.EndAngle = end.EndAngle + 180;
  // Brings a reversed angle back into range: 270 becomes 450, then 90.
  if (end.EndAngle >= 360) end.EndAngle = end.EndAngle - 360;

  if (rules.reversed) {
    // Under a text drawn out beyond this end, else by the overshoot when there is one.
    std::optional<double> length;
    // Centred text matches neither end, so both then use the overshoot.
    if (rules.placement == ownPlacement) {
      length = rules.RunOut;
    } else if (rules.reverseOvershoot > kContinuationMinimum) {
      length = rules.reverseOvershoot;
    }
    if (length) {
      // EndAngle points inwards here, so another half turn leads out of the dimension.
      const Extended outward = Radians(Extended{end.EndAngle} + 180);
      Extended s = 0;
      Extended c = 0;
      SinCosExtended(outward, s, c);
      // The direction is rounded to double before it is multiplied, unlike in Along, which could
      // differ in the last digits.
      const DimPoint u{static_cast<double>(c), static_cast<double>(s)};
      end.continuation = DimSegment{Q,
                                    {static_cast<double>(Q.x + Extended{*length} * u.x),
                                     static_cast<double>(Q.y + Extended{*length} * u.y)}};
    }
  }

  end.markScale = rules.markScale;
  if (kind == kLineArrow) {
    // The wings run back from the tip: EndAngle 0 with arrowAngle 15 gives 195 and 165 degrees.
    const Extended back = Extended{end.EndAngle} + 180;
    end.wing1 = {Q, Along(Q, rules.arrowLength, back + rules.arrowAngle)};
    end.wing2 = {Q, Along(Q, rules.arrowLength, back - rules.arrowAngle)};
  }
  return end;
}

}  // namespace kesmo
