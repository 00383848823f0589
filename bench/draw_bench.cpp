// Drawing: one frame of the real feed in the window backend (software renderer, SDL's dummy
// video driver), at the default window and at a window the size of the virtual screen, with a
// few and with many stored videos. The feed rests on its second card, so three clips play the
// way the feed plays them: the card in view and the cards a screen above and below it. Only the
// card in view is drawn, so a frame uploads at most its one picture.
//
// Frames are paced at 60 fps of real time, so the clip workers decode as they do in play; a
// frame's time is the step alone: events, the scene's frame, drawing (with the clip's upload)
// and showing it. The clips run at 30 pictures a second, so about every other frame uploads:
// frames with an upload and frames without are reported apart, never as one median.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "content/scene.h"
#include "platform/core/ui.h"
#include "platform/sdl/ffmpeg_clips.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/video.h"
#include "state/save_script.h"
#include "tests/support/returning_player.h"
#include "videos/video_object.h"
#include "videos/video_swipe.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Stores this many videos and builds the feed, as a start with that many stored videos does.
void FillFeed(SdlBackend& backend, int videos) {
    Scene& scene = backend.engine().scene;
    SaveScript& state = *scene.FindComponent<SaveScript>();
    for (int i = 0; i < videos; ++i)
        state.videos.emplace_back(i % 5, 12.5f * i, 3.f * i, 1.f * i, 400.f * i,
                                  "video number " + std::to_string(i), false, 25.f * i);
    backend.engine().prefs.SetInt("videos", videos);
    state.clickPowerPerSec = 3;  // the counts change once a second
    scene.Find("VideoSwipe")->GetComponent<VideoSwipe>()->AfterLoad();
}

// Plays this many seconds in frames of a sixtieth, as fast as they go: the clips' time moves
// as in play, never by one long frame that their decoders would have to catch up with.
void SettleFor(SdlBackend& backend, double seconds) {
    for (int frame = 0; frame < seconds / FramePacer::kFrame; ++frame)
        backend.Step(FramePacer::kFrame);
}

// A finger drags the feed up by half a screen: it moves on to the second card, whose clip and
// both neighbours' clips then play.
void SwipeToSecondCard(SdlBackend& backend) {
    Input& input = backend.engine().input;
    input.PointerDown({540, 900});
    input.PointerMove({540, 1400});
    input.PointerUp({540, 1400});
    SettleFor(backend, 1);
}

int PlayingClips(const Scene& scene) {
    int playing = 0;
    scene.ForEachComponent<VideoPlayer>([&](const VideoPlayer& p) { playing += p.isPlaying(); });
    return playing;
}

// Median and 99th percentile of one kind of frame, with how many there were.
void SetKindCounters(benchmark::State& state, const std::string& kind,
                     std::vector<double> frameSeconds) {
    state.counters[kind + "_frames"] = double(frameSeconds.size());
    if (frameSeconds.empty()) return;
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const auto at = [&](double share) {
        return frameSeconds[static_cast<size_t>(share * (frameSeconds.size() - 1))] * 1e3;
    };
    state.counters[kind + "_median_ms"] = at(0.5);
    state.counters[kind + "_p99_ms"] = at(0.99);
}

void BM_DrawFeedWithThreeClips(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempFolder folder;
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    const WindowOptions window{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                               ZUMBLY_ASSETS_DIR, [](Log& log, const std::string& assets) {
                                   return std::make_unique<FfmpegClips>(log, assets);
                               }};
    auto backend = content ? SdlBackend::Open(folder.Options(), window, error) : nullptr;
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    MakeReturningPlayer(backend->engine().prefs);
    Scene& scene = backend->engine().scene;
    scene.Load([&](Scene& s) { BuildGameScene(s, *content); });
    backend->Step(1);
    FillFeed(*backend, static_cast<int>(state.range(2)));
    SettleFor(*backend, 2.5);  // the publishing screen goes off
    SwipeToSecondCard(*backend);

    FramePacer pacer;
    // Until the card in view shows a picture (two seconds at the most), untimed.
    const PictureTextures& pictures = backend->renderer().pictures();
    for (int frame = 0; frame < 120 && pictures.uploads() == 0; ++frame) {
        backend->Step(FramePacer::kFrame);
        pacer.Wait();
    }
    std::vector<double> uploading, plain;
    for (auto _ : state) {
        const int uploadsBefore = pictures.uploads();
        const SteadyClock::time_point begin = SteadyClock::now();
        backend->Step(FramePacer::kFrame);
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
        state.SetIterationTime(seconds);
        (pictures.uploads() != uploadsBefore ? uploading : plain).push_back(seconds);
        pacer.Wait();
    }
    state.counters["clips_playing"] = PlayingClips(scene);
    state.counters["clips_drawn"] = double(pictures.size());
    state.counters["labels_kept"] = double(backend->renderer().texts().size());
    SetKindCounters(state, "upload", std::move(uploading));
    SetKindCounters(state, "plain", std::move(plain));
    backend.reset();
}
BENCHMARK(BM_DrawFeedWithThreeClips)
    ->ArgNames({"w", "h", "videos"})
    ->Args({450, 800, 10})
    ->Args({450, 800, 10000})
    ->Args({1080, 1920, 10})
    ->Args({1080, 1920, 10000})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
