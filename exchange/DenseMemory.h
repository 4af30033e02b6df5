#pragma once
// Internal to the exchange library: not for use outside exchange/.
// A hint to the system that a large block of memory is about to be filled from
// start to end, so that it may back it with large pages: filling the reader's
// entity arrays then costs far fewer page faults.
#include <cstddef>

void AdviseDenseUse(void* data, std::size_t bytes);
