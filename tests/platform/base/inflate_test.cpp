#include "platform/base/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <tuple>

#include "platform/base/stored_zlib.h"
#include "platform/random.h"

namespace {

enum class Kind { Zeros, Text, Noise };

// Bytes that zlib packs in different ways: long runs, repeats near and far, or nothing to find.
std::vector<uint8_t> Made(Kind kind, size_t size) {
    Random random(5);
    std::vector<uint8_t> bytes(size);
    const std::string words[] = {"video ", "likes ", "followers ", "money 1234 ", "\"Views\": "};
    std::string text;
    while (text.size() < size)
        text += words[random.Range(0, 5)];
    for (size_t i = 0; i < size; ++i)
        bytes[i] = kind == Kind::Zeros  ? 0
                   : kind == Kind::Text ? uint8_t(text[i])
                                        : uint8_t(random.Range(0, 256));
    return bytes;
}

std::vector<uint8_t> ByZlib(const std::vector<uint8_t>& bytes, int level) {
    std::vector<uint8_t> packed(compressBound(uLong(bytes.size())));
    uLongf size = uLongf(packed.size());
    EXPECT_EQ(compress2(packed.data(), &size, bytes.data(), uLong(bytes.size()), level), Z_OK);
    packed.resize(size);
    return packed;
}

class InflateOfZlib : public testing::TestWithParam<std::tuple<int, Kind, size_t>> {};

TEST_P(InflateOfZlib, ReadsBackWhatZlibPacked) {
    const auto [level, kind, size] = GetParam();
    const std::vector<uint8_t> bytes = Made(kind, size);
    std::vector<uint8_t> out(bytes.size());
    ASSERT_TRUE(ZlibInflate(ByZlib(bytes, level), out));
    EXPECT_EQ(out, bytes);
}

// Level 0 stores, 1 uses fixed codes on small inputs, 6 and 9 dynamic ones; the sizes cross
// the 32 KiB window and zlib's block boundaries.
INSTANTIATE_TEST_SUITE_P(LevelsKindsAndSizes, InflateOfZlib,
                         testing::Combine(testing::Values(0, 1, 6, 9),
                                          testing::Values(Kind::Zeros, Kind::Text, Kind::Noise),
                                          testing::Values(size_t{0}, size_t{1}, size_t{300},
                                                          size_t{70000}, size_t{200000})));

TEST(InflateDamage, NoDamagedStreamGivesOtherBytes) {
    const std::vector<uint8_t> bytes = Made(Kind::Text, 3000);
    for (const std::vector<uint8_t>& good : {ByZlib(bytes, 9), StoredZlibPack(bytes)}) {
        // Every byte altered in turn: refused, or (a bit past the last block) the same bytes.
        for (size_t at = 0; at < good.size(); ++at) {
            auto altered = good;
            altered[at] ^= 0x24;
            std::vector<uint8_t> out(bytes.size());
            EXPECT_TRUE(!ZlibInflate(altered, out) || out == bytes) << "byte " << at;
        }
        for (size_t cut = 0; cut < good.size(); cut += 97) {
            std::vector<uint8_t> out(bytes.size());
            EXPECT_FALSE(ZlibInflate(std::span(good).first(cut), out)) << "cut at " << cut;
        }
        auto longer = good;
        longer.push_back(0);
        std::vector<uint8_t> out(bytes.size()), larger(bytes.size() + 1), smaller(bytes.size() - 1);
        EXPECT_FALSE(ZlibInflate(longer, out));
        EXPECT_FALSE(ZlibInflate(good, larger));
        EXPECT_FALSE(ZlibInflate(good, smaller));
    }
}

TEST(InflateDamage, AStreamThatWouldUnpackToMoreStopsAtTheSizeExpected) {
    // A few hundred bytes of zlib that stand for 10 MB of zeros, read into a small buffer.
    const std::vector<uint8_t> bomb = ByZlib(std::vector<uint8_t>(10'000'000, 0), 9);
    std::vector<uint8_t> out(1000);
    EXPECT_FALSE(ZlibInflate(bomb, out));
    EXPECT_EQ(out.size(), 1000u);
}

}  // namespace
