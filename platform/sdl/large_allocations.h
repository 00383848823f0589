// Large allocations go back to the system as soon as they are freed.
#pragma once

// By default glibc raises its threshold for mapping an allocation of its own to the size of
// each mapped block freed (up to 32 MB), so after the first clip's pictures are let go every
// later picture buffer and texture comes from the heap of whichever thread made it, and stays
// in that heap after it is freed: in play, seven threads' heaps each held 18-21 MB of freed
// pictures. With the threshold fixed, a stopped player's pictures leave the process.
void ReturnLargeAllocationsWhenFreed();
