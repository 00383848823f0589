/*
 * Loads the whole file into memory and walks it twice: first for the peak, the full-scale count
 * and the bounds of the sound above the floor, then for the mean square between those bounds.
 */
#include "tests/platform/sdl/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

// The logarithm of 0 is minus infinity, so -999 stands in for it.
double Db(double level) {
    return level > 0 ? 20 * std::log10(level) : -999;
}

}  // namespace

Loudness MeasureDiskAudio(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    Loudness loudness;
    loudness.frames = samples.size() / 2;
    // The silence floor: about -60 dB below full scale.
    constexpr int kFloor = 32;
    size_t first = samples.size(), last = 0;
    int peak = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // As an int, -32768 has the magnitude 32768, so the peak can reach exactly 0 dB.
        const int level = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, level);
        loudness.fullScale += samples[i] == INT16_MIN || samples[i] == INT16_MAX;
        if (level > kFloor) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first > last) return loudness;
    double squares = 0;
    for (size_t i = first; i <= last; ++i)
        squares += static_cast<double>(samples[i]) * samples[i];
    const size_t count = last - first + 1;
    loudness.heardFrames = count / 2;
    // A peak of 16384 gives 0.5, about -6 dB.
    loudness.peakDb = Db(peak / 32768.0);
    loudness.rmsDb = Db(std::sqrt(squares / static_cast<double>(count)) / 32768.0);
    return loudness;
}
