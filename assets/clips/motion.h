// Timing helpers for the scenes: where in a move a moment is, the usual easings, and
// repeatable randomness. Every clip lasts kSeconds and loops, so anything that moves must be
// back where it started at the end: moves go out and come back, and waves repeat a whole
// number of times per loop.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace clips {

constexpr float kPi = 3.14159265f;
constexpr float kSeconds = 4;  // one loop of every clip

// How far t is from start (0) to end (1), held at both ends.
inline float Phase(float t, float start, float end) {
    return std::clamp((t - start) / (end - start), 0.f, 1.f);
}
inline float EaseInOut(float x) {
    return x * x * (3 - 2 * x);
}
inline float EaseOut(float x) {
    return 1 - (1 - x) * (1 - x);
}
inline float EaseIn(float x) {
    return x * x;
}
// Overshoots a little and settles, for things that pop into place.
inline float EaseOutBack(float x) {
    const float c = 1.7f;
    return 1 + (c + 1) * std::pow(x - 1, 3.f) + c * std::pow(x - 1, 2.f);
}
// A throw's height: 0 at both ends, 1 halfway.
inline float Hop(float x) {
    return 4 * x * (1 - x);
}
// A wave that repeats `times` times per loop, from -1 to 1.
inline float Wave(float t, float times, float shift = 0) {
    return std::sin(2 * kPi * (t * times / kSeconds + shift));
}
// There (1) from start to end, easing in and out over `fade` seconds on each side.
inline float Window(float t, float start, float end, float fade) {
    return EaseInOut(Phase(t, start - fade, start)) * (1 - EaseInOut(Phase(t, end, end + fade)));
}
// A repeatable random number from 0 to 1 for each whole number.
inline float Noise(uint32_t n) {
    n = (n ^ 61) ^ (n >> 16);
    n *= 9;
    n ^= n >> 4;
    n *= 0x27d4eb2d;
    n ^= n >> 15;
    return float(n & 0xffffff) / float(0xffffff);
}

}  // namespace clips
