#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Safe lookups into the entity store for the re-emission operations: indices
// come from callers and from the entity list, and only valid entries are used.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

namespace reemit {

// Entry i of a kind's array, or nullptr when i is not below both its count and
// its length.
template <class T>
const T* StoredAt(const std::vector<T>& array, int32_t count, int32_t i) {
  if (i < 0 || i >= count || static_cast<std::size_t>(i) >= array.size()) return nullptr;
  return &array[static_cast<std::size_t>(i)];
}

// Number of valid entries of the entity list.
inline int32_t ListedCount(const TJGdata& g) {
  const auto held = static_cast<int32_t>(std::min<std::size_t>(g.EntNo.size(), INT32_MAX));
  return std::clamp(g.EntN, 0, held);
}

// The line that position p of the entity list names, or nullptr when that entry
// is not a valid line.
inline const TJwwEntLine* ListedLine(const TJGdata& g, int32_t p) {
  if (p < 0 || p >= ListedCount(g)) return nullptr;
  const TJwwEntNo& e = g.EntNo[static_cast<std::size_t>(p)];
  return e.yn == KindCode(EntityKind::Line) ? StoredAt(g.EntLine, g.EntLineN, e.no) : nullptr;
}

}  // namespace reemit

}  // namespace kesmo
