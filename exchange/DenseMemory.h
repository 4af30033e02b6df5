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

// Makes the allocator give every block of 1 MB or more a mapping of its own,
// which the system aligns on large pages when its length is whole units of
// them, as the reader's reservations are. By itself, glibc does so only until
// such a block is freed: it then serves every later block below the freed
// one's size from its heap, whose units seldom get large pages, and a large
// array that grows frees the block it leaves. The setting holds for the whole
// process from the first call on; elsewhere this does nothing.
void MapLargeBlocksApart();

}  // namespace kesmo
