// Re-emitting one stored entity: the attribute commands that put the host into
// the entity's state, with the caller's overrides, then its drawing command.
// Layer group and layer overrides replace when 0..15; every other override
// replaces unless it is -1. An index that names no stored entity sends nothing.
#include <cstdint>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/AttributeRules.h"
#include "exchange/ReemitLookup.h"

using kesmo::attribute_rules::kSolidLineColour;
using kesmo::reemit::StoredAt;

namespace {

constexpr int32_t kKeep = -1;

int32_t LayerOr(int32_t override, int32_t own) {
  return (override >= 0 && override <= 15) ? override : own;
}

int32_t ValueOr(int32_t override, int32_t own) { return override == kKeep ? own : override; }

void SendPlace(TJGdata& g, const TJwwEntAttr& att, int32_t a1, int32_t a2) {
  g.S_LGrp(LayerOr(a1, att.LGrp));
  g.S_Lay(LayerOr(a2, att.Lay));
}

void SendLineStyle(TJGdata& g, const TJwwEntAttr& att, int32_t col, int32_t ltp, int32_t wid) {
  g.S_Col(ValueOr(col, att.Col), 0);
  g.S_Ltp(ValueOr(ltp, att.Ltp), 0);
  g.S_Wid(ValueOr(wid, att.Wid));
}

// A text keeps its own type, or with an override colour goes as free type 0
// with its own sizes.
void SendTextType(TJGdata& g, const TJwwEntText& t, int32_t col) {
  if (col == kKeep) {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    g.S_Mjs(0, t.mw, t.mh, t.md, col, 0);
  }
}

void SendTextStyle(TJGdata& g, const TJwwEntText& t, int32_t col, int32_t mbs) {
  SendTextType(g, t, col);
  g.S_Mbs(ValueOr(mbs, t.cc));
  g.S_Font(t.fo);
}

// A solid's own colour is its packed solid colour when its line colour is 10.
void SendSolidColour(TJGdata& g, const TJwwEntAttr& att, int32_t color, int32_t col, int32_t rgb) {
  if (col == kKeep) {
    if (att.Col == kSolidLineColour) {
      g.S_SCol(color);
    } else {
      g.S_Col(att.Col, 0);
    }
  } else if (col == kSolidLineColour) {
    g.S_SCol(rgb);
  } else {
    g.S_Col(col, 0);
  }
}

// The group goes on when the list entry after position j is a line of group cn.
bool GroupContinues(const TJGdata& g, int32_t j, int32_t cn) {
  if (cn <= 0) return false;
  const int64_t next = int64_t{j} + 1;
  if (next < 0 || next > INT32_MAX) return false;
  const TJwwEntLine* line = kesmo::reemit::ListedLine(g, static_cast<int32_t>(next));
  return line != nullptr && line->CrvNo == cn;
}

}  // namespace

void TJGdata::S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntLine* e = StoredAt(EntLine, EntLineN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendLineStyle(*this, e->att, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
}

// The line inside its polyline group: "pl" before the group's first line, "#"
// after its last. cn is the group that is open (0: none); j is the position
// before the list entry that may continue the group.
void TJGdata::S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3,
                        int32_t a4, int32_t a5) {
  const TJwwEntLine* e = StoredAt(EntLine, EntLineN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendLineStyle(*this, e->att, a3, a4, a5);
  if (e->CrvNo > 0 && e->CrvNo != cn) {
    S_PLineStart();
    cn = e->CrvNo;
  }
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
  if (!GroupContinues(*this, j, cn)) {
    if (cn > 0) S_PLineEnd();
    cn = 0;
  }
}

void TJGdata::S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntCircle* e = StoredAt(EntCirc, EntCircN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendLineStyle(*this, e->att, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntArc* e = StoredAt(EntArc, EntArcN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendLineStyle(*this, e->att, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntPnt* e = StoredAt(EntPnt, EntPntN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  S_PCol(ValueOr(a3, e->att.Col), 0);
  S_Wid(ValueOr(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntMark* e = StoredAt(EntMark, EntMarkN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  S_PCol(ValueOr(a3, e->att.Col), 0);
  S_Wid(ValueOr(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

void TJGdata::S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntText* e = StoredAt(EntText, EntTextN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendTextStyle(*this, *e, a3, a4);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Layer group, layer and attribute bits are the dimension's own; line colour,
// type and width come from its line; text type, "cc" code and font from its text.
void TJGdata::S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                       int32_t a6, int32_t a7) {
  const TJwwEntDim* e = StoredAt(EntDim, EntDimN, i);
  if (e == nullptr) return;
  const TJwwEntLine& lin = e->lin;
  const TJwwEntText& txt = e->txt;
  SendPlace(*this, e->att, a1, a2);
  SendLineStyle(*this, lin.att, a3, a4, a5);
  SendTextStyle(*this, txt, a6, a7);
  S_Attr(e->att.Attr);
  S_Dim(lin.x1, lin.y1, lin.x2, lin.y2, txt.x1, txt.y1, txt.x2, txt.y2, txt.st);
}

void TJGdata::S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntSld2* e = StoredAt(EntSld2, EntSld2N, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Wid(ValueOr(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSld3* e = StoredAt(EntSld3, EntSld3N, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSld4* e = StoredAt(EntSld4, EntSld4N, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldC* e = StoredAt(EntSldC, EntSldCN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntSldC* e = StoredAt(EntSldE, EntSldEN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Wid(ValueOr(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldD* e = StoredAt(EntSldO, EntSldON, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldD* e = StoredAt(EntSldG, EntSldGN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, a1, a2);
  SendSolidColour(*this, e->att, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}
