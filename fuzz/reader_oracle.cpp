/*
 * Two independent checks on a model read from an exchange file: its counts and entity list are
 * tested for consistency on their own, and its fields are compared with a second, plainer reading
 * of the same bytes.
 */
#include "fuzz/reader_oracle.h"

#include <cstddef>
#include <cstdint>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/ModelCompare.h"
#include "tests/common/ReferenceReader.h"

using kesmo::ForEachKind;
using kesmo::kEntityKindCount;
using kesmo::KindOfCode;

void CheckInvariants(const TJGdata& g) {
  int32_t listed[kEntityKindCount + 1] = {};
  FuzzCheck(g.EntN >= 0 && static_cast<std::size_t>(g.EntN) <= g.EntNo.size());
  for (std::size_t k = 0; k < static_cast<std::size_t>(g.EntN); ++k) {
    const TJwwEntNo& e = g.EntNo[k];
    FuzzCheck(KindOfCode(e.yn).has_value());
    // The slot holds how many entries of this kind came before, so numbers run 0, 1, 2 within a
    // kind even when other kinds stand between them.
    FuzzCheck(e.no == listed[e.yn]);
    ++listed[e.yn];
  }
  ForEachKind([&](auto store) {
    using Store = decltype(store);
    const int32_t count = Store::Count(g);
    FuzzCheck(count >= 0 && static_cast<std::size_t>(count) <= Store::Array(g).size());
    FuzzCheck(Store::Array(g).size() % 1000 == 0);
    // With the numbering above, equal totals mean each stored entity is listed exactly once.
    FuzzCheck(listed[KindCode(Store::kind)] == count);
  });
}

void CheckAgainstReference(TJGdata& read, TJGdata& reference, std::string_view bytes) {
  reference.DataInit();
  ReadReference(reference, bytes);
  FuzzCheck(model_compare::FirstDifference(read, reference).empty());
}
