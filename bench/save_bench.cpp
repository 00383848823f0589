// The autosave and the load at start-up, with the real scene, for growing numbers of videos.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "content/scene.h"
#include "platform/background_writer.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"

namespace {

// The real game in a fresh folder (removed afterwards), after its first frame.
class Game {
public:
    explicit Game(int videos) {
        std::string error;
        content_ = *LoadContentData(DefaultContentFolder(), error);
        Boot();
        for (int i = 0; i < videos; ++i)
            state().CreateVideo(i % 5, 12.5f * i, 3.f * i, 1.f * i, 400.f * i,
                                "video number " + std::to_string(i), 25.f * i);
    }
    void Boot() {
        backend_.reset();
        backend_ = std::make_unique<HeadlessBackend>(folder_.Options());
        backend_->scene().Load([this](Scene& scene) { BuildGameScene(scene, content_); });
        backend_->Step(1);
    }
    SaveScript& state() { return *backend_->scene().FindComponent<SaveScript>(); }
    Files& files() { return backend_->engine().files; }
    Prefs& prefs() { return backend_->engine().prefs; }

private:
    BenchFolder folder_;  // outlives the game that writes into it
    ContentData content_;
    std::unique_ptr<HeadlessBackend> backend_;
};

void BM_Save(benchmark::State& bench) {
    Game game(static_cast<int>(bench.range(0)));
    for (auto _ : bench)
        game.state().Save();
    bench.SetComplexityN(bench.range(0));
}
BENCHMARK(BM_Save)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

// The whole save, disk included: two files written, flushed to disk and renamed into place.
void BM_SaveToDisk(benchmark::State& bench) {
    Game game(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        game.state().Save();
        game.files().writer().WaitForAll();
    }
    bench.SetComplexityN(bench.range(0));
}
BENCHMARK(BM_SaveToDisk)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// What the frame loop pays at the end of a frame that set a preference (a setting, a flag):
// the store written out as text and handed to the writer's thread.
void BM_PreferenceChangedInAFrame(benchmark::State& bench) {
    Game game(10);
    game.state().Save();  // every key of the game in the store
    Prefs& prefs = game.prefs();
    int32_t value = 0;
    for (auto _ : bench) {
        prefs.SetInt("Music", ++value & 1);
        prefs.WriteChanges();
        bench.PauseTiming();
        game.files().writer().WaitForAll();
        game.files().writer().Pump();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_PreferenceChangedInAFrame)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& bench) {
    Game game(static_cast<int>(bench.range(0)));
    game.state().Save();
    game.files().writer().WaitForAll();
    for (auto _ : bench)
        game.state().Load();
    bench.SetComplexityN(bench.range(0));
}
BENCHMARK(BM_Load)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
