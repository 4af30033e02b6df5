/*
 * Works out which entities remain after a command has run, by comparing what it was handed with
 * what it returned. Entities carry no identity across the exchange, so each is reduced to a text
 * key of its kind and place, and equal keys are matched one for one. The two results index
 * different drawings: untouched holds positions in drawing, erased holds positions in handed.
 */
#include "host/DrawingLeft.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "host/EntityRecord.h"

namespace kesmo::host {

using kesmo::EntityKind;
using kesmo::KindCode;

namespace {

// Bounds the stated count by the array: a negative EntN gives 0, and one beyond EntNo gives its
// size.
std::size_t Listed(const TJGdata& d) {
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(d.EntN, 0)), d.EntNo.size());
}

// Compares numbers as FloatStr writes them, not as doubles, so digits lost in the text make no
// difference. The blank before each keeps 1, 23 apart from 12, 3.
std::u16string Numbers(std::initializer_list<double> values) {
  std::u16string key;
  for (const double v : values) key += u" " + FloatStr(v);
  return key;
}

std::u16string TextPlace(const TJwwEntText& t) {
  return Numbers({t.x1, t.y1, t.x2, t.y2}) + u"\"" + t.st;
}

// An entity's kind and place in the forms that the exchange file carries them:
// equal for an entity and the same one read back from what a command sent.
std::u16string PlaceKey(const TJGdata& d, const TJwwEntNo& e) {
  // The kind leads the key, because a line and a two-point solid with the same ends would
  // otherwise be equal.
  std::u16string key = IntStr(e.yn);
  // Fields left out of a branch do not count: an entity returned with only those changed still
  // matches the one handed over.
  VisitEntity(d, e, [&](auto, const auto& r) {
    using Record = std::decay_t<decltype(r)>;
    if constexpr (std::is_same_v<Record, TJwwEntLine>) {
      key += Numbers({r.x1, r.y1, r.x2, r.y2});
    } else if constexpr (std::is_same_v<Record, TJwwEntCircle>) {
      key += Numbers({r.cx, r.cy, r.cr});
    } else if constexpr (std::is_same_v<Record, TJwwEntArc>) {
      key += Numbers({r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka});
    } else if constexpr (std::is_same_v<Record, TJwwEntText>) {
      key += TextPlace(r);
    } else if constexpr (std::is_same_v<Record, TJwwEntPnt>) {
      key += Numbers({r.px, r.py});
    } else if constexpr (std::is_same_v<Record, TJwwEntMark>) {
      key += Numbers({r.px, r.py, r.bai, r.ang}) + u" " + IntStr(r.cod);
    } else if constexpr (std::is_same_v<Record, TJwwEntDim>) {
      key += Numbers({r.lin.x1, r.lin.y1, r.lin.x2, r.lin.y2}) + TextPlace(r.txt);
    } else if constexpr (std::is_same_v<Record, TJwwEntBlk>) {
      key += Numbers({r.px, r.py}) + u"\"" + r.nam;
    } else if constexpr (std::is_same_v<Record, TJwwEntSld2>) {
      key += Numbers({r.x1, r.y1, r.x2, r.y2});
    } else if constexpr (std::is_same_v<Record, TJwwEntSld3>) {
      key += Numbers({r.x1, r.y1, r.x2, r.y2, r.x3, r.y3});
    } else if constexpr (std::is_same_v<Record, TJwwEntSld4>) {
      key += Numbers({r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4});
    } else if constexpr (std::is_same_v<Record, TJwwEntSldC>) {
      key += Numbers({r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da}) + u" " + IntStr(r.fl);
    } else if constexpr (std::is_same_v<Record, TJwwEntSldD>) {
      key += Numbers({r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri});
    }
  });
  return key;
}

}  // namespace

DrawingLeft LeaveDrawing(const TJGdata& drawing, const std::vector<std::size_t>& erasedPositions,
                         const TJGdata& handed, const TJGdata& returned) {
  DrawingLeft left;
  std::vector<bool> erased(Listed(drawing), false);
  // Flags make the order of the positions and any repeats irrelevant; a position past the list is
  // ignored.
  for (const std::size_t p : erasedPositions)
    if (p < erased.size()) erased[p] = true;
  for (std::size_t p = 0; p < erased.size(); ++p)
    if (!erased[p]) left.untouched.push_back(p);
  // With no erased positions given, nothing is reported as erased, whatever the command returned.
  if (erasedPositions.empty()) return left;
  // Each entity returned answers for one handed-over entity at its place.
  std::unordered_map<std::u16string, int> sentBack;
  // Counts rather than a set, so that entities lying on one another are told apart by number.
  for (std::size_t p = 0; p < Listed(returned); ++p)
    ++sentBack[PlaceKey(returned, returned.EntNo[p])];
  for (std::size_t p = 0; p < Listed(handed); ++p) {
    // A key never returned is created here with count 0 and so falls to erased. If two identical
    // lines were handed over and one came back, the first uses up the count and the second's
    // position is listed.
    int& n = sentBack[PlaceKey(handed, handed.EntNo[p])];
    if (n > 0)
      --n;
    else
      left.erased.push_back(p);
  }
  return left;
}

}  // namespace kesmo::host
