// Counts heap allocations made by this thread, for tests that hold the frame loop to none.
// Not counted under AddressSanitizer, which owns operator new there.
#pragma once

#include <cstddef>

// Allocations so far on this thread.
size_t AllocationCount();
// Whether AllocationCount sees anything in this build.
bool AllocationsCounted();
