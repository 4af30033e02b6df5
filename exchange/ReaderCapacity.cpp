// The progress of the file being read, and the array sizes projected from it.
#include "exchange/ReaderCapacity.h"

#include <algorithm>
#include <cmath>

#include "exchange/DenseMemory.h"
#include "exchange/EntityStore.h"

namespace kesmo {

namespace {

// The fewest bytes of a record that makes an entity ("pt 0 " and a line end):
// the rest of a file can hold no more entities than its bytes over this.
constexpr uint64_t ShortestRecordBytes() {
  std::size_t shortest = kEntityKinds[0].form.ShortestBytes();
  for (const EntityKindInfo& k : kEntityKinds)
    shortest = std::min(shortest, k.form.ShortestBytes());
  return shortest;
}

// The most bytes of model that one byte of the file can become: an entity and
// its list entry over the shortest record of its kind, for the kind where that
// is largest (a dimension, as "msg" and "cs 0 0 0 0 ").
double MostModelBytesPerFileByte() {
  double most = 0;
  ForEachKind([&](auto store) {
    using Store = decltype(store);
    const double bytes = sizeof(typename Store::Record) + sizeof(TJwwEntNo);
    most = std::max(most, bytes / static_cast<double>(KindInfo(Store::kind).form.ShortestBytes()));
  });
  return most;
}

// What the allocator may put before a block in the same mapping.
constexpr uint64_t kAllocatorHeader = 64;

// The entries that fit with the allocator's header into the whole large pages
// that hold count entries. A block that the allocator maps on its own (as
// MapLargeBlocksApart makes it do) then fills its mapping to the end, which
// the system aligns on a large page, so that every unit of it gets one: a unit
// that the array shares with other memory gets none, and filling it costs a
// page fault every 4 KB. Not a whole number of blocks of 1000: the array's
// length follows the storage rule within it, and the entries past the last
// whole block stay unused. Room past the entries written is mapped only when
// a unit is first written, so at most one unit an array is mapped unused.
int64_t InWholeUnits(int64_t count, std::size_t elementSize) {
  const uint64_t unit = DenseUnitBytes();
  if (unit == 0) return count;
  const uint64_t bytes = static_cast<uint64_t>(count) * elementSize + kAllocatorHeader;
  const uint64_t units = (bytes + unit - 1) / unit;
  return static_cast<int64_t>((units * unit - kAllocatorHeader) / elementSize);
}

}  // namespace

// What is reserved ahead in all is bounded by the largest model the file could
// make, with an eighth to spare for the projections' own.
ReadProgress::ReadProgress(uint64_t total)
    : total_(total),
      budget_(
          static_cast<uint64_t>(static_cast<double>(total) * MostModelBytesPerFileByte() * 1.125)) {
}

const ReadProgress::Start* ReadProgress::StartOf(const void* array, int64_t count) {
  if (array == nullptr) return nullptr;
  for (std::size_t k = 0; k < startCount_; ++k) {
    if (starts_[k].array == array) return &starts_[k];
  }
  if (startCount_ == starts_.size()) return nullptr;
  starts_[startCount_] = Start{array, consumed_, count};
  return &starts_[startCount_++];
}

std::size_t ReadProgress::Projected(int64_t count, std::size_t elementSize, const void* array) {
  constexpr int64_t kBlock = 1000;
  constexpr int64_t kFinalFrom = 64000;
  if (consumed_ == 0 || count < 1) return 0;
  const Start* start = StartOf(array, count);
  // Below kProjectFrom, only where large pages are used (see kRoomFrom);
  // elsewhere the storage rule doubles.
  const bool largePages = DenseUnitBytes() != 0;
  if (count < kProjectFrom && !largePages) return 0;
  // The share of a kind in the part read varies by about 1 / sqrt(count) from
  // its share in the whole file: twice that to spare makes a late second
  // reservation (a copy of the whole array) unlikely, and costs little.
  const double spare = 1.0 + 2.0 / std::sqrt(static_cast<double>(count));
  double projected = static_cast<double>(count) * spare * static_cast<double>(total_) /
                     static_cast<double>(consumed_);
  // A kind that began late (its texts all at the end, say): its share of all
  // the part read foretells little of the rest, and the array would move again
  // at every projection; its rate since it began foretells the rest.
  if (start != nullptr && start->at > consumed_ / 8 && consumed_ > start->at &&
      count > start->count) {
    const double since =
        static_cast<double>(count - start->count) / static_cast<double>(consumed_ - start->at);
    projected = std::max(
        projected,
        (static_cast<double>(count) + since * static_cast<double>(total_ - consumed_)) * spare);
  }
  const double most = static_cast<double>(count + kBlock) +
                      static_cast<double>((total_ - consumed_) / ShortestRecordBytes());
  // An array that will be large first grows to kFinalFrom entries only: its
  // final size then comes from a projection over a good share of the file,
  // which needs little to spare, and what it copies before is small. Where
  // large pages are used, room reserved ahead costs nothing until it is
  // written, while a size in between would be written, cleared by the system
  // and copied once more: there only a projection that holds more bytes than
  // the file (a far reach from an early share) takes the step.
  const bool far =
      !largePages || projected * static_cast<double>(elementSize) > static_cast<double>(total_);
  const double step =
      far && count < kFinalFrom && projected > 2.0 * kFinalFrom ? kFinalFrom : projected;
  int64_t target =
      std::max<int64_t>(count + kBlock, static_cast<int64_t>(std::min({projected, most, step})));
  target = (target + kBlock - 1) / kBlock * kBlock;
  // Rounded up to whole large pages, unless the budget allows only the target
  // itself.
  for (const int64_t room : {InWholeUnits(target, elementSize), target}) {
    if (const std::size_t reserved = Reserve(count, room, elementSize)) return reserved;
  }
  return 0;
}

std::size_t ReadProgress::Reserve(int64_t count, int64_t room, std::size_t elementSize) {
  const uint64_t ahead = static_cast<uint64_t>(room - count) * elementSize;
  if (ahead > budget_) return 0;
  budget_ -= ahead;
  return static_cast<std::size_t>(room);
}

}  // namespace kesmo
