// The exchange file's entity records: which lines are entities, the fields each
// fills, polyline and dimension grouping, and the reduction of degenerate solids.
#include <cmath>
#include <string_view>

#include "exchange/ReaderCapacity.h"
#include "exchange/ReaderRules.h"
#include "util/MyFunc.h"

namespace {

// Text kind by keyword: "ch" 0, "cv" 1, ... "c2" 9; -1 for any other token.
int32_t TextKind(std::u16string_view key) {
  static constexpr std::u16string_view kKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                  u"cp", u"ct", u"ck", u"cz", u"c2"};
  for (int32_t i = 0; i < 10; ++i) {
    if (key == kKeys[i]) return i;
  }
  return -1;
}

struct Pt {
  double x, y;
};

bool Same(Pt p, Pt q) { return std::fabs(p.x - q.x) <= 1e-12 && std::fabs(p.y - q.y) <= 1e-12; }

}  // namespace

void TempLineReader::EndEntity(TJGdata& g) {
  g.w_Attr = 0;
  g.w_IPNo = 0;
  g.w_CrvFl = false;
  g.w_DimFl = false;
}

namespace {

// Lists a new entity of kind yn, appends it to its array and gives it the
// attributes in force.
template <class T>
T& NewEntity(TJGdata& g, int32_t yn, std::vector<T>& array, int32_t& count) {
  MakeRoom(g.EntNo, g.EntN);
  g.SetEntNo(yn, count);
  MakeRoom(array, count);
  T& e = GrowByStorageRule(array, count);
  g.SetEntAttr(e.att);
  return e;
}

}  // namespace

template <class Tokens>
void TempLineReader::ReadEntity(TJGdata& g, const Tokens& t) {
  const std::u16string_view key = t.Key();
  const int n = t.Count();
  if (key == u"ci" && n == 4) {
    auto& c = NewEntity(g, 2, g.EntCirc, g.EntCircN);
    c.cx = t.Num(1);
    c.cy = t.Num(2);
    c.cr = t.Num(3);
  } else if (key == u"ci" && n >= 8) {
    auto& a = NewEntity(g, 3, g.EntArc, g.EntArcN);
    a.cx = t.Num(1);
    a.cy = t.Num(2);
    a.cr = t.Num(3);
    a.sa = t.Num(4);
    a.ea = t.Num(5);
    a.he = t.Num(6);
    a.ka = t.Num(7);
  } else if (const int32_t kind = TextKind(key); kind >= 0 && n >= 6) {
    if (kind == 2 && g.w_DimFl) {
      ReadDimension(g, t);
    } else {
      ReadText(g, t, kind);
    }
  } else if (key == u"pt" && n == 3) {
    auto& p = NewEntity(g, 5, g.EntPnt, g.EntPntN);
    p.att.Col = g.w_PtCol;
    p.px = t.Num(1);
    p.py = t.Num(2);
  } else if (key == u"pt" && n >= 6) {
    auto& m = NewEntity(g, 6, g.EntMark, g.EntMarkN);
    m.att.Col = g.w_PtCol;
    m.px = t.Num(1);
    m.py = t.Num(2);
    m.bai = t.Num(3);
    m.ang = t.Num(4);
    m.cod = t.Int(5);
  } else if (key == u"BL" && n >= 4) {
    auto& b = NewEntity(g, 8, g.EntBlk, g.EntBlkN);
    b.px = t.Num(1);
    b.py = t.Num(2);
    b.nam = t.Text(3);
  } else if (key == u"sl" && (n == 5 || n == 7 || n >= 9)) {
    ReadSolid(g, t);
    return;
  } else if ((key == u"sc" || key == u"se") && n >= 9) {
    auto& s = key == u"sc" ? NewEntity(g, 12, g.EntSldC, g.EntSldCN)
                           : NewEntity(g, 13, g.EntSldE, g.EntSldEN);
    s.Color = g.w_SlCol;
    s.cx = t.Num(1);
    s.cy = t.Num(2);
    s.cr = t.Num(3);
    s.he = t.Num(4);
    s.ka = t.Num(5);
    s.sa = t.Num(6);
    s.da = t.Num(7);
    s.fl = t.Int(8);
  } else if ((key == u"so" || key == u"sg") && n >= 9) {
    auto& s = key == u"so" ? NewEntity(g, 14, g.EntSldO, g.EntSldON)
                           : NewEntity(g, 15, g.EntSldG, g.EntSldGN);
    s.Color = g.w_SlCol;
    s.cx = t.Num(1);
    s.cy = t.Num(2);
    s.cr = t.Num(3);
    s.he = t.Num(4);
    s.ka = t.Num(5);
    s.sa = t.Num(6);
    s.da = t.Num(7);
    s.ri = t.Num(8);
  } else if (n == 4) {
    ReadLine(g, t);
    return;
  } else {
    return;
  }
  EndEntity(g);
}

