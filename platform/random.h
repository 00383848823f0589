// A seedable source of uniform random numbers, so every headless run repeats given its seed.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    // Starts the sequence again from this seed.
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A whole number in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);

private:
    std::mt19937_64 engine_;
};
