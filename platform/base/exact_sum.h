// A sum of floats kept as values come and go, exact whatever the order: Add(x) then
// Remove(x) leaves it as it was, and it reads the same as a sum made afresh of the same values,
// rounded once to the nearest float. Floats summed one after another round at every step, so a
// running total that adds and subtracts drifts from a total made again; this one cannot.
//
// Each finite value is its 24-bit significand in a bin per exponent; reading the sum carries
// the bins into one wide integer. NaN and infinities are counted beside them and read as a
// plain float sum reads them.
#pragma once

#include <array>
#include <cstdint>

class ExactSum {
public:
    void Add(float value) { Count(value, 1); }
    void Remove(float value) { Count(value, -1); }
    void Clear() { *this = ExactSum{}; }
    // The sum of the values added and not removed, rounded to the nearest float.
    float Value() const;

private:
    void Count(float value, int64_t times);

    // Bin e holds significands of weight 2^(e - 150), e being the float's biased exponent
    // (subnormals in bin 1). A bin takes 2^39 values of the largest significand before it
    // could overflow.
    std::array<int64_t, 256> bins_{};
    int64_t nans_ = 0;
    int64_t infinities_ = 0;
    int64_t negativeInfinities_ = 0;
};
