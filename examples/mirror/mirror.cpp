// mirror: mirrors every entity that the host handed over about the vertical
// line through indicated point 1 and sends it back in place of the original,
// with its own attributes; polylines stay polylines. Arcs keep running
// counter-clockwise and texts stay readable. Blocks cannot be sent back.
#include <cmath>
#include <iostream>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>

int main() {
  const kesmo::CommandPaths paths = kesmo::GetCommandPaths();
  TJGdata jg;
  const kesmo::ReadStatus read = jg.ReadTempFile(paths.tempFile);
  if (read != kesmo::ReadStatus::Read || !jg.IPoints[1].flg) {
    std::cerr << "mirror: " << (jg.IPoints[1].flg ? kesmo::Describe(read) : "no point 1") << "\n";
    return 1;
  }
  const double axis = jg.IPoints[1].x;
  auto x = [axis](double& v) { v = 2 * axis - v; };
  // An angle seen in the mirror; for an arc from sa to ea: 180 - ea to 180 - sa.
  auto turned = [](double a) { return NormalizeDeg(180 - a); };
  // A text is mirrored as its box: it starts at the mirror of its end and runs
  // in its direction reflected across the horizontal. Sizes are paper mm.
  auto text = [&](TJwwEntText& t) {
    const bool type = t.cn >= 1 && t.cn <= 10;
    const TJwwMojisyu& m = jg.Mojisyu[type ? static_cast<std::size_t>(t.cn) : 0];
    const double group = jg.LGrpScale[static_cast<std::size_t>(t.att.LGrp & 15)];
    const double length = TextLengthEstimate(t.st, type ? m.W : t.mw, type ? m.D : t.md) * group;
    const double unit = std::hypot(t.x2, t.y2), k = unit > 0 ? length / unit : 0;
    t.x1 += k * t.x2;
    t.y1 += k * t.y2;
    x(t.x1);
    t.y2 = 0.0 - t.y2;  // 0.0 - y: never a negative zero
  };
  for (TJwwEntLine& l : jg.EditLines()) x(l.x1), x(l.x2);
  for (TJwwEntCircle& c : jg.EditCircles()) x(c.cx);
  for (TJwwEntArc& a : jg.EditArcs()) {
    x(a.cx);
    const double sa = a.sa;
    a.sa = turned(a.ea), a.ea = turned(sa), a.ka = NormalizeDeg(-a.ka);
  }
  for (TJwwEntText& t : jg.EditTexts()) text(t);
  for (TJwwEntPnt& p : jg.EditPoints()) x(p.px);
  for (TJwwEntMark& m : jg.EditMarkers()) x(m.px), m.ang = turned(m.ang);
  for (TJwwEntDim& d : jg.EditDimensions()) x(d.lin.x1), x(d.lin.x2), text(d.txt);
  for (TJwwEntSld2& s : jg.EditTwoPointSolids()) x(s.x1), x(s.x2);
  for (TJwwEntSld3& s : jg.EditTriangleSolids()) x(s.x1), x(s.x2), x(s.x3);
  for (TJwwEntSld4& s : jg.EditQuadrilateralSolids()) x(s.x1), x(s.x2), x(s.x3), x(s.x4);
  // Arc and ring solids: from sa through the sweep da, which keeps its sign.
  auto solid = [&](auto& s) { x(s.cx), s.sa = turned(s.sa + s.da), s.ka = NormalizeDeg(-s.ka); };
  for (TJwwEntSldC& s : jg.EditArcSolids()) solid(s);
  for (TJwwEntSldC& s : jg.EditArcSolidsSecondForm()) solid(s);
  for (TJwwEntSldD& s : jg.EditRingSolids()) solid(s);
  for (TJwwEntSldD& s : jg.EditRingSolidsSecondForm()) solid(s);
  jg.S_Init();
  jg.S_EntAllp({});
  const kesmo::WriteStatus written = jg.WriteTempFile(paths.tempFile);
  if (written != kesmo::WriteStatus::Written) {
    std::cerr << "mirror: " << kesmo::Describe(written) << "\n";
    return 1;
  }
  return 0;
}
