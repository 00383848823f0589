// What the benchmarks share: a fresh data folder per run, frames paced at 60 fps of real
// time, and the frame-time counters they report.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"

// A new folder under the system's temporary one, removed with everything in it afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zumbly-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // An engine's folders inside this one, with a quiet log.
    EngineOptions Options() const {
        EngineOptions options;
        options.dataFolder = path_ + "/data";
        options.cacheFolder = path_ + "/cache";
        options.echoLog = false;
        return options;
    }

private:
    std::string path_;
};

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
