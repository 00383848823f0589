// The game's frame and one tap with a growing feed: every card refreshes its counts every
// frame, so the frame's cost grows with the number of videos.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "content/scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui.h"
#include "state/save_script.h"
#include "videos/video_object.h"
#include "videos/video_swipe.h"

namespace {

// The real game on the headless backend with this many videos in its feed, built the way a
// start with that many stored videos builds it.
class FeedGame {
public:
    explicit FeedGame(int videos) : backend_(folder_.Options()) {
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
    BenchFolder folder_;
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
BENCHMARK(BM_FrameWithVideos)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A finger on the clip in view: finding the control under it, and the tap itself.
void BM_TapOnTheClip(benchmark::State& bench) {
    FeedGame game(static_cast<int>(bench.range(0)));
    Input& input = game.backend().engine().input;
    for (auto _ : bench)
        benchmark::DoNotOptimize(input.Tap({540, 900}));
}
BENCHMARK(BM_TapOnTheClip)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tap's own work on the card: booster, views, the four counters.
void BM_ClickOnACard(benchmark::State& bench) {
    FeedGame game(1000);
    VideoObject& card = *game.backend().scene().FindComponent<VideoObject>();
    for (auto _ : bench)
        card.Click();
}
BENCHMARK(BM_ClickOnACard);

}  // namespace
