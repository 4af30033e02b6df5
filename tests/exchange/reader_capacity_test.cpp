// The capacity that the reader reserves for a large array: the projection in
// blocks of 1000, rounded up to whole large pages where they are used and that
// costs at most a 32nd more, so that the allocator's mapping of the array can be
// backed by large pages from end to end.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "exchange/DenseMemory.h"
#include "exchange/ReaderCapacity.h"

using kesmo::DenseUnitBytes;
using kesmo::ReadProgress;

namespace {

TEST(ReaderCapacity, ReservationsFillWholeLargePagesWhereThatCostsLittle) {
  struct Case {
    const char* what;
    int64_t count;
    std::size_t size;
    bool rounded;  // where large pages are used
  };
  // Half of a 1 GiB file read: the projection is about twice the count.
  const Case cases[] = {
      {"64 MB of lines: a 32nd covers the rounding", 500000, 64, true},
      {"64 MB of 8-byte list entries", 4000000, 8, true},
      {"1.3 MB of points: rounding would take half as much again", 14000, 48, false},
      {"17 MB of texts: rounding would take a tenth more", 53000, 160, false},
  };
  for (const Case& c : cases) {
    ReadProgress progress(std::uint64_t{1} << 30);
    progress.At(std::uint64_t{1} << 29);
    const std::size_t room = progress.Projected(c.count, c.size);
    ASSERT_GE(room, static_cast<std::size_t>(c.count) + 1000) << c.what;
    const std::size_t unit = DenseUnitBytes();
    if (unit == 0 || !c.rounded) {
      EXPECT_EQ(room % 1000, 0u) << c.what;
      continue;
    }
    // The array and the allocator's header fill whole large pages to within one
    // entry, and the rounding took at most a 32nd of the projection.
    EXPECT_LT((room * c.size + 64) % unit, c.size) << c.what;
    const std::size_t blocks = room / 1000 * 1000;
    EXPECT_LE(room, blocks + blocks / 32) << c.what;
  }
}

}  // namespace
