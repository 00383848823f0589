// Drawing: one frame of the real scene in the window backend (software renderer, SDL's dummy
// video driver), with three cards below the status line playing the three clips, at the
// default window and at a window the size of the virtual screen. Frames are paced at 60 fps
// of real time, so the clip workers decode as they do in play; a frame's time is the step
// alone: events, the scene's frame, drawing (with the clips' uploads) and showing it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>

#include "bench/bench_support.h"
#include "content/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Three cards side by side under the status line, each a clip at its own size.
std::vector<std::unique_ptr<RenderTexture>> AddPlayingCards(Scene& scene) {
    std::vector<std::unique_ptr<RenderTexture>> textures;
    GameObject& canvas = *scene.Find("Canvas");
    for (int number = 1; number <= 3; ++number) {
        textures.push_back(std::make_unique<RenderTexture>(720, 1080));
        GameObject& card = canvas.AddChild("Card");
        card.transform.position = {float(number - 2) * 350, -300, 0};
        card.transform.size = {340, 510};
        card.AddComponent<RawImage>().texture = textures.back().get();
        auto& player = card.AddComponent<VideoPlayer>();
        player.url =
            std::string(ZUMBLY_ASSETS_DIR) + "/clips/clip" + std::to_string(number) + ".mp4";
        player.targetTexture = textures.back().get();
        player.Play();
    }
    return textures;
}

void BM_DrawFrameWithThreeClips(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const BenchFolder folder;
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    auto backend = content ? SdlBackend::Open(folder.Options(),
                                              {static_cast<int>(state.range(0)),
                                               static_cast<int>(state.range(1)), ZUMBLY_ASSETS_DIR},
                                              error)
                           : nullptr;
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene& scene = backend->engine().scene;
    scene.Load([&](Scene& s) { BuildGameScene(s, *content); });
    const auto textures = AddPlayingCards(scene);

    constexpr float kFrame = FramePacer::kFrame;
    FramePacer pacer;
    // Until every card shows a picture (two seconds at the most), untimed.
    for (int frame = 0; frame < 120; ++frame) {
        if (std::all_of(textures.begin(), textures.end(),
                        [](const auto& t) { return t->picture(); }))
            break;
        backend->Step(kFrame);
        pacer.Wait();
    }
    std::vector<double> frames;
    const int uploadsBefore = backend->renderer().pictures().uploads();
    for (auto _ : state) {
        const SteadyClock::time_point begin = SteadyClock::now();
        backend->Step(kFrame);
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        pacer.Wait();
    }
    state.counters["uploads_per_frame"] =
        double(backend->renderer().pictures().uploads() - uploadsBefore) / frames.size();
    SetFrameCounters(state, std::move(frames));
    state.counters["clips_shown"] = double(backend->renderer().pictures().size());
    backend.reset();
}
BENCHMARK(BM_DrawFrameWithThreeClips)
    ->Args({450, 800})
    ->Args({1080, 1920})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
