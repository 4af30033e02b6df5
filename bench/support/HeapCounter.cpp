/*
 * Replaces the global operator new and delete with versions over malloc and free that keep
 * process-wide counters. Sizes come from malloc_usable_size, so the byte figures are what the
 * allocator reports, which can exceed the request.
 */
#include "bench/support/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};
}  // namespace

namespace heap {
std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
std::size_t InUse() { return g_inUse.load(std::memory_order_relaxed); }
std::size_t Peak() { return g_peak.load(std::memory_order_relaxed); }
void ResetPeak() { g_peak.store(InUse(), std::memory_order_relaxed); }
}  // namespace heap

void* operator new(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t now =
      g_inUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  std::size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop stops once another thread has stored a value at
  // least as high.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

// The replaced operator new allocates with malloc, so free is the matching
// release; g++ flags free() after an inlined replacement new all the same.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  // The size must be read while the block is still allocated.
  g_inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