template <class Tokens>
void TempLineReader::ReadText(TJGdata& g, const Tokens& t, int32_t no) {
  g.FillText(NewEntity(g, 4, g.EntText, g.EntTextN), no, t.Num(1), t.Num(2), t.Num(3), t.Num(4),
             t.Text(5));
}

template <class Tokens>
void TempLineReader::ReadDimension(TJGdata& g, const Tokens& t) {
  auto& d = NewEntity(g, 7, g.EntDim, g.EntDimN);
  d.lin = g.EntSunLine;
  d.lin.CrvNo = 0;
  g.SetEntAttr(d.txt.att);
  g.FillText(d.txt, 2, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Text(5));
}

template <class Tokens>
void TempLineReader::ReadLine(TJGdata& g, const Tokens& t) {
  if (g.w_DimFl) {
    // The line of the open dimension: kept until its text arrives.
    g.SetEntAttr(g.EntSunLine.att);
    g.EntSunLine.CrvNo = 0;
    g.EntSunLine.x1 = t.Num(0);
    g.EntSunLine.y1 = t.Num(1);
    g.EntSunLine.x2 = t.Num(2);
    g.EntSunLine.y2 = t.Num(3);
  } else {
    auto& l = NewEntity(g, 1, g.EntLine, g.EntLineN);
    l.CrvNo = g.w_CrvFl ? g.w_CrvNo : 0;
    l.x1 = t.Num(0);
    l.y1 = t.Num(1);
    l.x2 = t.Num(2);
    l.y2 = t.Num(3);
  }
  // A polyline or dimension stays open across its line.
  g.w_Attr = 0;
  g.w_IPNo = 0;
}

template <class Tokens>
void TempLineReader::ReadSolid(TJGdata& g, const Tokens& t) {
  const int n = t.Count();
  const Pt p1{t.Num(1), t.Num(2)}, p2{t.Num(3), t.Num(4)};
  auto two = [&](Pt a, Pt b) {
    auto& s = NewEntity(g, 9, g.EntSld2, g.EntSld2N);
    s.Color = g.w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
  };
  auto three = [&](Pt a, Pt b, Pt c) {
    auto& s = NewEntity(g, 10, g.EntSld3, g.EntSld3N);
    s.Color = g.w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
  };
  if (n == 5) {
    two(p1, p2);
  } else if (n == 7) {
    const Pt p3{t.Num(5), t.Num(6)};
    if (Same(p1, p2)) {
      two(p1, p3);
    } else if (Same(p2, p3)) {
      two(p1, p2);
    } else {
      three(p1, p2, p3);
    }
  } else {
    const Pt p3{t.Num(5), t.Num(6)}, p4{t.Num(7), t.Num(8)};
    if (Same(p1, p2) && Same(p1, p3)) {
      two(p1, p4);
    } else if (Same(p2, p3) && Same(p2, p4)) {
      two(p1, p2);
    } else if (Same(p1, p2) && Same(p3, p4)) {
      two(p1, p3);
    } else if (Same(p4, p1) || Same(p4, p2) || Same(p4, p3)) {
      three(p1, p2, p3);
    } else if (Same(p3, p1) || Same(p3, p2)) {
      three(p1, p2, p4);
    } else if (Same(p2, p1)) {
      three(p1, p3, p4);
    } else {
      auto& s = NewEntity(g, 11, g.EntSld4, g.EntSld4N);
      s.Color = g.w_SlCol;
      s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y;
      s.x3 = p3.x, s.y3 = p3.y, s.x4 = p4.x, s.y4 = p4.y;
    }
  }
  EndEntity(g);
}

#define KESMO_INSTANTIATE(Tokens) template void TempLineReader::ReadEntity(TJGdata&, const Tokens&);
KESMO_FOR_EACH_TOKENS(KESMO_INSTANTIATE)
#undef KESMO_INSTANTIATE
