// The exchange file's entity records: which lines are entities, the fields each
// fills, polyline and dimension grouping, and the reduction of degenerate solids.
#include <cmath>
#include <string_view>

#include "exchange/ReaderNumbers.h"
#include "exchange/ReaderRules.h"
#include "util/MyFunc.h"

namespace {

double Num(const TempLineTokens& t, int k) { return ReadNumber(t[k]); }
int32_t Int(const TempLineTokens& t, int k) { return ReadInteger(t[k]); }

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
  g.SetEntNo(yn, count);
  T& e = GrowByStorageRule(array, count);
  g.SetEntAttr(e.att);
  return e;
}

}  // namespace

void TempLineReader::ReadEntity(TJGdata& g, const TempLineTokens& t) {
  const std::u16string_view key = t[0];
  const int n = t.Count();
  if (key == u"ci" && n == 4) {
    auto& c = NewEntity(g, 2, g.EntCirc, g.EntCircN);
    c.cx = Num(t, 1);
    c.cy = Num(t, 2);
    c.cr = Num(t, 3);
  } else if (key == u"ci" && n >= 8) {
    auto& a = NewEntity(g, 3, g.EntArc, g.EntArcN);
    a.cx = Num(t, 1);
    a.cy = Num(t, 2);
    a.cr = Num(t, 3);
    a.sa = Num(t, 4);
    a.ea = Num(t, 5);
    a.he = Num(t, 6);
    a.ka = Num(t, 7);
  } else if (const int32_t kind = TextKind(key); kind >= 0 && n >= 6) {
    if (kind == 2 && g.w_DimFl) {
      ReadDimension(g, t);
    } else {
      ReadText(g, t, kind);
    }
  } else if (key == u"pt" && n == 3) {
    auto& p = NewEntity(g, 5, g.EntPnt, g.EntPntN);
    p.att.Col = g.w_PtCol;
    p.px = Num(t, 1);
    p.py = Num(t, 2);
  } else if (key == u"pt" && n >= 6) {
    auto& m = NewEntity(g, 6, g.EntMark, g.EntMarkN);
    m.att.Col = g.w_PtCol;
    m.px = Num(t, 1);
    m.py = Num(t, 2);
    m.bai = Num(t, 3);
    m.ang = Num(t, 4);
    m.cod = Int(t, 5);
  } else if (key == u"BL" && n >= 4) {
    auto& b = NewEntity(g, 8, g.EntBlk, g.EntBlkN);
    b.px = Num(t, 1);
    b.py = Num(t, 2);
    b.nam = t[3];
  } else if (key == u"sl" && (n == 5 || n == 7 || n >= 9)) {
    ReadSolid(g, t);
    return;
  } else if ((key == u"sc" || key == u"se") && n >= 9) {
    auto& s = key == u"sc" ? NewEntity(g, 12, g.EntSldC, g.EntSldCN)
                           : NewEntity(g, 13, g.EntSldE, g.EntSldEN);
    s.Color = g.w_SlCol;
    s.cx = Num(t, 1);
    s.cy = Num(t, 2);
    s.cr = Num(t, 3);
    s.he = Num(t, 4);
    s.ka = Num(t, 5);
    s.sa = Num(t, 6);
    s.da = Num(t, 7);
    s.fl = Int(t, 8);
  } else if ((key == u"so" || key == u"sg") && n >= 9) {
    auto& s = key == u"so" ? NewEntity(g, 14, g.EntSldO, g.EntSldON)
                           : NewEntity(g, 15, g.EntSldG, g.EntSldGN);
    s.Color = g.w_SlCol;
    s.cx = Num(t, 1);
    s.cy = Num(t, 2);
    s.cr = Num(t, 3);
    s.he = Num(t, 4);
    s.ka = Num(t, 5);
    s.sa = Num(t, 6);
    s.da = Num(t, 7);
    s.ri = Num(t, 8);
  } else if (n == 4) {
    ReadLine(g, t);
    return;
  } else {
    return;
  }
  EndEntity(g);
}

void TempLineReader::FillText(TJGdata& g, TJwwEntText& x, const TempLineTokens& t, int32_t no) {
  g.FillText(x, no, Num(t, 1), Num(t, 2), Num(t, 3), Num(t, 4), t[5]);
}

void TempLineReader::ReadText(TJGdata& g, const TempLineTokens& t, int32_t no) {
  FillText(g, NewEntity(g, 4, g.EntText, g.EntTextN), t, no);
}

void TempLineReader::ReadDimension(TJGdata& g, const TempLineTokens& t) {
  auto& d = NewEntity(g, 7, g.EntDim, g.EntDimN);
  d.lin = g.EntSunLine;
  d.lin.CrvNo = 0;
  g.SetEntAttr(d.txt.att);
  FillText(g, d.txt, t, 2);
}

void TempLineReader::ReadLine(TJGdata& g, const TempLineTokens& t) {
  if (g.w_DimFl) {
    // The line of the open dimension: kept until its text arrives.
    g.SetEntAttr(g.EntSunLine.att);
    g.EntSunLine.CrvNo = 0;
    g.EntSunLine.x1 = Num(t, 0);
    g.EntSunLine.y1 = Num(t, 1);
    g.EntSunLine.x2 = Num(t, 2);
    g.EntSunLine.y2 = Num(t, 3);
  } else {
    auto& l = NewEntity(g, 1, g.EntLine, g.EntLineN);
    l.CrvNo = g.w_CrvFl ? g.w_CrvNo : 0;
    l.x1 = Num(t, 0);
    l.y1 = Num(t, 1);
    l.x2 = Num(t, 2);
    l.y2 = Num(t, 3);
  }
  // A polyline or dimension stays open across its line.
  g.w_Attr = 0;
  g.w_IPNo = 0;
}

void TempLineReader::ReadSolid(TJGdata& g, const TempLineTokens& t) {
  const int n = t.Count();
  const Pt p1{Num(t, 1), Num(t, 2)}, p2{Num(t, 3), Num(t, 4)};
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
    const Pt p3{Num(t, 5), Num(t, 6)};
    if (Same(p1, p2)) {
      two(p1, p3);
    } else if (Same(p2, p3)) {
      two(p1, p2);
    } else {
      three(p1, p2, p3);
    }
  } else {
    const Pt p3{Num(t, 5), Num(t, 6)}, p4{Num(t, 7), Num(t, 8)};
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
