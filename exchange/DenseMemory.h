#pragma once
// Internal to the exchange library (the reader benchmark's floor allocates as
// the reader does): not for use elsewhere.
// Large pages for memory that is about to be filled from start to end.
#include <cstddef>

namespace kesmo {

// The size of a large page where the reader asks for them, 0 where it does not
// (Windows gives large pages only to privileged processes). A reservation
// rounded up to whole units of it, as ReadProgress rounds them, can be backed
// by large pages from end to end.
std::size_t DenseUnitBytes();

// Tells the system that a large block of memory is about to be filled from
// start to end, so that it may back it with large pages: the whole units that
// enclose the block are advised, those it shares with its neighbours included,
// since a large page is given only to a whole unit. Its first `writtenNow`
// bytes, which are about to be written, are mapped in one call: filling the
// reader's entity arrays then costs far fewer page faults. The rest of the
// block is reserved ahead and may never be filled, so it stays unmapped until
// written.
void AdviseDenseUse(void* data, std::size_t bytes, std::size_t writtenNow);

}  // namespace kesmo
