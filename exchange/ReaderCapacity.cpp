// The progress of the file being read, and the array sizes projected from it.
#include "exchange/ReaderCapacity.h"

namespace {

thread_local const ReadProgress* current = nullptr;

}  // namespace

ReadProgress::ReadProgress(uint64_t total) : total_(total), previous_(current) { current = this; }

ReadProgress::~ReadProgress() { current = previous_; }

const ReadProgress* ReadProgress::Current() { return current; }

int64_t ReadProgress::Projected(int64_t count) const {
  constexpr int64_t kBlock = 1000;
  constexpr uint64_t kMinRecordBytes = 8;  // "0 0 0 0" and a line end
  int64_t target = count + kBlock;
  if (consumed_ > 0) {
    const double projected = static_cast<double>(count) * 1.02 * static_cast<double>(total_) /
                             static_cast<double>(consumed_);
    const auto most = static_cast<double>(count + kBlock) +
                      static_cast<double>((total_ - consumed_) / kMinRecordBytes);
    target = std::max(target, static_cast<int64_t>(std::min(projected, most)));
  }
  return (target + kBlock - 1) / kBlock * kBlock;
}
