// Writing and reading the save file's list of videos, in memory. The goal: 1,000 videos well
// under a millisecond each way, and a cost that grows in step with the count: ns_per_video shows
// it (no complexity fit is forced on the figures). ReadVideoListInGeneral is the reader every
// other writer's form goes through.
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

void SetPerVideo(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["seconds_per_video"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WriteVideoList(benchmark::State& state) {
    const auto videos = PublishedVideos(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteVideoList(videos));
    SetPerVideo(state);
}

template <auto read>
void BM_Read(benchmark::State& state) {
    const auto bytes = WriteVideoList(PublishedVideos(state.range(0)));
    for (auto _ : state) {
        auto videos = read(bytes);
        if (!videos) state.SkipWithError(videos.error().ToString().c_str());
        benchmark::DoNotOptimize(videos);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    SetPerVideo(state);
}

// The readers without notes (each also has a form that takes them).
using ListReader = nrbf::Result<std::vector<Video>> (*)(std::span<const uint8_t>);

void BM_ReadVideoList(benchmark::State& state) {
    BM_Read<static_cast<ListReader>(ReadVideoList)>(state);
}
void BM_ReadVideoListInGeneral(benchmark::State& state) {
    BM_Read<static_cast<ListReader>(ReadVideoListInGeneral)>(state);
}

void Counts(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_WriteVideoList)->Apply(Counts);
BENCHMARK(BM_ReadVideoList)->Apply(Counts);
BENCHMARK(BM_ReadVideoListInGeneral)->Apply(Counts);

}  // namespace
