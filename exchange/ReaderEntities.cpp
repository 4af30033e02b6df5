// The exchange file's entity records: which lines are entities, the fields each
// fills, polyline and dimension grouping, and the reduction of degenerate solids.
// Which record is which kind is the kinds table's record form, read through
// the tables that ReaderKeywords.h makes from it.
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "exchange/EntityStore.h"
#include "exchange/ReaderCapacity.h"
#include "exchange/ReaderKeywords.h"
#include "exchange/ReaderRules.h"

namespace kesmo {

namespace {

struct Pt {
  double x, y;
};

bool Same(Pt p, Pt q) { return std::fabs(p.x - q.x) <= 1e-12 && std::fabs(p.y - q.y) <= 1e-12; }

}  // namespace

// Whether the storage rule's next entry of the array lies inside the block
// already made: the count is within a block, not at its end, and below the length.
template <class T>
bool InsideBlock(const std::vector<T>& array, int32_t count) {
  return count > 0 && count % 1000 != 0 && static_cast<std::size_t>(count) < array.size();
}

template <EntityKind K>
inline typename KindStoreOf<K>::Record& TempLineReader::New(TJGdata& g) {
  using Store = KindStoreOf<K>;
  auto& array = Store::Array(g);
  int32_t& count = Store::Count(g);
  if (InsideBlock(g.EntNo, g.EntN) && InsideBlock(array, count)) {
    // Neither array grows nor makes room: the storage rule only counts.
    g.EntNo[static_cast<std::size_t>(g.EntN++)] = TJwwEntNo{KindCode(K), count};
    auto& e = array[static_cast<std::size_t>(count++)];
    g.SetEntAttr(e.att);
    return e;
  }
  return NewStartingBlock<K>(g);
}

template <EntityKind K>
typename KindStoreOf<K>::Record& TempLineReader::NewStartingBlock(TJGdata& g) {
  using Store = KindStoreOf<K>;
  MakeRoom(g.EntNo, g.EntN, progress_);
  MakeRoom(Store::Array(g), Store::Count(g), progress_);
  return NewEntity(g, Store{});
}

void TempLineReader::EndEntity(TJGdata& g) {
  g.w_Attr = 0;
  g.w_IPNo = 0;
  g.w_CrvFl = false;
  g.w_DimFl = false;
}

template <class Tokens>
void TempLineReader::ReadEntity(TJGdata& g, const Tokens& t) {
  const auto key = t.Keyword();
  const std::optional<EntityKind> kind = ClassifyRecord(key, t.Count() - 1, g.w_DimFl);
  if (!kind) return;
  switch (*kind) {
    case EntityKind::Line:
      ReadLine(g, t);  // a polyline or a dimension stays open across its line
      return;
    case EntityKind::Circle: {
      auto& c = New<EntityKind::Circle>(g);
      c.cx = t.Num(1);
      c.cy = t.Num(2);
      c.cr = t.Num(3);
      break;
    }
    case EntityKind::Arc: {
      auto& a = New<EntityKind::Arc>(g);
      a.cx = t.Num(1);
      a.cy = t.Num(2);
      a.cr = t.Num(3);
      a.sa = t.Num(4);
      a.ea = t.Num(5);
      a.he = t.Num(6);
      a.ka = t.Num(7);
      break;
    }
    case EntityKind::Text:
      ReadText(g, t, ClassifyTextKind(key));
      break;
    case EntityKind::Dimension:
      ReadDimension(g, t);
      break;
    case EntityKind::Point: {
      auto& p = New<EntityKind::Point>(g);
      p.att.Col = g.w_PtCol;
      p.px = t.Num(1);
      p.py = t.Num(2);
      break;
    }
    case EntityKind::Marker: {
      auto& m = New<EntityKind::Marker>(g);
      m.att.Col = g.w_PtCol;
      m.px = t.Num(1);
      m.py = t.Num(2);
      m.bai = t.Num(3);
      m.ang = t.Num(4);
      m.cod = t.Int(5);
      break;
    }
    case EntityKind::Block: {
      auto& b = New<EntityKind::Block>(g);
      b.px = t.Num(1);
      b.py = t.Num(2);
      t.TextInto(3, b.nam);
      break;
    }
    case EntityKind::Solid2:
    case EntityKind::Solid3:
    case EntityKind::Solid4:
      ReadSolid(g, t);  // stored as the solid that its corners reduce to
      break;
    case EntityKind::SolidC:
      ReadArcSolid(New<EntityKind::SolidC>(g), g, t);
      break;
    case EntityKind::SolidE:
      ReadArcSolid(New<EntityKind::SolidE>(g), g, t);
      break;
    case EntityKind::SolidO:
      ReadRingSolid(New<EntityKind::SolidO>(g), g, t);
      break;
    case EntityKind::SolidG:
      ReadRingSolid(New<EntityKind::SolidG>(g), g, t);
      break;
  }
  EndEntity(g);
}

template <class Record, class Tokens>
void TempLineReader::ReadCircularSolid(Record& s, const TJGdata& g, const Tokens& t) {
  s.Color = g.w_SlCol;
  s.cx = t.Num(1);
  s.cy = t.Num(2);
  s.cr = t.Num(3);
  s.he = t.Num(4);
  s.ka = t.Num(5);
  s.sa = t.Num(6);
  s.da = t.Num(7);
}

template <class Tokens>
void TempLineReader::ReadArcSolid(TJwwEntSldC& s, const TJGdata& g, const Tokens& t) {
  ReadCircularSolid(s, g, t);
  s.fl = t.Int(8);
}

template <class Tokens>
void TempLineReader::ReadRingSolid(TJwwEntSldD& s, const TJGdata& g, const Tokens& t) {
  ReadCircularSolid(s, g, t);
  s.ri = t.Num(8);
}

template <class Tokens>
void TempLineReader::ReadText(TJGdata& g, const Tokens& t, int32_t no) {
  auto& text = New<EntityKind::Text>(g);
  g.FillText(text, no, t.Num(1), t.Num(2), t.Num(3), t.Num(4), {});
  t.TextInto(5, text.st);  // decoded straight into the record
}

template <class Tokens>
void TempLineReader::ReadDimension(TJGdata& g, const Tokens& t) {
  auto& d = New<EntityKind::Dimension>(g);
  d.lin = g.EntSunLine;
  d.lin.CrvNo = 0;
  g.SetEntAttr(d.txt.att);
  // The dimension's text is a text of the kind its keyword ("cs") names.
  constexpr int32_t kDimensionText = TextKindOf(KindInfo(EntityKind::Dimension).form.keywords[0]);
  g.FillText(d.txt, kDimensionText, t.Num(1), t.Num(2), t.Num(3), t.Num(4), {});
  t.TextInto(5, d.txt.st);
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
    auto& l = New<EntityKind::Line>(g);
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
    auto& s = New<EntityKind::Solid2>(g);
    s.Color = g.w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
  };
  auto three = [&](Pt a, Pt b, Pt c) {
    auto& s = New<EntityKind::Solid3>(g);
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
      auto& s = New<EntityKind::Solid4>(g);
      s.Color = g.w_SlCol;
      s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y;
      s.x3 = p3.x, s.y3 = p3.y, s.x4 = p4.x, s.y4 = p4.y;
    }
  }
}

#define KESMO_INSTANTIATE(Tokens) template void TempLineReader::ReadEntity(TJGdata&, const Tokens&);
KESMO_FOR_EACH_TOKENS(KESMO_INSTANTIATE)
#undef KESMO_INSTANTIATE

}  // namespace kesmo
