#include "platform/random.h"

// The draws are written out here rather than taken from <random>'s distributions, whose
// results differ between standard libraries: a seed must give the same game everywhere.

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // 24 bits give every float step of [0, 1]; dividing by 2^24 - 1 lets both ends come up.
    const uint64_t bits = engine_() >> 40;
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}
