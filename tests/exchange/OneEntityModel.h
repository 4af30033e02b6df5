/*
 * Fill builds the model by handing finished records to Store, which adds an entity-list entry and
 * the record itself, so the list order is the order of the calls, with kinds ascending from 1 to
 * 15. Att and Text only assemble the values for those records. Sent copies out the lines the model
 * has collected in its buffer.
 */
#pragma once
// A model with one stored entity of every kind at index 0 of its array (two
// texts), each with its own attributes and widths enabled: the re-emission
// tests send them back with and without overrides.
#include <string>
#include <utility>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"

namespace one_entity {

using Lines = std::vector<std::u16string>;

// The copy stops at the count t_MemN rather than at the end of t_Mem, so t_MemN must not exceed
// the buffer's size.
inline Lines Sent(const TJGdata& g) { return {g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN}; }

template <class T>
void Store(TJGdata& g, int32_t yn, std::vector<T>& array, int32_t& count, const T& record) {
  // The entry comes first, while count is still the index the record is about to take: 0 for the
  // first text, 1 for the second.
  g.SetEntNo(yn, count);
  kesmo::GrowByStorageRule(array, count) = record;
}

inline TJwwEntAttr Att(int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                       int32_t bits) {
  return {0, lgrp, lay, col, ltp, wid, bits};
}

inline TJwwEntText Text(TJwwEntAttr at, int32_t cn, double mw, double mh, double md, int32_t cc,
                        std::u16string fo, std::u16string st) {
  TJwwEntText t;
  t.att = at;
  t.no = 1;
  t.cc = cc;
  t.cn = cn;
  t.mw = mw;
  t.mh = mh;
  t.md = md;
  t.x1 = 1;
  t.y1 = 2;
  t.x2 = 0;
  t.y2 = 1;
  t.fo = std::move(fo);
  t.st = std::move(st);
  return t;
}

inline void Fill(TJGdata& g) {
  g.WidF = true;
  Store(g, 1, g.EntLine, g.EntLineN, TJwwEntLine{Att(3, 4, 5, 6, 7, 0), 0, 0, 0, 10, 0});
  Store(g, 2, g.EntCirc, g.EntCircN, TJwwEntCircle{Att(1, 2, 3, 4, 5, 1), 10, 20, 5});
  Store(g, 3, g.EntArc, g.EntArcN, TJwwEntArc{Att(1, 2, 3, 4, 5, 0), 1, 2, 3, 0, 90, 1, 0});
  Store(g, 4, g.EntText, g.EntTextN, Text(Att(1, 2, 2, 9, 9, 4), 3, 3, 3, 0, 4, u"F", u"abc"));
  Store(g, 4, g.EntText, g.EntTextN,
        Text(Att(1, 2, 7, 9, 9, 0), 0, 2.5, 3.5, 0.25, 0, u"G H", u" x"));
  Store(g, 5, g.EntPnt, g.EntPntN, TJwwEntPnt{Att(1, 2, 6, 9, 3, 2), 1, 2});
  Store(g, 6, g.EntMark, g.EntMarkN, TJwwEntMark{Att(1, 2, 6, 9, 3, 0), 1, 2, 0.5, 45, -7});
  TJwwEntDim d;
  // Colour is 99, 4 and 7 in the dimension, its line and its text, so output tells which part a
  // value was taken from.
  d.att = Att(2, 3, 99, 99, 99, 1);
  d.lin = TJwwEntLine{Att(8, 8, 4, 5, 6, 0), 0, 0, 0, 10, 0};
  d.txt = Text(Att(8, 8, 7, 8, 8, 0), 0, 2, 3, 0.5, 1, u"F", u"10");
  d.txt.no = 2;
  Store(g, 7, g.EntDim, g.EntDimN, d);
  Store(g, 8, g.EntBlk, g.EntBlkN, TJwwEntBlk{Att(0, 0, 1, 1, 0, 0), 5, 5, u"Door"});
  Store(g, 9, g.EntSld2, g.EntSld2N, TJwwEntSld2{Att(0, 1, 10, 9, 2, 0), 255, 0, 0, 5, 5});
  Store(g, 10, g.EntSld3, g.EntSld3N, TJwwEntSld3{Att(0, 1, 3, 9, 2, 0), 255, 0, 0, 1, 0, 1, 1});
  Store(g, 11, g.EntSld4, g.EntSld4N,
        TJwwEntSld4{Att(0, 1, 10, 9, 2, 0), 7, 0, 0, 1, 0, 1, 1, 0, 1});
  Store(g, 12, g.EntSldC, g.EntSldCN,
        TJwwEntSldC{Att(0, 1, 10, 9, 2, 0), 8, 1, 2, 3, 1, 0, 0, 90, -1});
  // Kinds 12 and 13 share one record type, as do 14 and 15, so the compiler cannot catch a wrong
  // pairing of code and array.
  Store(g, 13, g.EntSldE, g.EntSldEN,
        TJwwEntSldC{Att(0, 1, 10, 9, 2, 0), 8, 1, 2, 3, 1, 0, 0, 90, 100});
  Store(g, 14, g.EntSldO, g.EntSldON,
        TJwwEntSldD{Att(0, 1, 10, 9, 2, 0), 9, 0, 0, 10, 1, 0, 0, 360, 4});
  Store(g, 15, g.EntSldG, g.EntSldGN,
        TJwwEntSldD{Att(0, 1, 10, 9, 2, 0), 9, 0, 0, 10, 1, 0, 0, 360, 4});
}

}  // namespace one_entity
