#pragma once
// The record that an entry of a drawing's entity list names, handed to a visitor
// with its kind known at compile time.
#include <cstddef>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"

namespace kesmo::host {

// Calls f(store, record) for the record of entry e and returns true; false, and no
// call, when e names no kind or an index beyond its kind's count.
template <class F>
bool VisitEntity(const TJGdata& d, const TJwwEntNo& e, F&& f) {
  bool found = false;
  kesmo::ForEachKind([&](auto store) {
    using Store = decltype(store);
    if (found || e.yn != kesmo::KindCode(Store::kind) || e.no < 0 || e.no >= Store::Count(d) ||
        static_cast<std::size_t>(e.no) >= Store::Array(d).size())
      return;
    found = true;
    f(store, Store::Array(d)[static_cast<std::size_t>(e.no)]);
  });
  return found;
}

}  // namespace kesmo::host
