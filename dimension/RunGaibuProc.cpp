// The dimension run: geometry, value text and ends, sent to the host as commands
// and written back into the exchange file.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/Unit1.h>
#include "dimension/DimensionEnds.h"
#include "dimension/DimensionGeometry.h"
#include "dimension/ValueText.h"

namespace dialog = kesmo::dialog;
using kesmo::DimensionEnd;
using kesmo::DimensionLine;
using kesmo::DimensionValueText;
using kesmo::DimPoint;
using kesmo::DimSegment;
using kesmo::EndRules;
using kesmo::IsZeroLength;
using kesmo::kLineArrow;
using kesmo::kTempFileName;
using kesmo::MakeDimensionValueText;
using kesmo::MeasuredPoints;
using kesmo::MessageKind;
using kesmo::ScaleToDrawing;
using kesmo::TextAngleFor;
using kesmo::TextLayout;
using kesmo::TextPlacement;
using kesmo::ValueTextType;

namespace {

// Every drawn entity carries the host's attribute bit 4.
constexpr int32_t kDrawnAttr = 4;
// Text kind of the separate value text.
constexpr int32_t kValueTextKind = 2;

// IPoints is read from index 1: entries 1 and 2 are the measured ends, 3 the point on the
// dimension line, 4 the text position. Entry 0 is not used.
MeasuredPoints ReadMeasuredPoints(const TJGdata& jg) {
  const auto point = [&jg](std::size_t n) { return DimPoint{jg.IPoints[n].x, jg.IPoints[n].y}; };
  return {point(1), point(2), point(3), point(4)};
}

// Called once, ahead of the first entity, so that the drawing commands follow the host's current
// group, layer, colour, line type, width and font.
void SendCurrentAttributes(TJGdata& jg) {
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(jg.CurCol, 0);
  jg.S_PCol(jg.CurCol, 0);
  jg.S_Ltp(jg.CurLtp, 0);
  jg.S_Wid(jg.CurWid);
  jg.S_Font(jg.CurFont);
}

void SendSegment(TJGdata& jg, const DimSegment& s) {
  jg.S_Attr(kDrawnAttr);
  jg.S_Line(s.start.x, s.start.y, s.end.x, s.end.y);
}

void SendValueTextType(TJGdata& jg, const ValueTextType& t) {
  jg.S_Mjs(t.mjs, t.W, t.H, t.D, t.colour, 0);
}

// Draws either one dimension entity that holds line and text together, or a plain line followed by
// a separate text. The text type goes out just before the command that carries the text in both
// cases; in the second it follows the line.
void SendDimensionAndText(TJGdata& jg, const DimensionLine& line, const DimensionValueText& value,
                          const TextLayout& layout, bool asDimEntity) {
  const DimPoint& o = layout.TextOrigin;
  const DimPoint& dir = layout.TextDir;
  if (asDimEntity) {
    SendValueTextType(jg, value.type);
    jg.S_Dim(line.A.x, line.A.y, line.B.x, line.B.y, o.x, o.y, dir.x, dir.y, value.text);
    return;
  }
  SendSegment(jg, {line.A, line.B});
  SendValueTextType(jg, value.type);
  jg.S_Mbs(0);
  jg.S_Attr(kDrawnAttr);
  jg.S_Text(kValueTextKind, o.x, o.y, dir.x, dir.y, value.text);
}

// A line arrow is drawn as two wing segments and no mark; any other kind is a single mark at Q.
// The continuation is optional and goes first when present.
void SendEnd(TJGdata& jg, const DimensionEnd& end) {
  if (end.continuation) SendSegment(jg, *end.continuation);
  if (end.kind == kLineArrow) {
    SendSegment(jg, end.wing1);
    SendSegment(jg, end.wing2);
  } else {
    jg.S_Attr(kDrawnAttr);
    jg.S_Mark(end.Q.x, end.Q.y, end.markScale, end.EndAngle, end.kind);
  }
}

bool Finite(std::initializer_list<double> xs) {
  return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
}

bool Finite(const DimPoint& p) { return Finite({p.x, p.y}); }

bool Finite(const DimSegment& s) { return Finite(s.start) && Finite(s.end); }

// Whether every number that the run is about to send is finite, the measured
// length that the value text shows included: the host reads NAN and INF as 0
// and would draw degenerate lines and a text at the origin.
bool AllFinite(const TJGdata& jg, const DimensionLine& line, const ValueTextType& type,
               const TextLayout& layout, std::initializer_list<DimensionEnd> ends) {
  // The host's current text sizes are tested too, although the value text may use another type,
  // because the run sends them at its end to restore that type.
  bool finite = Finite({line.d}) && Finite(line.A) && Finite(line.B) &&
                Finite(line.extensionAtP1) && Finite(line.extensionAtP2) &&
                Finite({type.W, type.H, type.D}) && Finite({jg.CurMjsW, jg.CurMjsH, jg.CurMjsD}) &&
                Finite(layout.TextOrigin) && Finite(layout.TextDir);
  // Tests only what SendEnd may draw: the continuation when there is one, and the wings for a line
  // arrow alone, since for other kinds they are not sent.
  for (const DimensionEnd& end : ends) {
    finite = finite && Finite(end.Q) && Finite({end.EndAngle, end.markScale}) &&
             (!end.continuation || Finite(*end.continuation));
    if (end.kind == kLineArrow) finite = finite && Finite(end.wing1) && Finite(end.wing2);
  }
  return finite;
}

}  // namespace

