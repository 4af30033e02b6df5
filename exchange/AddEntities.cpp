// Adding entities in memory: the same records and entity-list entries the
// reader builds, from the caller's values and the attribute state in force.
// Rejected values add nothing. Unlike the reader, nothing is reset afterwards.
// The forms with a leading TJwwEntAttr give the added entity those attributes.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/EntityChecks.h"
#include "exchange/JwwGaibu.h"
#include "util/Extended.h"
#include "util/MyFunc.h"

namespace {

using namespace entity_checks;

// Overwrites the attributes of the entity that a call added, if it added one.
template <class T>
bool ApplyIfAdded(std::vector<T>& array, int32_t countBefore, int32_t countAfter,
                  const TJwwEntAttr& at) {
  if (countAfter == countBefore) return false;
  array[static_cast<std::size_t>(countAfter) - 1].att = at;
  return true;
}

// Lists a new entity of kind yn, appends it to its array and gives it the
// attribute state in force.
template <class T>
T& AddEntity(TJGdata& g, int32_t yn, std::vector<T>& array, int32_t& count) {
  g.SetEntNo(yn, count);
  T& e = GrowByStorageRule(array, count);
  g.SetEntAttr(e.att);
  return e;
}

// The text attributes in force when a text is added.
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

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = AddEntity(*this, 1, EntLine, EntLineN);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = AddEntity(*this, 5, EntPnt, EntPntN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  if (acod < -7 || acod > 11) acod = -3;
  if (std::fabs(abai) <= kEps) abai = 1.0;
  TJwwEntMark& e = AddEntity(*this, 6, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (ar <= kEps) return;
  TJwwEntCircle& e = AddEntity(*this, 2, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (ar <= kEps) return;
  if (std::fabs(ah) <= kEps) ah = 1.0;
  TJwwEntArc& e = AddEntity(*this, 3, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

// The font name a text keeps: the name in force, cut after kFontNameLimit code
// units (never inside a surrogate pair). The host's face names have at most 31
// characters, so no real font is cut; an overlong name read once from a file
// would otherwise be copied whole into every text that follows it.
std::u16string_view BoundedFontName(std::u16string_view font) {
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

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (NoDirection(ax2, ay2) || IsBlank(am)) return;
  if (ano < 0 || ano > 9) ano = 0;
  TJwwEntText& e = AddEntity(*this, 4, EntText, EntTextN);
  FillText(e, ano, ax1, ay1, ax2, ay2, am);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2) || NoDirection(tx2, ty2)) return;
  const std::u16string text = IsBlank(m) ? DimensionLengthText(lx1, ly1, lx2, ly2) : m;
  TJwwEntDim& e = AddEntity(*this, 7, EntDim, EntDimN);
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  FillText(e.txt, 2, tx1, ty1, tx2, ty2, text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = AddEntity(*this, 9, EntSld2, EntSld2N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (SamePoint(ax1, ay1, ax2, ay2) || SamePoint(ax2, ay2, ax3, ay3) ||
      SamePoint(ax3, ay3, ax1, ay1))
    return;
  TJwwEntSld3& e = AddEntity(*this, 10, EntSld3, EntSld3N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

// A repeated corner makes a triangle, or nothing when opposite corners meet.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  if (SamePoint(ax2, ay2, ax1, ay1)) return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  if (SamePoint(ax3, ay3, ax1, ay1)) return;
  if (SamePoint(ax4, ay4, ax1, ay1)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  if (SamePoint(ax3, ay3, ax2, ay2)) return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  if (SamePoint(ax4, ay4, ax2, ay2)) return;
  if (SamePoint(ax4, ay4, ax3, ay3)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  TJwwEntSld4& e = AddEntity(*this, 11, EntSld4, EntSld4N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  const bool knownCode = acod == -1 || acod == 0 || acod == 5 || acod == 100;
  if (ar <= kEps || std::fabs(ah) <= kEps || !knownCode) return;
  FillArcSolid(AddEntity(*this, 12, EntSldC, EntSldCN), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
               acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  const bool knownCode = acod == 0 || acod == 100;
  if (ar <= kEps || std::fabs(ah) <= kEps || !knownCode) return;
  FillArcSolid(AddEntity(*this, 13, EntSldE, EntSldEN), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
               acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (IsRingDegenerate(ar, ah, ari)) return;
  FillRingSolid(AddEntity(*this, 14, EntSldO, EntSldON), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (IsRingDegenerate(ar, ah, ari)) return;
  FillRingSolid(AddEntity(*this, 15, EntSldG, EntSldGN), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                ari);
}

// --- The forms with attributes ---

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  const int32_t before = EntLineN;
  A_Line(ax1, ay1, ax2, ay2);
  ApplyIfAdded(EntLine, before, EntLineN, at);
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  const int32_t before = EntPntN;
  A_Ten(ax, ay);
  ApplyIfAdded(EntPnt, before, EntPntN, at);
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int32_t acod) {
  const int32_t before = EntMarkN;
  A_Mark(ax, ay, abai, aang, acod);
  ApplyIfAdded(EntMark, before, EntMarkN, at);
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  const int32_t before = EntCircN;
  A_Circle(ax, ay, ar);
  ApplyIfAdded(EntCirc, before, EntCircN, at);
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  const int32_t before = EntArcN;
  A_Arc(ax, ay, ar, asa, aea, ah, aka);
  ApplyIfAdded(EntArc, before, EntArcN, at);
}

void TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  const int32_t before = EntTextN;
  A_Text(ano, ax1, ay1, ax2, ay2, am);
  ApplyIfAdded(EntText, before, EntTextN, at);
}

// The dimension, its line and its text take at; a text of a host text type
// keeps that type's colour.
void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  const int32_t before = EntDimN;
  A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  if (!ApplyIfAdded(EntDim, before, EntDimN, at)) return;
  TJwwEntDim& e = EntDim[static_cast<std::size_t>(EntDimN) - 1];
  e.lin.att = at;
  e.txt.att = at;
  if (e.txt.cn >= 1 && e.txt.cn <= 10)
    e.txt.att.Col = Mojisyu[static_cast<std::size_t>(e.txt.cn)].C;
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  const int32_t before = EntSld2N;
  A_Solid2(ax1, ay1, ax2, ay2);
  ApplyIfAdded(EntSld2, before, EntSld2N, at);
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  const int32_t before = EntSld3N;
  A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  ApplyIfAdded(EntSld3, before, EntSld3N, at);
}

// The caller asked for these attributes, so the triangle that a quadrilateral
// with a repeated corner becomes takes them too.
void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  const int32_t quadsBefore = EntSld4N;
  const int32_t trianglesBefore = EntSld3N;
  A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
  if (!ApplyIfAdded(EntSld4, quadsBefore, EntSld4N, at))
    ApplyIfAdded(EntSld3, trianglesBefore, EntSld3N, at);
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  const int32_t before = EntSldCN;
  A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod);
  ApplyIfAdded(EntSldC, before, EntSldCN, at);
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  const int32_t before = EntSldEN;
  A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod);
  ApplyIfAdded(EntSldE, before, EntSldEN, at);
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  const int32_t before = EntSldON;
  A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari);
  ApplyIfAdded(EntSldO, before, EntSldON, at);
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  const int32_t before = EntSldGN;
  A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari);
  ApplyIfAdded(EntSldG, before, EntSldGN, at);
}
