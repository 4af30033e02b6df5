// Drawing commands: one command line per entity (three for a dimension), built
// from the geometry alone; the attributes in force were sent before. Degenerate
// geometry, and any value that is no finite number, is dropped silently.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Extended.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/CommandLine.h"
#include "exchange/EntityChecks.h"

namespace command_line = kesmo::command_line;
using kesmo::TextKeyword;

using namespace kesmo::entity_checks;

// The ends count as one point only when both coordinates differ by less than 1e-10, so
// (0,0)-(0,1e-11) is dropped while (0,0)-(0,1) is sent.
void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!AllFinite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return;
  // With an empty keyword the builder puts no blank before the first number, so the line starts
  // with x1 and is just four values.
  command_line::Builder(u"").Num({x1, y1, x2, y2}).SendTo(*this);
}

// Shares the keyword pt with S_Mark; only the number of values, two here and five there, tells the
// two records apart.
void TJGdata::S_Ten(double x, double y) {
  if (!AllFinite({x, y})) return;
  command_line::Builder(u"pt").Num({x, y}).SendTo(*this);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AllFinite({x, y, bai, ang})) return;
  // An unknown code is replaced, not refused: 12 is sent as -3, while -7 and 11 pass unchanged.
  if (cod < -7 || cod > 11) cod = -3;
  // Only a bai of about zero becomes 1; a negative one such as -0.5 is kept.
  if (std::fabs(bai) <= kEps) bai = 1.0;
  command_line::Builder(u"pt").Num({x, y, bai, ang}).Int(cod).SendTo(*this);
}

void TJGdata::S_Circle(double x, double y, double r) {
  // The finite test is needed beside the radius test, since a NAN compares false with kEps and
  // would pass it.
  if (!AllFinite({x, y, r}) || r <= kEps) return;
  command_line::Builder(u"ci").Num({x, y, r}).SendTo(*this);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  // r must be positive, but h is tested by magnitude, so a negative h is sent.
  if (!AllFinite({x, y, r, sa, ea, h, ka}) || r <= kEps || std::fabs(h) <= kEps) return;
  command_line::Builder(u"ci").Num({x, y, r, sa, ea, h, ka}).SendTo(*this);
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  // x2, y2 is tested as a direction vector, not as a second point: equal pairs such as (5,5) and
  // (5,5) are accepted, and (0,0) is refused.
  if (!AllFinite({x1, y1, x2, y2}) || NoDirection(x2, y2) || IsBlank(m)) return;
  command_line::Builder(TextKeyword(no)).Num({x1, y1, x2, y2}).Text(m).SendTo(*this);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  // Every check comes before the first line is sent, so a refused dimension never leaves an opened
  // msg group without its line and text.
  if (!AllFinite({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2})) return;
  if (SamePoint(lx1, ly1, lx2, ly2) || NoDirection(tx2, ty2)) return;
  // Without a text the line's length is the text; its ends may be finite while
  // the length is not.
  const bool lengthAsText = IsBlank(m);
  // Ends at x = -1e308 and 1e308 are finite, yet their distance of 2e308 exceeds the range of a
  // double, and the dimension is dropped. With a text given, the 0.0 always passes the check.
  const double length = lengthAsText ? DimensionLength(lx1, ly1, lx2, ly2) : 0.0;
  if (!AllFinite({length})) return;
  SendMem(u"msg");
  command_line::Builder(u"").Num({lx1, ly1, lx2, ly2}).SendTo(*this);
  command_line::Builder text(u"cs");
  text.Num({tx1, ty1, tx2, ty2});
  if (lengthAsText) {
    text.Text(FloatStr(length));
  } else {
    text.Text(m);
  }
  text.SendTo(*this);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!AllFinite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return;
  command_line::Builder(u"sl").Num({x1, y1, x2, y2}).SendTo(*this);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!AllFinite({x1, y1, x2, y2, x3, y3})) return;
  // Compares each pair of corners; three distinct corners on one straight line are still sent.
  if (SamePoint(x1, y1, x2, y2) || SamePoint(x2, y2, x3, y3) || SamePoint(x3, y3, x1, y1)) return;
  command_line::Builder(u"sl").Num({x1, y1, x2, y2, x3, y3}).SendTo(*this);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  if (!AllFinite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
  const std::array<double, 4> x{x1, x2, x3, x4}, y{y1, y2, y3, y4};
  // If corners 1 and 2 coincide, the indices are 0, 2, 3 and a triangle of corners 1, 3 and 4 is
  // sent. If opposite corners coincide the count is 0, neither branch below runs and nothing is
  // sent.
  const SolidCorners c = QuadrilateralCorners(x, y);
  if (c.count == 3) {
    const auto& i = c.index;
    // S_Solid3 checks the remaining corners again, so a second repeated pair, say 3 and 4 after 1
    // and 2, drops the solid altogether.
    return S_Solid3(x[i[0]], y[i[0]], x[i[1]], y[i[1]], x[i[2]], y[i[2]]);
  }
  if (c.count == 4) {
    command_line::Builder(u"sl").Num({x1, y1, x2, y2, x3, y3, x4, y4}).SendTo(*this);
  }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  // Unlike the code in S_Mark, an unlisted one drops the command instead of being replaced.
  const bool knownCode = cod == 100 || cod == 5 || cod == 0 || cod == -1;
  if (!AllFinite({x, y, r, h, ka, sa, da})) return;
  if (r <= kEps || std::fabs(h) <= kEps || !knownCode) return;
  command_line::Builder(u"sc").Num({x, y, r, h, ka, sa, da}).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  // Takes fewer codes than S_SolidC: 5 and -1 are dropped here.
  const bool knownCode = cod == 100 || cod == 0;
  if (!AllFinite({x, y, r, h, ka, sa, da})) return;
  if (r <= kEps || std::fabs(h) <= kEps || !knownCode) return;
  command_line::Builder(u"se").Num({x, y, r, h, ka, sa, da}).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  // ri must lie above kEps and below r by more than kEps: with r = 10, an ri of 4 is sent and an
  // ri of 10 is dropped.
  if (!AllFinite({x, y, r, h, ka, sa, da, ri}) || IsRingDegenerate(r, h, ri)) return;
  command_line::Builder(u"so").Num({x, y, r, h, ka, sa, da, ri}).SendTo(*this);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  // Same limits and value order as S_SolidO; only the keyword differs, so a change to one usually
  // belongs in both.
  if (!AllFinite({x, y, r, h, ka, sa, da, ri}) || IsRingDegenerate(r, h, ri)) return;
  command_line::Builder(u"sg").Num({x, y, r, h, ka, sa, da, ri}).SendTo(*this);
}
