// Clip playback: what three playing cards cost the frame loop at 60 fps (the decoding is on
// their worker threads), what one picture of each of our clips costs to decode, and what memory
// each playing clip holds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "platform/core/engine.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_devices.h"
#include "platform/sdl/clip_decoder_thread.h"
#include "platform/sdl/clip_file.h"
#include "platform/sdl/ffmpeg_clips.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

std::string Clip(int number) {
    return std::string(ZUMBLY_ASSETS_DIR) + "/clips/clip" + std::to_string(number) + ".mp4";
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Three cards playing the three clips, as the feed shows them, with frames paced at 60 fps
// of real time so the workers decode as they would in the game. A frame's time is the frame
// loop's own: the players pumping their decoders and taking pictures. The argument keeps the
// game thread busy for so many milliseconds a frame besides, standing in for drawing, so that
// on two cores (taskset -c 0,1) the workers compete with it as they would in the game.
void BM_ThreeCardsPlaying(benchmark::State& state) {
    const TempFolder folder;
    HeadlessScreen screen(1080, 1920);
    RecordingBrowser browser;
    const Scene* noScene = nullptr;
    HeadlessAudio audio(&noScene);
    Log clipsLog;
    clipsLog.SetEcho(false);
    FfmpegClips clips(clipsLog, "");
    HeadlessClock clock;
    Engine engine(folder.Options(), {screen, browser, audio, clips, clock});

    std::vector<std::unique_ptr<RenderTexture>> textures;
    for (int number = 1; number <= 3; ++number) {
        textures.push_back(std::make_unique<RenderTexture>(720, 1080));
        auto& player = engine.scene.CreateObject("Card").AddComponent<VideoPlayer>();
        player.url = Clip(number);
        player.targetTexture = textures.back().get();
        player.Play();
    }

    std::vector<double> frameSeconds;
    uint64_t pictures = 0;
    const double cpuStart = ProcessCpuSeconds();
    const SteadyClock::time_point start = SteadyClock::now();
    FramePacer pacer;
    for (auto _ : state) {
        std::vector<uint64_t> serials;
        for (const auto& texture : textures)
            serials.push_back(texture->serial());
        const SteadyClock::time_point begin = SteadyClock::now();
        engine.scene.Frame(FramePacer::kFrame);
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
        state.SetIterationTime(seconds);
        frameSeconds.push_back(seconds);
        for (size_t i = 0; i < textures.size(); ++i)
            pictures += textures[i]->serial() != serials[i];
        const SteadyClock::time_point drawn =
            SteadyClock::now() + std::chrono::milliseconds(state.range(0));
        while (SteadyClock::now() < drawn) {
        }
        pacer.Wait();
    }
    const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
    SetFrameCounters(state, std::move(frameSeconds));
    state.counters["pictures_per_card_per_s"] = pictures / 3.0 / wall;
    state.counters["cpu_cores_busy"] = (ProcessCpuSeconds() - cpuStart) / wall;
    state.counters["warnings"] = static_cast<double>(
        std::count_if(engine.log.Entries().begin(), engine.log.Entries().end(),
                      [](const Log::Entry& e) { return e.level == Log::Level::Warning; }));
}
BENCHMARK(BM_ThreeCardsPlaying)
    ->Arg(0)
    ->Arg(10)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One picture of a clip, decoded and copied out, at the clip's own size, looping: the work a
// card's worker does per picture.
void BM_DecodePicture(benchmark::State& state) {
    ClipFile clip;
    const std::atomic<bool> never = false;
    if (!clip.Open(Clip(static_cast<int>(state.range(0))), 0, 0, never)) {
        state.SkipWithError(clip.error().c_str());
        return;
    }
    Picture picture;
    double seconds = 0;
    std::vector<double> pictureSeconds;
    for (auto _ : state) {
        const SteadyClock::time_point begin = SteadyClock::now();
        if (!clip.Next(picture, seconds)) {
            state.SkipWithError(clip.error().c_str());
            return;
        }
        pictureSeconds.push_back(std::chrono::duration<double>(SteadyClock::now() - begin).count());
    }
    SetFrameCounters(state, std::move(pictureSeconds));
}
BENCHMARK(BM_DecodePicture)->DenseRange(1, 3)->Iterations(600)->Unit(benchmark::kMicrosecond);

// This process's resident memory now, in MB.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Plays the clips for a second of real time as the feed's cards do (a picture taken when due,
// at 60 frames a second), the pictures at 720 x 1080; the resident memory meanwhile, at most.
double PlayFor1Second(int clips) {
    std::vector<std::unique_ptr<ClipDecoderThread>> decoders;
    std::vector<Picture> shown(clips);
    for (int i = 0; i < clips; ++i)
        decoders.push_back(std::make_unique<ClipDecoderThread>(Clip(i + 1), 720, 1080));
    double most = ResidentMb();
    FramePacer pacer;
    for (int frame = 1; frame <= 60; ++frame) {
        for (int i = 0; i < clips; ++i)
            decoders[i]->PictureAt(frame / 60.0, shown[i]);
        most = std::max(most, ResidentMb());
        pacer.Wait();
    }
    return most;
}

// The memory a playing clip holds: the resident memory with three clips playing, less that with
// none, a third of it. A clip played and stopped first leaves the libraries' own start-up
// behind in both figures. The memory earlier clips freed is handed back to the system before
// the figure with none is taken: kept by the allocator, it would serve the next clips without
// showing in the resident size, and each repetition would find less.
void BM_MemoryPerPlayingClip(benchmark::State& state) {
    PlayFor1Second(1);
    double perClip = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double none = ResidentMb();
        const double three = PlayFor1Second(3);
        perClip = (three - none) / 3;
    }
    state.counters["mb_per_clip"] = perClip;
}
BENCHMARK(BM_MemoryPerPlayingClip)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
