// Windows gives large pages only to privileged processes; the hint is ignored.
#include "exchange/DenseMemory.h"

namespace kesmo {

void AdviseDenseUse(void*, std::size_t, std::size_t) {}

}  // namespace kesmo
