// Memory: the peak resident memory of the real window build (SDL's dummy drivers) with a save
// of so many videos, on the feed's second card, where three cards play their clips (the card
// shown and its two neighbours), for five seconds of frames; and of a headless game left to
// play four minutes, past the first timers of every card's comments.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_process.h"
#include "bench/game_folder.h"

namespace {

// A swipe up from the first card to the second, then 300 frames with three clips playing.
// The script fails, and the benchmark with it, unless the second card is in view.
constexpr const char* kScript =
    "frames 130\n"  // the publishing screen goes off by itself after two seconds
    "drag 540 900 540 1400 10\n"
    "frames 40\n"
    "expect VideoSwipe/VideoSwipe.currentVideo 2\n"
    "frames 300\n"
    "quit\n";

void BM_WindowPeakMemory(benchmark::State& state) {
    const GameFolder folder(static_cast<int>(state.range(0)));
    const std::string script = folder.Write("script.txt", kScript);
    double peakMb = 0;
    double highest = 0;
    for (auto _ : state) {
        const int code =
            RunMeasured({"--script", script, "--data-dir", folder.dataFolder()},
                        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, folder.path(), peakMb);
        if (code != 0) {
            state.SkipWithError(("zumbly exited with " + std::to_string(code)).c_str());
            return;
        }
        highest = std::max(highest, peakMb);
    }
    state.counters["peak_rss_mb"] = highest;
}
BENCHMARK(BM_WindowPeakMemory)->Arg(10)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FourMinutesPeakMemory(benchmark::State& state) {
    const GameFolder folder(static_cast<int>(state.range(0)));
    const std::string script = folder.Write("script.txt", "frames 14400\nquit\n");
    double peakMb = 0;
    for (auto _ : state) {
        if (const int code =
                RunMeasured({"--headless", "--script", script, "--data-dir", folder.dataFolder()},
                            {}, folder.path(), peakMb);
            code != 0) {
            state.SkipWithError(("zumbly exited with " + std::to_string(code)).c_str());
            return;
        }
    }
    state.counters["peak_rss_mb"] = peakMb;
}
BENCHMARK(BM_FourMinutesPeakMemory)->Arg(10)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
