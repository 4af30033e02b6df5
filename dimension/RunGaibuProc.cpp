// The dimension run: geometry, value text and ends, sent to the host as commands
// and written back into the exchange file.
#include "dimension/DimensionEnds.h"
#include "dimension/DimensionGeometry.h"
#include "dimension/Unit1.h"
#include "dimension/ValueText.h"

namespace {

// Every drawn entity carries the host's attribute bit 4.
constexpr int32_t kDrawnAttr = 4;
// Text kind of the separate value text.
constexpr int32_t kValueTextKind = 2;

MeasuredPoints ReadMeasuredPoints(const TJGdata& jg) {
  const auto point = [&jg](std::size_t n) { return DimPoint{jg.IPoints[n].x, jg.IPoints[n].y}; };
  return {point(1), point(2), point(3), point(4)};
}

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

}  // namespace

void TForm1::RunGaibuProc() {
  if (!JG) return;
  TJGdata& jg = *JG;
  const DimOptions entered = ReadDimOptions();

  const double s = jg.LGrpScale[static_cast<std::size_t>(jg.CurLGrp)];
  const DimOptions scaled = ScaleToDrawing(entered, s);
  const MeasuredPoints points = ReadMeasuredPoints(jg);
  const double J = jg.Jikukaku;
  const DimensionLine line = ComputeDimensionLine(points, J, scaled.ExtOffset, scaled.ExtOvershoot);
  if (IsZeroLength(line.d)) {
    view_.ShowMessage(u"寸法が「0」になりますので作図出来ません", MessageKind::Confirmation);
    return;
  }

  view_.SetStatus(u"処理中です");
  SendCurrentAttributes(jg);
  SendSegment(jg, line.extensionAtP1);
  SendSegment(jg, line.extensionAtP2);

  const DimensionValueText value = MakeDimensionValueText(scaled, jg, line.d);
  const double textLength = value.L * s;
  const TextLayout layout = PlaceValueText(points, J, TextAngleFor(J), textLength, scaled.TextGap);
  SendDimensionAndText(jg, line, value, layout, scaled.AsDimEntity);

  const EndRules rules = EndRulesFor(entered, s, scaled.ReverseOvershoot, line.d, layout);
  SendEnd(jg, ComputeEnd(line.A, line.B, entered.StartMark, TextPlacement::BeyondStart, rules));
  SendEnd(jg, ComputeEnd(line.B, line.A, entered.EndMark, TextPlacement::BeyondEnd, rules));

  jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
  view_.SetStatus(u"ファイル生成中です");
  jg.SaveTempFile(ExeDir + kTempFileName);
}
