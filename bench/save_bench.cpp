// The autosave and the load of the save file, with the real scene, beside what the disk itself
// costs for the same bytes: one plain write and one plain read of the file. Every count runs the
// four side by side (and a fifth, the read into a fresh buffer); us_per_1000_videos shows whether
// the cost grows in step with the count (no complexity fit is forced on it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "bench/bench_support.h"
#include "content/scene.h"
#include "platform/base/background_writer.h"
#include "platform/headless/headless_backend.h"
#include "state/save_file.h"
#include "state/save_script.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The real game in a fresh folder (removed afterwards), after its first frame.
class Game {
public:
    // The records go straight into the list: a save reads only the records, and a card for each
    // of 200,000 videos would make the setup alone take minutes.
    explicit Game(int64_t videos) {
        std::string error;
        content_ = *LoadContentData(DefaultContentFolder(), error);
        backend_ = std::make_unique<HeadlessBackend>(folder_.Options());
        backend_->scene().Load([this](Scene& scene) { BuildGameScene(scene, content_); });
        backend_->Step(1);
        for (int64_t i = 0; i < videos; ++i) {
            const auto n = static_cast<float>(i);
            std::optional<std::string> description;
            if (i % 5 != 0) description = "video number " + std::to_string(i);
            state().videos.emplace_back(static_cast<int>(i % 5), 12.5f * n, 3.f * n, n, 400.f * n,
                                        std::move(description), i % 3 == 0, 25.f * n);
        }
    }
    SaveScript& state() { return *backend_->scene().FindComponent<SaveScript>(); }
    Files& files() { return backend_->engine().files; }
    Prefs& prefs() { return backend_->engine().prefs; }
    std::string SavePath() { return Files::Join(files().DataFolder(), "data"); }
    // Lets every write land and answers it, as the next frame would.
    void FinishWrites() {
        files().writer().WaitForAll();
        files().writer().Pump();
    }
    // The save file as the game writes it now.
    std::vector<uint8_t> SavedBytes() {
        state().Save();
        FinishWrites();
        return *Files::Read(SavePath());
    }

private:
    TempFolder folder_;  // outlives the game that writes into it
    ContentData content_;
    std::unique_ptr<HeadlessBackend> backend_;
};

// Times one run of `timed`, which answers whether it did its work, as the iteration's time.
template <typename Timed>
double TimeOnce(benchmark::State& bench, const char* failure, Timed&& timed) {
    const auto start = Clock::now();
    const bool done = timed();
    const double seconds = SecondsSince(start);
    if (!done) bench.SkipWithError(failure);
    bench.SetIterationTime(seconds);
    return seconds;
}

void SetPerVideo(benchmark::State& bench, double seconds, size_t fileBytes) {
    const auto videos = static_cast<double>(bench.range(0));
    bench.counters["us_per_1000_videos"] =
        seconds / static_cast<double>(bench.iterations()) / videos * 1e9;
    bench.counters["file_MB"] = static_cast<double>(fileBytes) / (1 << 20);
}

// What the frame loop pays for an autosave: the preferences and the records handed to the
// writer's thread. The writes themselves are waited for between saves, outside the time, so
// that they never pile up beside the part measured.
void BM_SaveOnTheFrameLoop(benchmark::State& bench) {
    Game game(bench.range(0));
    const size_t size = game.SavedBytes().size();
    double total = 0;
    for (auto _ : bench) {
        total += TimeOnce(bench, "", [&game] {
            game.state().Save();
            return true;
        });
        game.FinishWrites();
    }
    SetPerVideo(bench, total, size);
}

// One plain write(2) of the same bytes to a new file in the same folder: the disk's share.
void BM_WriteTheSameBytes(benchmark::State& bench) {
    Game game(bench.range(0));
    const auto bytes = game.SavedBytes();
    const std::string path = game.SavePath() + "-plain";
    double total = 0;
    for (auto _ : bench) {
        const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        total += TimeOnce(bench, "short write", [&] {
            return ::write(handle, bytes.data(), bytes.size()) ==
                   static_cast<ssize_t>(bytes.size());
        });
        ::close(handle);
    }
    SetPerVideo(bench, total, bytes.size());
}

// The whole load of the records, as the game's Load does it: the file read and decoded into
// the list the game keeps, in parts on this thread and the helper the game keeps for it (the
// first load starts the helper; the game's loads after it, as these, find it waiting).
void BM_LoadTheRecords(benchmark::State& bench) {
    Game game(bench.range(0));
    const size_t size = game.SavedBytes().size();
    const std::string path = game.SavePath();
    double total = 0;
    // Pages the loads took fresh from the system instead of memory let go of before: each costs
    // microseconds on this kind of machine, more than reading the page.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long faultsBefore = usage.ru_minflt;
    for (auto _ : bench) {
        // Let go outside the timed part: what is timed is reading and decoding.
        std::optional<SharedBytes> bytes;
        std::optional<nrbf::Result<VideoList>> videos;
        total += TimeOnce(bench, "not read", [&] {
            SideThread* helper = &game.files().helper();
            bytes = Files::ReadShared(path, nullptr, helper);
            if (!bytes) return false;
            videos.emplace(ReadVideos(*bytes, helper));
            return *videos && (*videos)->size() == static_cast<size_t>(bench.range(0));
        });
    }
    getrusage(RUSAGE_SELF, &usage);
    bench.counters["page_faults"] = static_cast<double>(usage.ru_minflt - faultsBefore) /
                                    static_cast<double>(bench.iterations());
    SetPerVideo(bench, total, size);
}

// One plain read(2) of the same file into a buffer of its size: the disk's share.
void BM_ReadTheSameBytes(benchmark::State& bench) {
    Game game(bench.range(0));
    const size_t size = game.SavedBytes().size();
    const std::string path = game.SavePath();
    std::vector<uint8_t> buffer(size);
    double total = 0;
    for (auto _ : bench) {
        total += TimeOnce(bench, "short read", [&] {
            const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const ssize_t read = ::read(handle, buffer.data(), buffer.size());
            ::close(handle);
            return read == static_cast<ssize_t>(size);
        });
    }
    SetPerVideo(bench, total, size);
}

// The read as the load does it, Files::Read into a buffer of its own made for each read: beside
// the plain read above (the strict comparison), what a fresh buffer adds.
void BM_ReadIntoAFreshBuffer(benchmark::State& bench) {
    Game game(bench.range(0));
    const size_t size = game.SavedBytes().size();
    const std::string path = game.SavePath();
    double total = 0;
    for (auto _ : bench) {
        std::optional<std::vector<uint8_t>> bytes;  // let go after the timed part
        total += TimeOnce(bench, "not read", [&] {
            bytes = Files::Read(path);
            return bytes && bytes->size() == size;
        });
    }
    SetPerVideo(bench, total, size);
}

void Counts(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000);
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_SaveOnTheFrameLoop)->Apply(Counts);
BENCHMARK(BM_WriteTheSameBytes)->Apply(Counts);
BENCHMARK(BM_LoadTheRecords)->Apply(Counts);
BENCHMARK(BM_ReadTheSameBytes)->Apply(Counts);
BENCHMARK(BM_ReadIntoAFreshBuffer)->Apply(Counts);

// The whole save, disk included: two files written, flushed to disk and renamed into place.
void BM_SaveToDisk(benchmark::State& bench) {
    Game game(bench.range(0));
    for (auto _ : bench) {
        game.state().Save();
        game.FinishWrites();
    }
}
BENCHMARK(BM_SaveToDisk)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
        game.FinishWrites();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_PreferenceChangedInAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
