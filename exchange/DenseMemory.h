#pragma once
// Internal to the exchange library (the reader benchmark's floor allocates as
// the reader does): not for use elsewhere.
// Tells the system that a large block of memory is about to be filled from
// start to end, so that it may back it with large pages and map it at once:
// filling the reader's entity arrays then costs far fewer page faults.
#include <cstddef>

void AdviseDenseUse(void* data, std::size_t bytes);
