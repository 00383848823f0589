/*
 * Checks that ExactSum gives the float nearest to the true sum of its values, whatever their order
 * and whatever was added and removed in between. Expected results come from a table of edge cases,
 * from a second sum over the same values in another order, and from double arithmetic where that
 * is exact. Results are compared by their bits, and the random generators have fixed seeds, so a
 * failure repeats.
 */
#include "platform/base/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kMax = std::numeric_limits<float>::max();

// Comparing bits tells 0 from -0, which == on floats does not.
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

float SumOf(const std::vector<float>& values) {
    ExactSum sum;
    for (const float value : values)
        sum.Add(value);
    return sum.Value();
}

struct Case {
    const char* name;
    std::vector<float> values;
    float sum;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw contents.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ExactSumReads : public ::testing::TestWithParam<Case> {};

TEST_P(ExactSumReads, TheNearestFloatOfTheWholeSum) {
    const float sum = SumOf(GetParam().values);
    // NaN has many bit patterns, so here it is enough that the result is one.
    if (std::isnan(GetParam().sum))
        EXPECT_TRUE(std::isnan(sum)) << sum;
    else
        EXPECT_EQ(Bits(sum), Bits(GetParam().sum)) << sum << " against " << GetParam().sum;
}

// From 2^24 = 16777216 on, floats are 2 apart. Adding 1 lands halfway and goes to the even
// neighbour, 16777216; a further 2^-20 tips it to 16777218. With two largest floats and one taken
// back, the total has to survive beyond the float range until it is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactSumReads,
    ::testing::Values(Case{"nothing", {}, 0.f}, Case{"a negative zero", {-0.f}, 0.f},
                      Case{"one value", {0.1f}, 0.1f},
                      // Summed one by one in floats, the 1 is lost.
                      Case{"a small value between two large ones", {1e30f, 1.f, -1e30f}, 1.f},
                      Case{"a tie rounds to even", {16777216.f, 1.f}, 16777216.f},
                      Case{"past the tie rounds up", {16777216.f, 1.f, 0x1p-20f}, 16777218.f},
                      Case{"two ties make a whole", {16777216.f, 1.f, 1.f}, 16777218.f},
                      Case{"a negative total", {-3.5f, 1.25f}, -2.25f},
                      Case{"subnormals", {kTiny, kTiny, kTiny}, 3 * kTiny},
                      Case{"subnormals into normals", {0x1p-126f - kTiny, kTiny}, 0x1p-126f},
                      Case{"past the largest float", {kMax, kMax}, kInf},
                      Case{"the largest float and back", {kMax, kMax, -kMax}, kMax},
                      Case{"an infinity", {kInf, 5.f}, kInf},
                      Case{"a negative infinity", {-kInf, 5.f}, -kInf},
                      Case{"both infinities", {kInf, -kInf}, kNaN},
                      Case{"a NaN", {1.f, kNaN}, kNaN}));

TEST(ExactSum, AnOrderAndValuesComeAndGoneReadAsTheSameBits) {
    std::mt19937 random(7);
    // Finite floats of every exponent and sign.
    std::uniform_int_distribution<uint32_t> bits(0, 0xff7fffffu);
    const auto anyFloat = [&] {
        const uint32_t b = bits(random);
        // The range ends at the bits of -kMax but still contains positive infinity and the
        // positive NaNs. Clearing their exponent makes them zero or subnormal: 0x7f800001 becomes
        // 0x00000001, the smallest subnormal.
        return std::bit_cast<float>((b & 0x7f800000u) == 0x7f800000u ? b & 0x807fffffu : b);
    };
    std::vector<float> values(3000);
    for (float& value : values)
        value = anyFloat();
    const float inOrder = SumOf(values);

    std::shuffle(values.begin(), values.end(), random);
    ExactSum kept;
    std::vector<float> gone;
    for (const float value : values) {
        kept.Add(value);
        gone.push_back(anyFloat());
        kept.Add(gone.back());
        // Up to 50 foreign values stay in the sum between rounds, so removals mix with additions;
        // the loop below takes out the last 50.
        if (gone.size() > 50) {
            kept.Remove(gone.front());
            gone.erase(gone.begin());
        }
    }
    for (const float value : gone)
        kept.Remove(value);
    EXPECT_EQ(Bits(kept.Value()), Bits(inOrder));
}

TEST(ExactSum, ReadsAsTheDoubleSumWhereThatIsExact) {
    // Significands of 24 bits between 2^-8 and 2^32: 3,000 of them sum exactly in a double,
    // whose rounding to a float is then the one right answer.
    std::mt19937 random(11);
    // Every value is a multiple of 2^-8 below 2^32 in size. 3,000 is less than 2^12, so the total
    // stays below 2^44 and needs at most 52 bits, within the 53 of a double.
    std::uniform_int_distribution<int32_t> significand(-(1 << 24) + 1, (1 << 24) - 1);
    std::uniform_int_distribution<int> exponent(-8, 8);
    for (int round = 0; round < 20; ++round) {
        ExactSum sum;
        double exact = 0;
        for (int i = 0; i < 3000; ++i) {
            const float value =
                std::ldexp(static_cast<float>(significand(random)), exponent(random));
            sum.Add(value);
            exact += value;
        }
        // The cast is the single rounding on the double's side, so the bits must agree exactly.
        EXPECT_EQ(Bits(sum.Value()), Bits(static_cast<float>(exact))) << "round " << round;
    }
}

TEST(ExactSum, ClearedOrWithEverythingRemovedItReadsZero) {
    ExactSum sum;
    for (const float value : {kInf, kNaN, 1e20f, -3.f, kTiny})
        sum.Add(value);
    ExactSum emptied = sum;
    // In plain floats, infinity minus infinity is NaN and a NaN never goes away; here both have to
    // leave without a trace.
    for (const float value : {kInf, kNaN, 1e20f, -3.f, kTiny})
        emptied.Remove(value);
    EXPECT_EQ(Bits(emptied.Value()), Bits(0.f));
    // The copy was emptied separately, so this sum still holds the infinity and the NaN that Clear
    // must drop.
    sum.Clear();
    EXPECT_EQ(Bits(sum.Value()), Bits(0.f));
}

}  // namespace
