// Large pages for densely filled memory, through madvise where the system has
// it, and its pages mapped in one call.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "exchange/DenseMemory.h"

namespace kesmo {

namespace {

// Applies advice to the part of [begin, begin + bytes) that is made of whole
// units of the given power-of-two size.
void AdviseWhole(std::uintptr_t begin, std::size_t bytes, std::uintptr_t unit, int advice) {
  const std::uintptr_t first = (begin + unit - 1) & ~(unit - 1);
  const std::uintptr_t last = (begin + bytes) & ~(unit - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

void AdviseDenseUse(void* data, std::size_t bytes, std::size_t writtenNow) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
#ifdef MADV_HUGEPAGE
  // Only whole large pages inside the block can be advised.
  AdviseWhole(begin, bytes, std::uintptr_t{2} << 20, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  // The pages about to be written are mapped now, in one call, instead of one
  // fault at a time: a fault costs far more than the mapping itself, most of
  // all on a virtual machine. The contents do not change. A system without this
  // advice refuses it, and the pages fault in as before.
  const long page = sysconf(_SC_PAGESIZE);
  if (page > 0) {
    AdviseWhole(begin, std::min(writtenNow, bytes), static_cast<std::uintptr_t>(page),
                MADV_POPULATE_WRITE);
  }
#endif
}

}  // namespace kesmo
