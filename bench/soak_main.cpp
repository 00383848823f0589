// zumbly_soak: the game played for a long time, fast. A player taps, publishes, buys upgrades,
// signs sponsor offers and withdraws through the real controls for N hours of game time at 60
// frames a second on the headless backend. Every game minute no amount may have become NaN
// or infinite; every game hour the save file must read back whole, and memory is sampled.
// After the first hour, memory may grow only by what the videos published since then bring.
// Exits 0 with a summary, or 1 with one line naming the check that failed (64: bad arguments).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/parse_number.h"
#include "bench/soak_checks.h"
#include "bench/soak_player.h"
#include "content/scene.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"
#include "state/video.h"
#include "tests/support/returning_player.h"
#include "tests/support/temp_folder.h"

namespace {

struct SoakOptions {
    int hours = 24;
    uint64_t seed = 1;
};

const OptionTable<SoakOptions>& Table() {
    static const OptionTable<SoakOptions> table(
        "zumbly_soak", "zumbly_soak [--hours N] [--seed N]",
        {
            {"--hours", "N", "game hours to play at 60 frames a second (default 24, at least 2)",
             [](SoakOptions& o, const std::string& v) -> std::string {
                 if (ParseNumber(v, o.hours) && o.hours >= 2) return {};
                 return "--hours must be a whole number of at least 2: " + v;
             }},
            {"--seed", "N", "the seed of the game's random source and of the player (default 1)",
             [](SoakOptions& o, const std::string& v) -> std::string {
                 if (ParseNumber(v, o.seed)) return {};
                 return "--seed must be a whole number: " + v;
             }},
        });
    return table;
}

double Megabytes(size_t bytes) {
    return bytes / (1024.0 * 1024.0);
}

// AddressSanitizer keeps freed memory aside and counts the heap its own way: the figures of a
// sanitized build say nothing of the game's, so there memory is shown but not checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryChecked = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryChecked = false;
#else
constexpr bool kMemoryChecked = true;
#endif
#else
constexpr bool kMemoryChecked = true;
#endif

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    if (int code = 0; !Table().ParseCommandLine(argc, argv, options, code)) return code;
    std::string error;
    const auto fail = [](const std::string& why) {
        std::cout << std::flush;
        std::cerr << "zumbly_soak: " << why << "\n";
        return 1;
    };
    auto content = LoadContentData(DefaultContentFolder(), error);
    if (!content) return fail(error);

    TempFolder folder;
    EngineOptions engineOptions = folder.Options();
    engineOptions.seed = options.seed;
    // The sounds play as long as in the window, so the music changes tracks as it does in play.
    engineOptions.assetsFolder = ZUMBLY_ASSETS_DIR;
    HeadlessBackend backend(engineOptions);
    Engine& engine = backend.engine();
    MakeReturningPlayer(engine.prefs);
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, *content); });
    SoakPlayer player(backend, options.seed);

    const auto started = std::chrono::steady_clock::now();
    std::vector<MemorySample> hourly;
    for (int hour = 1; hour <= options.hours; ++hour) {
        const std::string when = "game hour " + std::to_string(hour) + ": ";
        for (int minute = 0; minute < 60; ++minute) {
            if (auto fault = player.PlayTurn(); !fault.empty()) return fail(when + fault);
            if (auto fault = FirstUnfiniteAmount(engine); !fault.empty()) return fail(when + fault);
        }
        if (auto fault = SaveFileFault(engine); !fault.empty()) return fail(when + fault);
        hourly.push_back(SampleMemory(backend));
        const MemorySample& now = hourly.back();
        std::printf(
            "hour %2d: %4zu videos, resident %.1f MB, heap %.2f MB (recorders %.2f MB), "
            "%zu objects\n",
            hour, now.videos, Megabytes(now.residentBytes), Megabytes(now.heapBytes),
            Megabytes(now.recorderBytes), now.objects);
        std::fflush(stdout);
        if (auto fault = MemoryGrowthFault(MeasureGrowth(hourly.front(), now));
            kMemoryChecked && !fault.empty())
            return fail(when + fault);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const SaveScript& state = *engine.scene.FindComponent<SaveScript>();
    const SoakPlayer::Tally& tally = player.tally();
    double views = 0;
    for (const Video& video : state.videos)
        views += video.Views;
    std::printf(
        "game hours %d, frames %llu, wall time %.1f s\n"
        "taps %llu, videos published %llu, upgrades bought %llu, deals signed %llu, "
        "withdrawals %llu, bonuses caught %llu, swipes %llu\n"
        "final money %.2f, views %.0f, level %d\n",
        options.hours, static_cast<unsigned long long>(engine.scene.frameCount()), wallSeconds,
        static_cast<unsigned long long>(tally.taps),
        static_cast<unsigned long long>(tally.videosPublished),
        static_cast<unsigned long long>(tally.upgradesBought),
        static_cast<unsigned long long>(tally.dealsSigned),
        static_cast<unsigned long long>(tally.withdrawals),
        static_cast<unsigned long long>(tally.bonusesCaught),
        static_cast<unsigned long long>(tally.swipes), state.money, views, state.level);
    const MemoryGrowth growth = MeasureGrowth(hourly.front(), hourly.back());
    std::printf(
        "growth since game hour 1, recorders left out: heap %.2f MB of %.2f MB allowed, "
        "resident %.2f MB of %.2f MB, %zu objects of %zu\n",
        Megabytes(growth.heapBytes), Megabytes(growth.allowedHeapBytes),
        Megabytes(growth.residentBytes), Megabytes(growth.allowedResidentBytes), growth.objects,
        growth.allowedObjects);
    if (!kMemoryChecked) std::printf("memory not checked: a build under AddressSanitizer\n");
    engine.Quit();
    return 0;
}
