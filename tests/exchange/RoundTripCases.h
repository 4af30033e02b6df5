#pragma once
// Entities exactly as the reader stores them, for tests that put entities into
// an exchange file (by drawing commands, or by re-emitting a model) and read the
// file back. Every number is exact in at most 15 significant digits, so it
// survives being written by FloatStr and read by StrToFloatSafe.
//
// Conventions the expected records follow, because the reader builds them so:
// - IPNo is 0 (nothing links an entity to an indicated point).
// - A text's att.Col is its text colour: the C of text types 1..10 as a model
//   holds them by default (3 wide, 3 high, spacing 0, colour 2), or the free
//   colour of text type 0; its sizes follow the same rule.
// - A point's and a marker's att.Col is the point colour.
// - A solid's Color is the solid colour and its att.Col is 10, the line colour
//   that carries the solid colour.
// - A dimension's att and its line's att hold the line colour; its text's att
//   holds the text colour; its text kind is 2.
// - Lines of the n-th polyline in the file have CrvNo n; other lines 0.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"
#include "util/CodePage.h"

using RoundTripRecord = std::variant<TJwwEntLine, TJwwEntCircle, TJwwEntArc, TJwwEntText,
                                     TJwwEntPnt, TJwwEntMark, TJwwEntDim, TJwwEntBlk, TJwwEntSld2,
                                     TJwwEntSld3, TJwwEntSld4, TJwwEntSldC, TJwwEntSldD>;

// One entity: its kind code 1..15 (which also tells 12 from 13 and 14 from 15)
// and its record.
struct RoundTripEntity {
  int32_t yn = 0;
  RoundTripRecord record;
  friend bool operator==(const RoundTripEntity&, const RoundTripEntity&) = default;
};

struct RoundTripCase {
  std::string name;                       // usable as a test name
  std::vector<RoundTripEntity> entities;  // in the order of the entity list
};

// The record that an entry of a model's entity list refers to.
inline RoundTripRecord StoredRecord(const TJGdata& g, const TJwwEntNo& e) {
  RoundTripRecord record;
  kesmo::ForEachKind([&](auto store) {
    if (KindCode(store.kind) == e.yn) record = store.Array(g).at(static_cast<std::size_t>(e.no));
  });
  return record;
}

// The entities of a model, in the order of its entity list.
inline std::vector<RoundTripEntity> StoredEntities(const TJGdata& g) {
  std::vector<RoundTripEntity> out;
  for (int32_t k = 0; k < g.EntN; ++k) {
    const TJwwEntNo& e = g.EntNo.at(static_cast<std::size_t>(k));
    out.push_back({e.yn, StoredRecord(g, e)});
  }
  return out;
}

namespace round_trip {

inline TJwwEntAttr Attr(int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                        int32_t bits) {
  return {0, lgrp, lay, col, ltp, wid, bits};
}

inline const TJwwEntAttr kPlain = Attr(0, 0, 1, 1, 0, 0);

inline TJwwEntLine Line(TJwwEntAttr at, double x1, double y1, double x2, double y2,
                        int32_t crv = 0) {
  return {at, crv, x1, y1, x2, y2};
}

inline TJwwEntText Text(TJwwEntAttr at, int32_t no, int32_t cn, double x1, double y1, double x2,
                        double y2, std::u16string st) {
  TJwwEntText t;
  t.att = at;
  t.att.Col = 2;  // text type 1..10 by default
  t.no = no;
  t.cc = 0;
  t.cn = cn;
  t.mw = 3;
  t.mh = 3;
  t.md = 0;
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = u"ＭＳ 明朝";
  t.st = std::move(st);
  return t;
}

inline TJwwEntText FreeText(TJwwEntAttr at, int32_t no, double mw, double mh, double md,
                            int32_t col, int32_t cc, double x1, double y1, double x2, double y2,
                            std::u16string fo, std::u16string st) {
  TJwwEntText t = Text(at, no, 0, x1, y1, x2, y2, std::move(st));
  t.att.Col = col;
  t.cc = cc;
  t.mw = mw;
  t.mh = mh;
  t.md = md;
  t.fo = std::move(fo);
  return t;
}

inline TJwwEntDim Dim(TJwwEntAttr at, TJwwEntLine lin, TJwwEntText txt) {
  lin.att = at;
  txt.att.IPNo = at.IPNo;
  txt.att.LGrp = at.LGrp;
  txt.att.Lay = at.Lay;
  txt.att.Ltp = at.Ltp;
  txt.att.Wid = at.Wid;
  txt.att.Attr = at.Attr;
  txt.no = 2;
  return {at, lin, txt};
}

inline TJwwEntAttr SolidAttr(int32_t lgrp, int32_t lay) { return Attr(lgrp, lay, 10, 1, 0, 0); }

}  // namespace round_trip

