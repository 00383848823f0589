#include "platform/base/stored_zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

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

    std::vector<uint8_t> byZlib(bytes.size() + 1);
    uLongf size = static_cast<uLongf>(byZlib.size());
    ASSERT_EQ(uncompress(byZlib.data(), &size, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    byZlib.resize(size);
    EXPECT_EQ(byZlib, bytes);

    std::vector<uint8_t> back(bytes.size());
    ASSERT_TRUE(StoredZlibUnpack(packed, back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(PlainCrc32(bytes), crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StoredZlib,
                         testing::Values(size_t{0}, size_t{1}, size_t{65535}, size_t{65536},
                                         size_t{200000}));

TEST(StoredZlibDamage, DamagedForeignOrMisSizedStreamsAreRefused) {
    const std::vector<uint8_t> bytes = Noise(70000);
    const std::vector<uint8_t> good = StoredZlibPack(bytes);
    std::vector<std::vector<uint8_t>> bad;
    auto sum = good;
    sum.back() ^= 1;  // the checksum
    bad.push_back(sum);
    auto length = good;
    length[3] ^= 1;  // a block's length no longer matches its check
    bad.push_back(length);
    auto content = good;
    content[100] ^= 1;  // a byte inside, caught by the checksum
    bad.push_back(content);
    bad.emplace_back(good.begin(), good.end() - 5);  // cut short
    // A compressed stream, which zlib reads and this does not (zlib stores noise as it is, so
    // the bytes are ones it compresses).
    const std::vector<uint8_t> zeros(bytes.size(), 0);
    std::vector<uint8_t> compressed(compressBound(static_cast<uLong>(zeros.size())));
    uLongf size = static_cast<uLongf>(compressed.size());
    compress(compressed.data(), &size, zeros.data(), static_cast<uLong>(zeros.size()));
    compressed.resize(size);
    bad.push_back(compressed);
    for (const auto& stream : bad) {
        std::vector<uint8_t> out(bytes.size());
        EXPECT_FALSE(StoredZlibUnpack(stream, out));
    }
    std::vector<uint8_t> larger(bytes.size() + 1), smaller(bytes.size() - 1);
    EXPECT_FALSE(StoredZlibUnpack(good, larger));
    EXPECT_FALSE(StoredZlibUnpack(good, smaller));
}

}  // namespace
