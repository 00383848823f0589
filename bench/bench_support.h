// What the benchmarks share: frames paced at 60 fps of real time, and the frame-time counters
// they report (a fresh data folder per run is the tests' TempFolder).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/temp_folder.h"

// Sleeps until the next sixtieth of a second, counted from the first call: decoder threads
// then work as they do in play.
class FramePacer {
public:
    static constexpr float kFrame = 1.f / 60;

    void Wait() {
        using namespace std::chrono;
        due_ += duration_cast<steady_clock::duration>(duration<double>(kFrame));
        std::this_thread::sleep_until(due_);
    }

private:
    std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
};

// Median, 90th and 99th percentile and worst of the frame times, in milliseconds.
inline void SetFrameCounters(benchmark::State& state, std::vector<double> frameSeconds) {
    if (frameSeconds.empty()) return;
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const auto at = [&](double share) {
        return frameSeconds[static_cast<size_t>(share * (frameSeconds.size() - 1))] * 1e3;
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = frameSeconds.back() * 1e3;
}