// Every entity kind that a drawing command can produce (all but the block),
// polylines, dimensions, and attributes that change from entity to entity.
inline std::vector<RoundTripCase> RoundTripCases() {
  using namespace round_trip;
  const TJwwEntAttr a = Attr(10, 15, 3, 2, 5, 5);
  const TJwwEntAttr b = Attr(0, 1, 7, 11, 0, 16);
  // S_PLine sends its segments without attribute bits between them.
  const TJwwEntAttr noBits = Attr(10, 15, 3, 2, 5, 0);
  return {
      {"Line", {{1, Line(a, 0.1, -2.5, 1e20, 1E-5)}}},
      {"Circle", {{2, TJwwEntCircle{a, 10, 20, 5}}}},
      {"Arc", {{3, TJwwEntArc{b, 1, 2, 3, 0, 90, -0.5, 30}}}},
      {"TextsOfEveryKind",
       [] {
         std::vector<RoundTripEntity> texts;
         for (int32_t no = 0; no <= 9; ++no) {
           texts.push_back(
               {4, Text(kPlain, no, 3, no, 0, 1, 0,
                        u"kind " + std::u16string(1, static_cast<char16_t>(u'0' + no)))});
         }
         return texts;
       }()},
      {"TextKeepsBlanksQuotesAndEqualSigns",
       {{4, Text(kPlain, 0, 1, 0, 0, 0.5, 0.5, u" a b=\"c\"  寸法 ")}}},
      {"TextOfFreeSize",
       {{4, FreeText(b, 3, 2.5, 3.5, 0.25, 6, 4, 100, 200, 0, 1, u"Arial Bold", u"自由")}}},
      {"Point", {{5, TJwwEntPnt{Attr(2, 3, 5, 1, 0, 0), 1.5, -2}}}},
      {"Marker", {{6, TJwwEntMark{Attr(0, 0, 9, 1, 0, 2), 1, 2, 0.5, 45, -7}}}},
      {"DimensionWithText",
       {{7, Dim(Attr(1, 2, 4, 1, 0, 0), Line(kPlain, 0, 0, 100, 0),
                Text(kPlain, 2, 3, 40, 2, 1, 0, u"100 mm"))}}},
      {"DimensionAtDefaults",
       {{7, Dim(kPlain, Line(kPlain, 0, 0, 3, 4), Text(kPlain, 2, 3, 1, 1, 1, 0, u"1,234.5 mm"))}}},
      {"TwoPointSolid", {{9, TJwwEntSld2{SolidAttr(0, 0), 255, 0, 0, 5, 5}}}},
      {"TriangleSolid", {{10, TJwwEntSld3{SolidAttr(1, 0), 65536, 0, 0, 1, 0, 1, 1}}}},
      {"QuadrilateralSolid", {{11, TJwwEntSld4{SolidAttr(0, 4), 0, 0, 0, 1, 0, 1, 1, 0, 1}}}},
      {"ArcSolid", {{12, TJwwEntSldC{SolidAttr(0, 0), 16777215, 1, 2, 3, 1, 0, 0, 90, -1}}}},
      {"ArcSolidSecondForm",
       {{13, TJwwEntSldC{SolidAttr(0, 0), 33023, 1, 2, 3, -2, 0.5, 10, 20, 100}}}},
      {"RingSolid", {{14, TJwwEntSldD{SolidAttr(0, 0), 7, 0, 0, 10, 1, 0, 0, 360, 4}}}},
      {"RingSolidSecondForm",
       {{15, TJwwEntSldD{SolidAttr(0, 0), 8, 0, 0, 10, 0.5, 2, 30, 60, 9.5}}}},
      {"Polylines",
       {{1, Line(kPlain, 0, 0, 10, 0, 1)},
        {1, Line(kPlain, 10, 0, 10, 5, 1)},
        {1, Line(kPlain, 10, 5, 0, 0, 1)},
        {1, Line(kPlain, 50, 50, 60, 60)},
        {1, Line(noBits, 0, 0, 1, 1, 2)},
        {1, Line(noBits, 1, 1, 2, 0, 2)}}},
      {"AttributesChangeFromEntityToEntity",
       {{1, Line(a, 0, 0, 1, 0)},
        {2, TJwwEntCircle{b, 0, 0, 1}},
        {1, Line(kPlain, 0, 0, 0, 1)},
        {9, TJwwEntSld2{SolidAttr(3, 3), 12345, 0, 0, 1, 1}},
        {1, Line(Attr(3, 3, 10, 1, 0, 0), 1, 1, 2, 2)},
        {5, TJwwEntPnt{Attr(3, 3, 6, 1, 0, 1), 4, 4}}}},
  };
}

