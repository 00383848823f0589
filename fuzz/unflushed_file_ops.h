// The real file operations less the flush to the disk itself: a fuzzer saves thousands of
// times a second, and each flush would cost it a millisecond for nothing it checks.
#pragma once

#include "tests/support/pass_through_ops.h"

class UnflushedFileOps final : public PassThroughOps {
public:
    std::error_code Flush(int) override { return {}; }
};
