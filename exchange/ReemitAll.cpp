// Re-emitting every stored entity: in file order (S_EntAll), or with the lines
// of each polyline gathered into their "pl" ... "#" group again (S_EntAllp).
// Escape, tested once per 100 entities, discards the whole command buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/ReemitLookup.h"

namespace reemit = kesmo::reemit;
using kesmo::EntityKind;
using kesmo::KindCode;
using kesmo::KindOfCode;
using kesmo::Overrides;

namespace {

// Sends one entity that is not a polyline line; blocks and unknown kinds send nothing.
void SendListed(TJGdata& g, const TJwwEntNo& e, const Overrides& o) {
  const int32_t i = e.no;
  const std::optional<EntityKind> kind = KindOfCode(e.yn);
  if (!kind) return;
  switch (*kind) {
    case EntityKind::Line:
      return g.S_EntLine(i, o);
    case EntityKind::Circle:
      return g.S_EntCircle(i, o);
    case EntityKind::Arc:
      return g.S_EntArc(i, o);
    case EntityKind::Text:
      return g.S_EntText(i, o);
    case EntityKind::Point:
      return g.S_EntTen(i, o);
    case EntityKind::Marker:
      return g.S_EntMark(i, o);
    case EntityKind::Dimension:
      return g.S_EntDim(i, o);
    case EntityKind::Solid2:
      return g.S_EntSolid2(i, o);
    case EntityKind::Solid3:
      return g.S_EntSolid3(i, o);
    case EntityKind::Solid4:
      return g.S_EntSolid4(i, o);
    case EntityKind::SolidC:
      return g.S_EntSolidC(i, o);
    case EntityKind::SolidE:
      return g.S_EntSolidD(i, o);
    case EntityKind::SolidO:
      return g.S_EntSolidO(i, o);
    case EntityKind::SolidG:
      return g.S_EntSolidG(i, o);
    case EntityKind::Block:
      return;
  }
}

bool EscapeAt(int32_t p) { return p % 100 == 0 && EscPressed(); }

// A line of a polyline group and its position in the entity list.
struct GroupedLine {
  int32_t group;
  int32_t position;
};

// The grouped lines ordered by group number, each group in file order. The
// input is in file order. Bucketing costs memory in proportion to the largest
// group number, so numbers beyond the size of the list are sorted instead.
std::vector<GroupedLine> ByGroup(std::vector<GroupedLine> lines, int32_t largest, int32_t listed) {
  if (largest > listed) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const GroupedLine& a, const GroupedLine& b) { return a.group < b.group; });
    return lines;
  }
  std::vector<int32_t> start(static_cast<std::size_t>(largest) + 2, 0);
  for (const GroupedLine& l : lines) ++start[static_cast<std::size_t>(l.group) + 1];
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<GroupedLine> ordered(lines.size());
  for (const GroupedLine& l : lines)
    ordered[static_cast<std::size_t>(start[static_cast<std::size_t>(l.group)]++)] = l;
  return ordered;
}

}  // namespace

void TJGdata::S_EntAll(const Overrides& o) {
  if (Zusun) SendMem(u"bz");
  const int32_t listed = reemit::ListedCount(*this);
  for (int32_t p = 0; p < listed; ++p) {
    if (EscapeAt(p)) {
      StopJwwGaibu();
      break;
    }
    SendListed(*this, EntNo[static_cast<std::size_t>(p)], o);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

// First every entity and free line in file order; then group by group, by
// increasing number, "pl", the group's lines in file order, "#". Escape is
// tested once per 100 entities in the first pass and once per group number in
// the second, numbers that no line carries included.
void TJGdata::S_EntAllp(const Overrides& o) {
  if (Zusun) SendMem(u"bz");
  int32_t cn = 0;
  int32_t largest = 0;
  bool aborted = false;
  std::vector<GroupedLine> grouped;
  const int32_t listed = reemit::ListedCount(*this);
  for (int32_t p = 0; p < listed; ++p) {
    if (EscapeAt(p)) {
      aborted = true;
      break;
    }
    const TJwwEntNo& e = EntNo[static_cast<std::size_t>(p)];
    if (e.yn != KindCode(EntityKind::Line)) {
      SendListed(*this, e, o);
      continue;
    }
    const TJwwEntLine* line = reemit::ListedLine(*this, p);
    if (line != nullptr && line->CrvNo > 0) {
      largest = std::max(largest, line->CrvNo);
      grouped.push_back({line->CrvNo, p});
    } else {
      S_EntLine(e.no, p, cn, o);
    }
  }

  if (!aborted && largest > 0) {
    const std::vector<GroupedLine> ordered = ByGroup(std::move(grouped), largest, listed);
    const int32_t afterLast = listed + 1;  // a j past the list: the group ends
    std::size_t k = 0;
    for (int64_t c = 1; c <= largest; ++c) {
      if (EscPressed()) {
        aborted = true;
        break;
      }
      cn = 0;
      for (; k < ordered.size() && ordered[k].group == c; ++k) {
        const bool last = k + 1 == ordered.size() || ordered[k + 1].group != c;
        const int32_t j = last ? afterLast : ordered[k + 1].position - 1;
        const TJwwEntNo& e = EntNo[static_cast<std::size_t>(ordered[k].position)];
        S_EntLine(e.no, j, cn, o);
      }
    }
  }
  if (aborted) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
