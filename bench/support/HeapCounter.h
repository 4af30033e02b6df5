#pragma once
// Heap use of a benchmark program, counted by its replaced global operator new
// and delete (HeapCounter.cpp): every allocation of the program goes through them.
#include <cstddef>

namespace heap {

// Global new calls so far.
std::size_t Allocations();
// Bytes of heap held through global new now.
std::size_t InUse();
// The most bytes held since the last ResetPeak (or the start).
std::size_t Peak();
// Starts a new peak from the bytes held now.
void ResetPeak();

}  // namespace heap
