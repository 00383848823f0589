#include "platform/sdl/large_allocations.h"

#include <cstdlib>  // names the C library, which is glibc on the desktop
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Above the window's small textures and labels (a 256 x 256 tile, a screen-wide line of text),
// below a clip's picture even in a 450 x 800 window (540 KB).
constexpr int kMappedFrom = 128 * 1024;

}  // namespace

void ReturnLargeAllocationsWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}
