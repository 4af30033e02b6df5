// Large pages for densely filled memory, through madvise where the system has
// it, and its pages mapped in one call.
#include <sys/mman.h>
#include <unistd.h>

// glibc's allocator settings; <unistd.h> tells whether this is glibc.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>

#include "exchange/DenseMemory.h"

// Linux's synchronous collapse into large pages (from Linux 6.1, which refuses
// it before), which older C libraries do not name.
#if defined(__linux__) && !defined(MADV_COLLAPSE)
#define MADV_COLLAPSE 25
#endif

namespace kesmo {

namespace {

#ifdef MADV_HUGEPAGE
constexpr std::size_t kLargePage = std::size_t{2} << 20;
#else
constexpr std::size_t kLargePage = 0;
#endif

// Applies advice to the part of [begin, begin + bytes) that is made of whole
// units of the given power-of-two size.
void AdviseWhole(std::uintptr_t begin, std::size_t bytes, std::uintptr_t unit, int advice) {
  const std::uintptr_t first = (begin + unit - 1) & ~(unit - 1);
  const std::uintptr_t last = (begin + bytes) & ~(unit - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

std::size_t DenseUnitBytes() { return kLargePage; }

void AdviseDenseUse(void* data, std::size_t bytes, std::size_t writtenNow) {
  if (bytes == 0) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  writtenNow = std::min(writtenNow, bytes);
#ifdef MADV_HUGEPAGE
  // The units that enclose the block. Where the block shares a unit with memory
  // that the system maps apart from it, the advice changes nothing there; where
  // the unit lies in the same mapping (the allocator's heap), it may then get a
  // large page, which backs at most one unit at each end beyond the block.
  const std::uintptr_t first = begin & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + bytes + kLargePage - 1) & ~(kLargePage - 1);
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#ifdef MADV_COLLAPSE
  // The allocator wrote its header into the first unit before the advice, so
  // that unit is mapped with small pages already and would stay so: the units
  // about to be written are made large pages now.
  const std::uintptr_t nowEnd = (begin + writtenNow + kLargePage - 1) & ~(kLargePage - 1);
  if (nowEnd > first) madvise(reinterpret_cast<void*>(first), nowEnd - first, MADV_COLLAPSE);
#endif
#endif
#ifdef MADV_POPULATE_WRITE
  // The pages about to be written are mapped now, in one call, instead of one
  // fault at a time: a fault costs far more than the mapping itself, most of
  // all on a virtual machine. The contents do not change. A system without this
  // advice refuses it, and the pages fault in as before.
  const long page = sysconf(_SC_PAGESIZE);
  if (page > 0) {
    AdviseWhole(begin, writtenNow, static_cast<std::uintptr_t>(page), MADV_POPULATE_WRITE);
  }
#endif
}

void MapLargeBlocksApart() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
  // A fixed threshold also ends glibc's raising of it as blocks are freed.
  static const bool once = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
  static_cast<void>(once);
#endif
}

}  // namespace kesmo
