// Adding entities in memory: the same records and entity-list entries the
// reader builds, from the caller's values and the attribute state in force.
// Rejected values add nothing. Unlike the reader, nothing is reset afterwards.
// The forms with a leading TJwwEntAttr give the added entity those attributes.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Extended.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/EntityChecks.h"
#include "exchange/EntityStore.h"

using kesmo::BoundedFontName;
using kesmo::EntityKind;
using kesmo::KindStoreOf;
using kesmo::NewEntity;

namespace {

using namespace kesmo::entity_checks;
using enum EntityKind;

// Runs add, then gives the entity of kind K that it added, if it added one,
// the attributes at.
template <EntityKind K, class Add>
bool AddWithAttributes(TJGdata& g, const TJwwEntAttr& at, Add add) {
  using Store = KindStoreOf<K>;
  const int32_t before = Store::Count(g);
  add();
  const int32_t after = Store::Count(g);
  if (after == before) return false;
  Store::Array(g)[static_cast<std::size_t>(after) - 1].att = at;
  return true;
}

// The fields of an arc solid and of a ring solid; each has two forms that differ
// only in their kind.
void FillArcSolid(TJwwEntSldC& e, int32_t color, double ax, double ay, double ar, double ah,
                  double aka, double asa, double ada, int32_t acod) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  e.fl = acod;
}

void FillRingSolid(TJwwEntSldD& e, int32_t color, double ax, double ay, double ar, double ah,
                   double aka, double asa, double ada, double ari) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  e.ri = ari;
}

}  // namespace

bool TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return false;
  TJwwEntLine& e = NewEntity<Line>(*this);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  return true;
}

bool TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = NewEntity<Point>(*this);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  return true;
}

bool TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  if (acod < -7 || acod > 11) acod = -3;
  if (std::fabs(abai) <= kEps) abai = 1.0;
  TJwwEntMark& e = NewEntity<Marker>(*this);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
  return true;
}

bool TJGdata::A_Circle(double ax, double ay, double ar) {
  if (ar <= kEps) return false;
  TJwwEntCircle& e = NewEntity<Circle>(*this);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  return true;
}

bool TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (ar <= kEps) return false;
  if (std::fabs(ah) <= kEps) ah = 1.0;
  TJwwEntArc& e = NewEntity<Arc>(*this);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
  return true;
}

// The font name a text keeps: the name in force, cut after kFontNameLimit code
// units (never inside a surrogate pair). The host's face names have at most 31
// characters, so no real font is cut; an overlong name read once from a file
// would otherwise be copied whole into every text that follows it.
std::u16string_view kesmo::BoundedFontName(std::u16string_view font) {
  if (font.size() <= kFontNameLimit) return font;
  std::size_t n = kFontNameLimit;
  if (font[n - 1] >= 0xD800 && font[n - 1] <= 0xDBFF) --n;
  return font.substr(0, n);
}

// The text that the state in force makes: a host text type 1..10 brings its
// own sizes and colour; any other type takes the free size and colour in force.
void TJGdata::FillText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                       std::u16string_view st) const {
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (w_Mjs >= 1 && w_Mjs <= 10) {
    const TJwwMojisyu& m = Mojisyu[static_cast<std::size_t>(w_Mjs)];
    t.mw = m.W;
    t.mh = m.H;
    t.md = m.D;
    t.att.Col = m.C;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = BoundedFontName(w_Font);
  t.st = st;
}

bool TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (NoDirection(ax2, ay2) || IsBlank(am)) return false;
  if (ano < 0 || ano > 9) ano = 0;
  TJwwEntText& e = NewEntity<Text>(*this);
  FillText(e, ano, ax1, ay1, ax2, ay2, am);
  return true;
}

bool TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2) || NoDirection(tx2, ty2)) return false;
  const std::u16string text = IsBlank(m) ? DimensionLengthText(lx1, ly1, lx2, ly2) : m;
  TJwwEntDim& e = NewEntity<Dimension>(*this);
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  FillText(e.txt, 2, tx1, ty1, tx2, ty2, text);
  return true;
}

