// Writing and reading the save file's list of videos. The goal: 1,000 videos well under a
// millisecond each way, and a cost that grows in step with the count.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "state/save_file.h"

namespace {

// Videos as a player accumulates them: most with a short description, some without.
std::vector<Video> PublishedVideos(int64_t count) {
    std::vector<Video> videos;
    videos.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const float views = 1000.0f + static_cast<float>(i);
        std::optional<std::string> description;
        if (i % 5 != 0) description = "my video number " + std::to_string(i) + " #zumbly";
        videos.emplace_back(static_cast<int>(i % 4), views / 10, views / 50, views / 100, views,
                            std::move(description), i % 3 == 0, views / 2);
    }
    return videos;
}

void BM_WriteVideoList(benchmark::State& state) {
    const auto videos = PublishedVideos(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteVideoList(videos));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_ReadVideoList(benchmark::State& state) {
    const auto bytes = WriteVideoList(PublishedVideos(state.range(0)));
    for (auto _ : state) {
        auto videos = ReadVideoList(bytes);
        if (!videos) state.SkipWithError(videos.error().ToString().c_str());
        benchmark::DoNotOptimize(videos);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_WriteVideoList)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadVideoList)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
