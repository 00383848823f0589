#include "platform/base/exact_sum.h"

#include <cmath>
#include <limits>

#include "platform/compat/bit_cast.h"

namespace {

// The bins' total as one integer in units of 2^-149, two's complement: 253 places of shift
// and 64 bits of bin fit in six words.
constexpr int kWords = 6;
using Wide = std::array<uint64_t, kWords>;

// Adds b to a word with the carry in, giving the carry out.
uint64_t AddWithCarry(uint64_t& word, uint64_t b, uint64_t carry) {
    const uint64_t sum = word + b;
    const uint64_t out = sum < word ? 1 : 0;
    word = sum + carry;
    return out | (word < sum ? 1 : 0);
}

void AddAll(Wide& total, const Wide& addend) {
    uint64_t carry = 0;
    for (size_t i = 0; i < kWords; ++i)
        carry = AddWithCarry(total[i], addend[i], carry);
}

// Adds a signed 64-bit value shifted left by shift places.
void AddShifted(Wide& total, int64_t value, int shift) {
    const size_t word = static_cast<size_t>(shift / 64);
    const int offset = shift % 64;
    Wide addend;
    addend.fill(value < 0 ? ~uint64_t{0} : 0);
    addend[word] = static_cast<uint64_t>(value) << offset;
    // The bits shifted out of the low word, with the sign above them.
    if (word + 1 < kWords && offset != 0)
        addend[word + 1] = static_cast<uint64_t>(value >> (64 - offset));
    AddAll(total, addend);
}

void Negate(Wide& total) {
    for (uint64_t& word : total)
        word = ~word;
    Wide one{};
    one[0] = 1;
    AddAll(total, one);
}

// The bits of total from place `from` on, at most 64 of them.
uint64_t BitsFrom(const Wide& total, int from) {
    const size_t word = static_cast<size_t>(from / 64);
    const int offset = from % 64;
    uint64_t bits = total[word] >> offset;
    if (offset != 0 && word + 1 < kWords) bits |= total[word + 1] << (64 - offset);
    return bits;
}

bool AnyBitBelow(const Wide& total, int place) {
    for (size_t word = 0; word < static_cast<size_t>(place / 64); ++word)
        if (total[word] != 0) return true;
    const int offset = place % 64;
    return offset != 0 && (total[static_cast<size_t>(place / 64)] << (64 - offset)) != 0;
}

// A magnitude in units of 2^-149 as the nearest float. It is first cut to 53 bits with any
// cut-off bit kept as the last one (rounding to odd), which a double holds exactly; rounding
// that to a float then rounds as the whole magnitude would.
float NearestFloat(const Wide& magnitude) {
    int top = -1;
    for (int word = kWords - 1; word >= 0 && top < 0; --word)
        if (const uint64_t bits = magnitude[static_cast<size_t>(word)]; bits != 0)
            top = word * 64 + 63 - std::countl_zero(bits);
    if (top < 0) return 0;
    const int low = top < 53 ? 0 : top - 52;
    uint64_t significand = BitsFrom(magnitude, low) & ((uint64_t{1} << 53) - 1);
    if (AnyBitBelow(magnitude, low)) significand |= 1;
    const double value = std::ldexp(static_cast<double>(significand), low - 149);
    // From the largest float plus half its last place on, the float is infinite.
    if (value >= 0x1.ffffffp127) return std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

void ExactSum::Count(float value, int64_t times) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t exponent = bits >> 23 & 0xff;
    const uint32_t fraction = bits & 0x7fffff;
    const bool negative = bits >> 31 != 0;
    if (exponent == 0xff) {
        if (fraction != 0)
            nans_ += times;
        else
            (negative ? negativeInfinities_ : infinities_) += times;
        return;
    }
    // A subnormal has no leading one and the weight of the least normal exponent.
    const int64_t significand = exponent == 0 ? fraction : (fraction | 0x800000);
    bins_[exponent == 0 ? 1 : exponent] += negative ? -significand * times : significand * times;
}

float ExactSum::Value() const {
    if (nans_ > 0 || (infinities_ > 0 && negativeInfinities_ > 0))
        return std::numeric_limits<float>::quiet_NaN();
    if (infinities_ > 0) return std::numeric_limits<float>::infinity();
    if (negativeInfinities_ > 0) return -std::numeric_limits<float>::infinity();
    Wide total{};
    for (int exponent = 1; exponent < 255; ++exponent)
        if (const int64_t bin = bins_[static_cast<size_t>(exponent)]; bin != 0)
            AddShifted(total, bin, exponent - 1);
    const bool negative = total[kWords - 1] >> 63 != 0;
    if (negative) Negate(total);
    const float magnitude = NearestFloat(total);
    return negative ? -magnitude : magnitude;
}
