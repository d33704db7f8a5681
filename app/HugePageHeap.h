#pragma once
// The heap of huge pages: where the kernel gives 2 MB pages only to memory that asks for them,
// the program starts itself again at once with the C library's allocator asking for them.

// Called first in main, before anything else runs, with main's argv. Where the kernel gives
// huge pages only when asked (transparent huge pages in "madvise" mode), and GLIBC_TUNABLES
// does not name glibc.malloc.hugetlb yet, it sets that tunable to 1 and executes the program
// again with the same arguments, in the same process; otherwise, or when that fails, it returns
// and the program runs on as it is. GLIBC_TUNABLES=glibc.malloc.hugetlb=0 keeps the allocator's
// own choice.
void UseHugePageHeap(char** Argv);
