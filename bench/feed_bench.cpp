// The game's frame, one tap and the building of the scene with a growing feed. Only the cards
// near the view refresh their counts, so a frame costs little more with more videos.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "bench/bench_support.h"
#include "content/scene.h"
#include "economy/bonus_handler.h"
#include "platform/core/ui.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"
#include "tests/support/returning_player.h"
#include "videos/video_object.h"
#include "videos/video_swipe.h"

namespace {

// The real game on the headless backend with this many videos in its feed, built the way a
// start with that many stored videos builds it.
class FeedGame {
public:
    explicit FeedGame(int videos) : backend_(folder_.Options()) {
        // No consent popup and no guide over the feed.
        MakeReturningPlayer(backend_.engine().prefs);
        std::string error;
        content_ = *LoadContentData(DefaultContentFolder(), error);
        backend_.scene().Load([this](Scene& scene) { BuildGameScene(scene, content_); });
        backend_.Step(1);
        SaveScript& state = *backend_.scene().FindComponent<SaveScript>();
        for (int i = 0; i < videos; ++i)
            state.videos.emplace_back(i % 5, 12.5f * i, 3.f * i, 1.f * i, 400.f * i,
                                      "video number " + std::to_string(i), false, 25.f * i);
        backend_.engine().prefs.SetInt("videos", videos);
        state.clickPowerPerSec = 3;  // the counts change once a second
        backend_.scene().Find("VideoSwipe")->GetComponent<VideoSwipe>()->AfterLoad();
        backend_.Step(150);  // the publishing screen goes off; the feed settles
    }
    HeadlessBackend& backend() { return backend_; }

private:
    TempFolder folder_;
    ContentData content_;
    HeadlessBackend backend_;
};

void BM_FrameWithVideos(benchmark::State& bench) {
    FeedGame game(static_cast<int>(bench.range(0)));
    Scene& scene = game.backend().scene();
    for (auto _ : bench)
        scene.Frame(1.f / 60);
    bench.counters["cards"] = static_cast<double>(scene.FindComponents<VideoObject>().size());
}
BENCHMARK(BM_FrameWithVideos)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A finger on the clip in view, the whole tap: finding the control under it, the card's
// Click (booster, views, the four counters) and the "+N views" text it makes. Every 64 taps,
// outside the timing, frames run until those texts are gone, so the scene does not grow.
void BM_TapOnTheClip(benchmark::State& bench) {
    FeedGame game(static_cast<int>(bench.range(0)));
    Input& input = game.backend().engine().input;
    Scene& scene = game.backend().scene();
    // No flying bonus crosses the clip: a tap on one would open the bonus popup instead.
    if (auto* bonuses = scene.FindComponent<BonusHandler>()) bonuses->enabled = false;
    int taps = 0;
    for (auto _ : bench) {
        if (!input.Tap({540, 900})) {
            GameObject* top = input.TopmostAt({540, 900});
            bench.SkipWithError(("the tap pressed nothing: " + (top ? top->Path() : "")).c_str());
            break;
        }
        if (++taps % 64 != 0) continue;
        bench.PauseTiming();
        for (int i = 0; i < 90; ++i)
            scene.Frame(1.f / 60);
        bench.ResumeTiming();
    }
    bench.counters["floating_texts_left"] =
        static_cast<double>(scene.FindAll("FloatingText").size());
}
BENCHMARK(BM_TapOnTheClip)
    ->Arg(10)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// The frame while the player taps the clip in view once a frame (the tap itself untimed):
// the card's counters, the floating texts rising and going, the booster.
void BM_FrameWhileTapping(benchmark::State& bench) {
    FeedGame game(static_cast<int>(bench.range(0)));
    Input& input = game.backend().engine().input;
    Scene& scene = game.backend().scene();
    if (auto* bonuses = scene.FindComponent<BonusHandler>()) bonuses->enabled = false;
    for (auto _ : bench) {
        bench.PauseTiming();
        const bool pressed = input.Tap({540, 900});
        bench.ResumeTiming();
        if (!pressed) {
            bench.SkipWithError("the tap pressed nothing");
            break;
        }
        scene.Frame(1.f / 60);
    }
}
BENCHMARK(BM_FrameWhileTapping)
    ->Arg(10)
    ->Arg(10000)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// The tap's own work on the card: booster, views, the four counters.
void BM_ClickOnACard(benchmark::State& bench) {
    FeedGame game(1000);
    VideoObject& card = *game.backend().scene().FindComponent<VideoObject>();
    for (auto _ : bench)
        card.Click();
}
BENCHMARK(BM_ClickOnACard);

// A start with this many stored videos: the game scene built, every video given its card, up
// to the end of the first frame. Also the heap a card holds, from the allocator's count of
// bytes in use with the cards and without them.
void BM_BuildGameScene(benchmark::State& bench) {
    const int videos = static_cast<int>(bench.range(0));
    std::string error;
    const ContentData content = *LoadContentData(DefaultContentFolder(), error);
    double bytesPerCard = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        TempFolder folder;
        {
            HeadlessBackend backend(folder.Options());
            SaveScript* state = nullptr;
            backend.scene().Load([&](Scene& scene) {
                BuildGameScene(scene, content);
                state = scene.FindComponent<SaveScript>();
            });
            backend.Step(1);
            state = backend.scene().FindComponent<SaveScript>();
            for (int i = 0; i < videos; ++i)
                state->videos.emplace_back(i % 5, 12.5f * i, 3.f * i, 1.f * i, 400.f * i,
                                           "video number " + std::to_string(i), false, 25.f * i);
            backend.engine().prefs.SetInt("videos", videos);
            const size_t before = mallinfo2().uordblks;
            bench.ResumeTiming();
            backend.scene().Find("VideoSwipe")->GetComponent<VideoSwipe>()->AfterLoad();
            backend.scene().Frame(1.f / 60);
            bench.PauseTiming();
            bytesPerCard = static_cast<double>(mallinfo2().uordblks - before) / videos;
        }
        bench.ResumeTiming();
    }
    bench.counters["heap_bytes_per_card"] = bytesPerCard;
}
BENCHMARK(BM_BuildGameScene)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
