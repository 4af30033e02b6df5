// Re-emitting one stored entity: the attribute commands that put the host into
// the entity's state, with the caller's overrides, then its drawing command.
// A set override replaces the entity's own value (layer group and layer only
// when 0..15). An index that names no stored entity sends nothing.
#include <cstdint>
#include <optional>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/AttributeRules.h"
#include "exchange/ReemitLookup.h"

using kesmo::Overrides;
using kesmo::attribute_rules::kSolidLineColour;
using kesmo::reemit::StoredAt;

namespace {

int32_t LayerOr(const std::optional<int32_t>& override, int32_t own) {
  return (override && *override >= 0 && *override <= 15) ? *override : own;
}

void SendPlace(TJGdata& g, const TJwwEntAttr& att, const Overrides& o) {
  g.S_LGrp(LayerOr(o.layerGroup, att.LGrp));
  g.S_Lay(LayerOr(o.layer, att.Lay));
}

void SendLineStyle(TJGdata& g, const TJwwEntAttr& att, const Overrides& o) {
  g.S_Col(o.colour.value_or(att.Col), 0);
  g.S_Ltp(o.lineType.value_or(att.Ltp), 0);
  g.S_Wid(o.width.value_or(att.Wid));
}

// A text keeps its own type, or with an override colour goes as free type 0
// with its own sizes.
void SendTextStyle(TJGdata& g, const TJwwEntText& t, const Overrides& o) {
  if (o.textColour) {
    g.S_Mjs(0, t.mw, t.mh, t.md, *o.textColour, 0);
  } else {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  }
  g.S_Mbs(o.textCode.value_or(t.cc));
  g.S_Font(t.fo);
}

// A solid's own colour is its packed solid colour when its line colour is 10.
void SendSolidColour(TJGdata& g, const TJwwEntAttr& att, int32_t color, const Overrides& o) {
  const int32_t col = o.colour.value_or(att.Col);
  if (col != kSolidLineColour) {
    g.S_Col(col, 0);
  } else {
    g.S_SCol(o.colour ? o.solidRgb.value_or(color) : color);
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

void TJGdata::S_EntLine(int32_t i, const Overrides& o) {
  const TJwwEntLine* e = StoredAt(EntLine, EntLineN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendLineStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
}

// The line inside its polyline group: "pl" before the group's first line, "#"
// after its last. cn is the group that is open (0: none); j is the position
// before the list entry that may continue the group.
void TJGdata::S_EntLine(int32_t i, int32_t j, int32_t& cn, const Overrides& o) {
  const TJwwEntLine* e = StoredAt(EntLine, EntLineN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendLineStyle(*this, e->att, o);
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

void TJGdata::S_EntCircle(int32_t i, const Overrides& o) {
  const TJwwEntCircle* e = StoredAt(EntCirc, EntCircN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendLineStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int32_t i, const Overrides& o) {
  const TJwwEntArc* e = StoredAt(EntArc, EntArcN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendLineStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntTen(int32_t i, const Overrides& o) {
  const TJwwEntPnt* e = StoredAt(EntPnt, EntPntN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  S_PCol(o.colour.value_or(e->att.Col), 0);
  S_Wid(o.width.value_or(e->att.Wid));
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int32_t i, const Overrides& o) {
  const TJwwEntMark* e = StoredAt(EntMark, EntMarkN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  S_PCol(o.colour.value_or(e->att.Col), 0);
  S_Wid(o.width.value_or(e->att.Wid));
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

void TJGdata::S_EntText(int32_t i, const Overrides& o) {
  const TJwwEntText* e = StoredAt(EntText, EntTextN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendTextStyle(*this, *e, o);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Layer group, layer and attribute bits are the dimension's own; line colour,
// type and width come from its line; text type, "cc" code and font from its text.
void TJGdata::S_EntDim(int32_t i, const Overrides& o) {
  const TJwwEntDim* e = StoredAt(EntDim, EntDimN, i);
  if (e == nullptr) return;
  const TJwwEntLine& lin = e->lin;
  const TJwwEntText& txt = e->txt;
  SendPlace(*this, e->att, o);
  SendLineStyle(*this, lin.att, o);
  SendTextStyle(*this, txt, o);
  S_Attr(e->att.Attr);
  S_Dim(lin.x1, lin.y1, lin.x2, lin.y2, txt.x1, txt.y1, txt.x2, txt.y2, txt.st);
}

void TJGdata::S_EntSolid2(int32_t i, const Overrides& o) {
  const TJwwEntSld2* e = StoredAt(EntSld2, EntSld2N, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Wid(o.width.value_or(e->att.Wid));
  S_Attr(e->att.Attr);
  S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSolid3(int32_t i, const Overrides& o) {
  const TJwwEntSld3* e = StoredAt(EntSld3, EntSld3N, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSolid4(int32_t i, const Overrides& o) {
  const TJwwEntSld4* e = StoredAt(EntSld4, EntSld4N, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSolidC(int32_t i, const Overrides& o) {
  const TJwwEntSldC* e = StoredAt(EntSldC, EntSldCN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidD(int32_t i, const Overrides& o) {
  const TJwwEntSldC* e = StoredAt(EntSldE, EntSldEN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Wid(o.width.value_or(e->att.Wid));
  S_Attr(e->att.Attr);
  S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidO(int32_t i, const Overrides& o) {
  const TJwwEntSldD* e = StoredAt(EntSldO, EntSldON, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSolidG(int32_t i, const Overrides& o) {
  const TJwwEntSldD* e = StoredAt(EntSldG, EntSldGN, i);
  if (e == nullptr) return;
  SendPlace(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}
