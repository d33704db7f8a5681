#pragma once
// How the C library's allocator is asked to treat the blocks the program frees.

namespace ui {

// Makes a freed small block merge with its free neighbours when it is freed, instead of
// waiting in the allocator's fast lists for a later sweep. The program frees whole schemas at
// once (closing a window, deleting a selection of every element); with the fast lists, each
// sweep walks tens of thousands of blocks again after they have left the processor's caches.
// Merging at once touches a block's neighbours while they are still cached. Call once at
// start-up, before a second thread runs; an allocator other than the GNU C library's is left
// as it is.
void SetHeapPolicy();

} // namespace ui
