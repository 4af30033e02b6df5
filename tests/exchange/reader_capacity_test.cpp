// The capacity that the reader reserves for a large array: the projection in
// blocks of 1000, rounded up to whole large pages where they are used, so that
// the allocator's mapping of the array can be backed by large pages from end
// to end.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "exchange/DenseMemory.h"
#include "exchange/ReaderCapacity.h"

using kesmo::DenseUnitBytes;
using kesmo::ReadProgress;

namespace {

TEST(ReaderCapacity, ReservationsFillWholeLargePages) {
  struct Case {
    const char* what;
    int64_t count;
    std::size_t size;
  };
  // Half of a 1 GiB file read: the projection is about twice the count.
  const Case cases[] = {
      {"64 MB of lines", 500000, 64},
      {"64 MB of 8-byte list entries", 4000000, 8},
      {"1.3 MB of points: half as much again to a whole unit", 14000, 48},
      {"17 MB of texts: a tenth more", 53000, 160},
  };
  for (const Case& c : cases) {
    ReadProgress progress(std::uint64_t{1} << 30);
    progress.At(std::uint64_t{1} << 29);
    const std::size_t room = progress.Projected(c.count, c.size);
    ASSERT_GE(room, static_cast<std::size_t>(c.count) + 1000) << c.what;
    const std::size_t unit = DenseUnitBytes();
    if (unit == 0) {
      EXPECT_EQ(room % 1000, 0u) << c.what;
      continue;
    }
    // The array and the allocator's header fill whole large pages to within one
    // entry, and the rounding added less than one of them to the projection
    // (about twice the count, with a few percent to spare).
    const std::size_t filled = room * c.size + 64;
    EXPECT_LT((unit - filled % unit) % unit, c.size) << c.what;
    const auto projected = static_cast<std::size_t>(c.count) * 21 / 10 + 1000;
    EXPECT_LT(room * c.size, projected * c.size + unit) << c.what;
  }
}

// A full first block: where large pages are used, it moves at once to the
// whole large pages that hold its projection, or one more block where the
// projection is smaller; elsewhere nothing is reserved below kProjectFrom and
// the storage rule doubles the array.
TEST(ReaderCapacity, AFullFirstBlockMovesToItsProjectionInLargePages) {
  struct Case {
    const char* what;
    std::uint64_t consumed;  // of a 1 GiB file
    std::size_t least;       // entries the room must hold
  };
  const Case cases[] = {
      {"the whole file read: one more block", std::uint64_t{1} << 30, 2000},
      // 1000 entries in the first MiB: over a million in the file, and the
      // spare of a projection from 1000 (about 6 %).
      {"a thousandth read: the projection", std::uint64_t{1} << 20, 1000 * 1024 * 106 / 100},
  };
  for (const std::size_t size : {std::size_t{8}, std::size_t{48}, std::size_t{168}}) {
    for (const Case& c : cases) {
      ReadProgress progress(std::uint64_t{1} << 30);
      progress.At(c.consumed);
      const std::size_t room = progress.Projected(1000, size);
      const std::size_t unit = DenseUnitBytes();
      if (unit == 0) {
        EXPECT_EQ(room, 0u) << c.what << ", " << size;
        continue;
      }
      ASSERT_GE(room, c.least) << c.what << ", " << size;
      // Whole large pages to within one entry, and less than one more than
      // the room asked for.
      const std::size_t filled = room * size + 64;
      EXPECT_LT((unit - filled % unit) % unit, size) << c.what << ", " << size;
      EXPECT_LT(room * size, (c.least * 101 / 100 + 1000) * size + unit) << c.what << ", " << size;
    }
  }
}

// A kind whose records all come late in the file, here texts from nine tenths
// of a 48 MB file on: its share of the part read foretells almost nothing of
// what follows, so each projection reached a little beyond its count and the
// array moved (was copied, and its new pages cleared) nine times on its way to
// 100,000 entries. The rate of the kind since it began foretells the rest.
TEST(ReaderCapacity, AKindThatBeginsLateMovesFewTimes) {
  constexpr std::uint64_t kTotal = 48000000, kStart = kTotal / 10 * 9;
  constexpr std::int64_t kFinal = 100000;
  constexpr std::size_t kSize = 168;
  const int dummy = 0;  // the array's identity
  ReadProgress progress(kTotal);
  // The storage rule's calls: one whenever the next block would not fit.
  std::int64_t capacity = 1000;
  int moves = 0;
  for (std::int64_t count = 1000; count < kFinal; count += 1000) {
    if (count + 1000 <= capacity) continue;
    progress.At(kStart + (kTotal - kStart) * static_cast<std::uint64_t>(count) / kFinal);
    const std::size_t room = progress.Projected(count, kSize, &dummy);
    capacity = room != 0 ? static_cast<std::int64_t>(room) : 2 * capacity;
    ++moves;
  }
  EXPECT_LE(moves, 3);
  // And not much more room than the kind fills: its spare and whole large pages.
  const std::size_t unit = DenseUnitBytes();
  EXPECT_LT(static_cast<std::size_t>(capacity) * kSize, kFinal * kSize * 11 / 10 + unit);
}

// A kind found from the file's start is projected from its share of the part
// read, as before, whether or not the array is named.
TEST(ReaderCapacity, AKindFromTheStartKeepsItsShare) {
  const int dummy = 0;
  ReadProgress named(std::uint64_t{1} << 30), unnamed(std::uint64_t{1} << 30);
  for (ReadProgress* p : {&named, &unnamed}) p->At(std::uint64_t{1} << 20);
  EXPECT_EQ(named.Projected(1000, 48, &dummy), unnamed.Projected(1000, 48));
  for (ReadProgress* p : {&named, &unnamed}) p->At(std::uint64_t{1} << 28);
  EXPECT_EQ(named.Projected(300000, 48, &dummy), unnamed.Projected(300000, 48));
}

}  // namespace
