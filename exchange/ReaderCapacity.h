#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Room in the entity arrays while a file is read. Growing a large array by
// doubling would leave up to half of it unused and copy it each time, so while a
// file is read a large array that is full grows to the size that the part of the
// file read so far predicts for it, plus a little. What is reserved ahead of the
// entities is bounded: no more entries than the rest of the file could hold in
// its shortest records, and in all no more bytes than the largest model the
// file could make. Both bounds follow from the record forms of every kind (a
// 6-byte point record, a 12-byte text that takes 168 bytes and an 8-byte list
// entry): a smaller bound would refuse the true size of a file of short
// records, whose arrays would then be copied as they grow and peak at twice
// the model. A reservation is rounded up to whole large pages where they are
// used and the second bound allows it. Room reserved ahead is mapped only as
// it is filled. The arrays' lengths still follow the storage rule; only their
// capacity is chosen here.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

#include "exchange/DenseMemory.h"

namespace kesmo {

// How far the file being read has got. The reader that reads a file holds it
// and hands it to MakeRoom.
class ReadProgress {
 public:
  explicit ReadProgress(uint64_t total);
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  // The line being parsed starts at this offset in the file.
  void At(uint64_t offset) { consumed_ = std::min(offset, total_); }

  // Below this count an array grows by doubling where large pages are not
  // used, which costs little; from it on, the share of its kind in the part
  // read foretells the whole well.
  static constexpr int32_t kProjectFrom = 4000;
  // Where large pages are used, an array whose first block is full moves at
  // once to its projected size, in whole large pages of its own: doubling
  // would pass it through blocks of 2000 and 4000 entries on the allocator's
  // heap, where every 4 KB page faults on its own (three in four of the
  // reader's page faults on the bench file), and copy it on the way; and room
  // reserved ahead costs nothing until it is written, so the wider spare of a
  // projection from fewer entries costs little.
  static constexpr int32_t kRoomFrom = 1000;

  // The capacity for an array of count entries of elementSize bytes that is
  // full: the count projected to the whole file with a little to spare, in
  // whole blocks of 1000, and up to whole large pages where they are used. 0
  // when no more may be reserved ahead, or below kProjectFrom where large pages
  // are not used. array names the array (any address that is its own): where
  // its first call came after the first eighth of the part then read, its kind
  // began late, and the projection takes the rate of the kind since then where
  // that reaches further than its share of all the part read.
  std::size_t Projected(int64_t count, std::size_t elementSize, const void* array = nullptr);

 private:
  // Room for entries count to room, when the budget still holds it (which it
  // then pays for); else 0.
  std::size_t Reserve(int64_t count, int64_t room, std::size_t elementSize);

  // Where each named array first asked for room: the offset and its count.
  struct Start {
    const void* array;
    uint64_t at;
    int64_t count;
  };
  // The start of the array, recorded on its first call; nullptr for an array
  // not named or beyond the arrays kept.
  const Start* StartOf(const void* array, int64_t count);

  uint64_t total_, consumed_ = 0;
  uint64_t budget_;  // bytes that may still be reserved ahead of the entities
  // One for each entity array and the entity list.
  std::array<Start, 16> starts_{};
  std::size_t startCount_ = 0;
};

// Makes room for one more entry when the next one would start a block beyond
// the array's capacity, as progress projects; without progress (nullptr) nothing
// is done. Only capacity changes; when nothing is reserved (or the
// reservation fails) the storage rule grows the array as always. The new block
// is advised before the entries move into it, so that their pages and those of
// the next block are mapped at once; the rest is mapped as it is filled, so
// room reserved for entries that never come costs no memory.
template <class T>
void MakeRoom(std::vector<T>& array, int32_t count, ReadProgress* progress) {
  if (count < ReadProgress::kRoomFrom || count % 1000 != 0) return;
  if (progress == nullptr || static_cast<std::size_t>(count) + 1000 <= array.capacity()) return;
  const std::size_t target = progress->Projected(count, sizeof(T), &array);
  if (target == 0) return;
  try {
    MapLargeBlocksApart();
    std::vector<T> grown;
    grown.reserve(target);
    AdviseDenseUse(grown.data(), grown.capacity() * sizeof(T), (array.size() + 1000) * sizeof(T));
    grown.insert(grown.end(), std::make_move_iterator(array.begin()),
                 std::make_move_iterator(array.end()));
    array.swap(grown);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

}  // namespace kesmo
