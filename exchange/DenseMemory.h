#pragma once
// Internal to the exchange library (the reader benchmark's floor allocates as
// the reader does): not for use elsewhere.
// Tells the system that a large block of memory is about to be filled from
// start to end, so that it may back it with large pages, and maps its first
// `writtenNow` bytes, which are about to be written, in one call: filling the
// reader's entity arrays then costs far fewer page faults. The rest of the block
// is reserved ahead and may never be filled, so it stays unmapped until written.
#include <cstddef>

namespace kesmo {

void AdviseDenseUse(void* data, std::size_t bytes, std::size_t writtenNow);

}  // namespace kesmo
