// The progress of the file being read, and the array sizes projected from it.
#include "exchange/ReaderCapacity.h"

#include <cmath>

namespace kesmo {

namespace {

thread_local ReadProgress* current = nullptr;

}  // namespace

ReadProgress::ReadProgress(uint64_t total)
    : total_(total), budget_(12 * total), previous_(current) {
  current = this;
}

ReadProgress::~ReadProgress() { current = previous_; }

ReadProgress* ReadProgress::Current() { return current; }

std::size_t ReadProgress::Projected(int64_t count, std::size_t elementSize) {
  constexpr int64_t kBlock = 1000;
  constexpr uint64_t kMinRecordBytes = 8;  // "0 0 0 0" and a line end
  constexpr int64_t kFinalFrom = 64000;
  if (consumed_ == 0 || count < 1) return 0;
  // The share of a kind in the part read varies by about 1 / sqrt(count) from
  // its share in the whole file: twice that to spare makes a late second
  // reservation (a copy of the whole array) unlikely, and costs little.
  const double spare = 1.0 + 2.0 / std::sqrt(static_cast<double>(count));
  const double projected = static_cast<double>(count) * spare * static_cast<double>(total_) /
                           static_cast<double>(consumed_);
  const double most = static_cast<double>(count + kBlock) +
                      static_cast<double>((total_ - consumed_) / kMinRecordBytes);
  // An array that will be large first grows to kFinalFrom entries only: its
  // final size then comes from a projection over a good share of the file,
  // which needs little to spare, and what it copies before is small.
  const double step = count < kFinalFrom && projected > 2.0 * kFinalFrom ? kFinalFrom : projected;
  int64_t target =
      std::max<int64_t>(count + kBlock, static_cast<int64_t>(std::min({projected, most, step})));
  target = (target + kBlock - 1) / kBlock * kBlock;
  const uint64_t ahead = static_cast<uint64_t>(target - count) * elementSize;
  if (ahead > budget_) return 0;
  budget_ -= ahead;
  return static_cast<std::size_t>(target);
}

}  // namespace kesmo
