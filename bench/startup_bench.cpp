// Start-up: the real zumbly executable started as a player or a test would start it (fork, exec,
// wait), warm. A headless script run and the save checker load no window, sound or clip
// library; a window run (SDL's dummy drivers) with a save of so many videos times its start up
// to the first drawn frame and its quit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game_folder.h"
#include "tests/support/program_run.h"

namespace {

// Times each run of the executable; fails the benchmark on a run that does not exit with 0.
// Every run starts from the data folder as it was first written (put back untimed): each quit
// schedules reminders and saves, and a folder kept from run to run would make each start read
// and write more than the last (1,000 pending reminders, 386 KB, after a few hundred runs).
void TimeRuns(benchmark::State& state, const GameFolder& folder,
              const std::vector<std::string>& args,
              const std::vector<std::string>& variables = {}) {
    namespace fs = std::filesystem;
    const std::string first = folder.path() + "/data-as-written";
    fs::copy(folder.dataFolder(), first, fs::copy_options::recursive);
    for (auto _ : state) {
        fs::remove_all(folder.dataFolder());
        fs::copy(first, folder.dataFolder(), fs::copy_options::recursive);
        const auto begin = std::chrono::steady_clock::now();
        const int code = RunProgram(ProgramCall(args).With(variables)).code;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (code != 0) {
            state.SkipWithError(("zumbly exited with " + std::to_string(code)).c_str());
            return;
        }
    }
}

// zumbly --headless --script of one line, quit: a headless start and its end.
void BM_HeadlessStart(benchmark::State& state) {
    const GameFolder folder(10);
    TimeRuns(state, folder,
             {"--headless", "--script", folder.Write("script.txt", "quit\n"), "--data-dir",
              folder.dataFolder()});
}
BENCHMARK(BM_HeadlessStart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

// zumbly save check of a save of 1,000 videos.
void BM_SaveCheck(benchmark::State& state) {
    const GameFolder folder(1000);
    TimeRuns(state, folder, {"save", "check", folder.saveFile()});
}
BENCHMARK(BM_SaveCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

// The window on SDL's dummy drivers with a save of so many videos: start, one drawn frame, quit
// (the quit writes the save: the figure is an upper bound of the first frame's).
void BM_FirstWindowFrame(benchmark::State& state) {
    const GameFolder folder(static_cast<int>(state.range(0)));
    TimeRuns(state, folder,
             {"--script", folder.Write("script.txt", "frames 1\nquit\n"), "--data-dir",
              folder.dataFolder()},
             {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}
BENCHMARK(BM_FirstWindowFrame)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
