#include "platform/sdl/large_allocations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The bytes of blocks mapped for allocations of their own.
size_t MappedBytes() {
    return mallinfo2().hblkhd;
}

// Seen from outside, so that the compiler keeps every allocation and free.
void* volatile escaped = nullptr;

void* Touched(size_t size) {
    void* block = std::malloc(size);
    if (block) std::memset(block, 1, size);
    escaped = block;
    return block;
}

TEST(LargeAllocations, AFreedPictureBufferLeavesTheProcessEvenAfterOneWasFreedBefore) {
    constexpr size_t kPicture = 3110400;  // a 1080 x 1920 picture's planes
    // By default, freeing a mapped block raises the threshold past it, and the next one of its
    // size would come from the heap and stay there.
    std::free(Touched(kPicture));
    ReturnLargeAllocationsWhenFreed();
    const size_t before = MappedBytes();
    void* picture = Touched(kPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(MappedBytes(), before + kPicture) << "mapped on its own";
    std::free(picture);
    EXPECT_EQ(MappedBytes(), before) << "handed back once freed";
}
#endif

}  // namespace
