#pragma once
// Room in the entity arrays while a file is read. Growing an array by doubling
// would leave up to half of a large array unused and copy it each time, so while
// a file is read an array that is full grows to the size that the file read so
// far predicts for it, plus a little; only what the rest of the file could
// still fill is ever reserved. The array's length still follows the storage rule.
#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "exchange/DenseMemory.h"

// How far the file being read has got. One is in force on this thread while
// OpenTempFile reads; without one, arrays grow as they always do.
class ReadProgress {
 public:
  explicit ReadProgress(uint64_t total);
  ~ReadProgress();
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  // consumed: bytes of the file handed to the parser, the piece being parsed included.
  void Advance(uint64_t consumed) { consumed_ = std::min(consumed, total_); }
  static const ReadProgress* Current();

  // The capacity an array of count entries should have when it is full: the
  // count projected to the whole file with 2% to spare, in whole blocks of 1000,
  // at least one block more, and no more than the rest of the file could fill
  // (a record takes at least 8 bytes).
  int64_t Projected(int64_t count) const;

 private:
  uint64_t total_, consumed_ = 0;
  const ReadProgress* previous_;
};

// Makes room for one more entry when the next one would start a block beyond
// the array's capacity. Only capacity changes; a failed reservation leaves the
// growth to the storage rule.
template <class T>
void MakeRoom(std::vector<T>& array, int32_t count) {
  const ReadProgress* progress = ReadProgress::Current();
  if (progress == nullptr || count < 0 || count % 1000 != 0) return;
  if (static_cast<std::size_t>(count) + 1000 <= array.capacity()) return;
  const int64_t target = progress->Projected(count);
  try {
    array.reserve(static_cast<std::size_t>(target));
    AdviseDenseUse(array.data(), array.capacity() * sizeof(T));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}
