// Large pages for densely filled memory, through madvise where the system has it.
#include <sys/mman.h>

#include <cstdint>

#include "exchange/DenseMemory.h"

void AdviseDenseUse(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only whole large pages inside the block can be advised.
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}
