// Windows gives large pages only to privileged processes; the hint is ignored
// and reservations are not rounded for them.
#include "exchange/DenseMemory.h"

namespace kesmo {

std::size_t DenseUnitBytes() { return 0; }

void AdviseDenseUse(void*, std::size_t, std::size_t) {}

void MapLargeBlocksApart() {}

}  // namespace kesmo