// Readable failure messages.
namespace round_trip {

template <class... V>
void Fields(std::ostream& os, const V&... v) {
  ((os << ' ' << v), ...);
}
inline void Print(std::ostream& os, const TJwwEntAttr& a) {
  os << "att";
  Fields(os, a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr);
}
inline void Print(std::ostream& os, const TJwwEntLine& r) {
  Print(os, r.att);
  Fields(os, "crv", r.CrvNo, r.x1, r.y1, r.x2, r.y2);
}
inline void Print(std::ostream& os, const TJwwEntCircle& r) {
  Print(os, r.att);
  Fields(os, r.cx, r.cy, r.cr);
}
inline void Print(std::ostream& os, const TJwwEntArc& r) {
  Print(os, r.att);
  Fields(os, r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka);
}
inline void Print(std::ostream& os, const TJwwEntText& r) {
  Print(os, r.att);
  Fields(os, "no", r.no, "cc", r.cc, "cn", r.cn, r.mw, r.mh, r.md, r.x1, r.y1, r.x2, r.y2);
  os << " \"" << kesmo::Utf16ToUtf8(r.fo) << "\" \"" << kesmo::Utf16ToUtf8(r.st) << '"';
}
inline void Print(std::ostream& os, const TJwwEntPnt& r) {
  Print(os, r.att);
  Fields(os, r.px, r.py);
}
inline void Print(std::ostream& os, const TJwwEntMark& r) {
  Print(os, r.att);
  Fields(os, r.px, r.py, r.bai, r.ang, r.cod);
}
inline void Print(std::ostream& os, const TJwwEntDim& r) {
  Print(os, r.att);
  os << " line (";
  Print(os, r.lin);
  os << ") text (";
  Print(os, r.txt);
  os << ')';
}
inline void Print(std::ostream& os, const TJwwEntBlk& r) {
  Print(os, r.att);
  Fields(os, r.px, r.py);
  os << " \"" << kesmo::Utf16ToUtf8(r.nam) << '"';
}
inline void Print(std::ostream& os, const TJwwEntSld2& r) {
  Print(os, r.att);
  Fields(os, "color", r.Color, r.x1, r.y1, r.x2, r.y2);
}
inline void Print(std::ostream& os, const TJwwEntSld3& r) {
  Print(os, r.att);
  Fields(os, "color", r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
}
inline void Print(std::ostream& os, const TJwwEntSld4& r) {
  Print(os, r.att);
  Fields(os, "color", r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
}
inline void Print(std::ostream& os, const TJwwEntSldC& r) {
  Print(os, r.att);
  Fields(os, "color", r.Color, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl);
}
inline void Print(std::ostream& os, const TJwwEntSldD& r) {
  Print(os, r.att);
  Fields(os, "color", r.Color, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
}

}  // namespace round_trip

inline void PrintTo(const RoundTripEntity& e, std::ostream* os) {
  *os << "kind " << e.yn << " {";
  std::visit([os](const auto& r) { round_trip::Print(*os, r); }, e.record);
  *os << '}';
}

inline void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
