/*
 * Packs noise of several sizes and unpacks it both with zlib and with the platform's own inflate,
 * so a mistake shared by writer and reader cannot pass unseen.
 */
#include "platform/base/stored_zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/base/inflate.h"
#include "platform/random.h"

namespace {

std::vector<uint8_t> Noise(size_t size) {
    Random random(11);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random.Range(0, 256));
    return bytes;
}

// Sizes around the largest stored block, which splits a stream into several.
class StoredZlib : public testing::TestWithParam<size_t> {};

TEST_P(StoredZlib, ZlibReadsWhatIsWrittenAndItReadsBack) {
    const std::vector<uint8_t> bytes = Noise(GetParam());
    const std::vector<uint8_t> packed = StoredZlibPack(bytes);

    // The spare byte keeps the buffer non-empty for size 0 and lets one byte too many show up in
    // the size zlib returns.
    std::vector<uint8_t> byZlib(bytes.size() + 1);
    uLongf size = static_cast<uLongf>(byZlib.size());
    ASSERT_EQ(uncompress(byZlib.data(), &size, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    byZlib.resize(size);
    EXPECT_EQ(byZlib, bytes);

    std::vector<uint8_t> back(bytes.size());
    ASSERT_TRUE(ZlibInflate(packed, back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(PlainCrc32(bytes), crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// A stored block's length is 16 bits, so 65536 bytes need a second block and 200000 need four.
INSTANTIATE_TEST_SUITE_P(Sizes, StoredZlib,
                         testing::Values(size_t{0}, size_t{1}, size_t{65535}, size_t{65536},
                                         size_t{200000}));

}  // namespace