// Runs once on close after OK, while the model still exists. It reads the options, scales the
// paper lengths, computes line, text and ends, checks them, and only then sends commands and saves
// the exchange file. Both early returns show a message and leave that file unwritten, but the
// caller still saves the dialog's settings afterwards.
void TForm1::RunGaibuProc() {
  if (!JG) return;
  TJGdata& jg = *JG;
  const DimOptions entered = ReadDimOptions();

  // s is the scale of the current layer group and turns paper lengths into drawing units: at s =
  // 50 a text gap of 2 becomes 100.
  const double s = jg.LGrpScale[static_cast<std::size_t>(jg.CurLGrp)];
  const DimOptions scaled = ScaleToDrawing(entered, s);
  const MeasuredPoints points = ReadMeasuredPoints(jg);
  const double J = jg.Jikukaku;
  const DimensionLine line = ComputeDimensionLine(points, J, scaled.ExtOffset, scaled.ExtOvershoot);
  if (IsZeroLength(line.d)) {
    view_.ShowMessage(dialog::kZeroLengthMessage, MessageKind::Confirmation);
    return;
  }

  // Everything is computed before anything is sent, so that a run whose numbers
  // overflow stops with the exchange file as the host wrote it.
  const DimensionValueText value = MakeDimensionValueText(scaled, jg, line.d);
  // The estimate is in paper millimetres while the layout works in drawing units: 12 at s = 50
  // gives 600.
  const double textLength = value.L * s;
  const TextLayout layout = PlaceValueText(points, J, TextAngleFor(J), textLength, scaled.TextGap);
  const EndRules rules = EndRulesFor(entered, s, scaled.ReverseOvershoot, line.d, layout);
  // The two calls mirror each other: each passes its own foot first and the opposite foot second,
  // with the placement that stands for text beyond that same end. Swapping one argument without
  // the others would mix up the ends.
  const DimensionEnd startEnd =
      ComputeEnd(line.A, line.B, entered.StartMark, TextPlacement::BeyondStart, rules);
  const DimensionEnd endEnd =
      ComputeEnd(line.B, line.A, entered.EndMark, TextPlacement::BeyondEnd, rules);
  if (!AllFinite(jg, line, value.type, layout, {startEnd, endEnd})) {
    view_.ShowMessage(dialog::kTooLargeMessage, MessageKind::Confirmation);
    return;
  }

  view_.SetStatus(u"処理中です");
  SendCurrentAttributes(jg);
  SendSegment(jg, line.extensionAtP1);
  SendSegment(jg, line.extensionAtP2);
  SendDimensionAndText(jg, line, value, layout, scaled.AsDimEntity);
  SendEnd(jg, startEnd);
  SendEnd(jg, endEnd);

  // The value text may have switched the text type, so the host's current one is sent again after
  // the last entity.
  jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
  view_.SetStatus(u"ファイル生成中です");
  // The same path that the model was opened from when the dialog was shown.
  jg.SaveTempFile(ExeDir + kTempFileName);
}