bool TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return false;
  TJwwEntSld2& e = NewEntity<Solid2>(*this);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  return true;
}

bool TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (SamePoint(ax1, ay1, ax2, ay2) || SamePoint(ax2, ay2, ax3, ay3) ||
      SamePoint(ax3, ay3, ax1, ay1))
    return false;
  TJwwEntSld3& e = NewEntity<Solid3>(*this);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  return true;
}

// A repeated corner makes a triangle, or nothing when opposite corners meet.
bool TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const std::array<double, 4> x{ax1, ax2, ax3, ax4}, y{ay1, ay2, ay3, ay4};
  const SolidCorners c = QuadrilateralCorners(x, y);
  if (c.count == 3) {
    const auto& i = c.index;
    return A_Solid3(x[i[0]], y[i[0]], x[i[1]], y[i[1]], x[i[2]], y[i[2]]);
  }
  if (c.count != 4) return false;
  TJwwEntSld4& e = NewEntity<Solid4>(*this);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
  return true;
}

bool TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  const bool knownCode = acod == -1 || acod == 0 || acod == 5 || acod == 100;
  if (ar <= kEps || std::fabs(ah) <= kEps || !knownCode) return false;
  FillArcSolid(NewEntity<SolidC>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, acod);
  return true;
}

bool TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  const bool knownCode = acod == 0 || acod == 100;
  if (ar <= kEps || std::fabs(ah) <= kEps || !knownCode) return false;
  FillArcSolid(NewEntity<SolidE>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, acod);
  return true;
}

bool TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (IsRingDegenerate(ar, ah, ari)) return false;
  FillRingSolid(NewEntity<SolidO>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
  return true;
}

bool TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (IsRingDegenerate(ar, ah, ari)) return false;
  FillRingSolid(NewEntity<SolidG>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
  return true;
}

// --- The forms with attributes ---

bool TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  return AddWithAttributes<Line>(*this, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

bool TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  return AddWithAttributes<Point>(*this, at, [&] { A_Ten(ax, ay); });
}

bool TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int32_t acod) {
  return AddWithAttributes<Marker>(*this, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

bool TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  return AddWithAttributes<Circle>(*this, at, [&] { A_Circle(ax, ay, ar); });
}

bool TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  return AddWithAttributes<Arc>(*this, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

bool TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  return AddWithAttributes<Text>(*this, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// The dimension, its line and its text take at; a text of a host text type
// keeps that type's colour.
bool TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  if (!AddWithAttributes<Dimension>(*this, at,
                                    [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); }))
    return false;
  TJwwEntDim& e = EntDim[static_cast<std::size_t>(EntDimN) - 1];
  e.lin.att = at;
  e.txt.att = at;
  if (e.txt.cn >= 1 && e.txt.cn <= 10)
    e.txt.att.Col = Mojisyu[static_cast<std::size_t>(e.txt.cn)].C;
  return true;
}

bool TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  return AddWithAttributes<Solid2>(*this, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

bool TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  // A_Solid4 adds a quadrilateral or a triangle, never both.
  return AddWithAttributes<Solid3>(*this, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// The caller asked for these attributes, so the triangle that a quadrilateral
// with a repeated corner becomes takes them too.
bool TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  bool quadrilateral = false;
  const bool triangle = AddWithAttributes<Solid3>(*this, at, [&] {
    quadrilateral = AddWithAttributes<Solid4>(
        *this, at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
  });
  return quadrilateral || triangle;
}

bool TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  return AddWithAttributes<SolidC>(*this, at,
                                   [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

bool TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  return AddWithAttributes<SolidE>(*this, at,
                                   [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

bool TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  return AddWithAttributes<SolidO>(*this, at,
                                   [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

bool TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  return AddWithAttributes<SolidG>(*this, at,
                                   [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
