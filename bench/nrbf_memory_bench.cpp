// What reading a save file costs in memory, for streams crafted to make each byte as dear as
// they can, and for a real save of the same size. The goal: the reader's peak stays a small
// multiple of the stream's size, whatever the stream holds.
//
// Counters: peak_MB, the most heap the read held at once;
// peak_per_byte, that peak divided by the stream's size; rejected, 1 when the reader refused
// the stream as too costly to hold (the peak is then what it took until it stopped).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/save_tool.h"
#include "platform/nrbf/nrbf.h"
#include "state/save_file.h"

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Counted only while a read is measured, so the other benchmarks of this program run on the
// plain allocator.
std::atomic<bool> counting{false};
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void* Allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (!counting.load(std::memory_order_relaxed)) return p;
    const int64_t live = liveBytes += static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Free(void* p) {
    if (!p) return;
    if (counting.load(std::memory_order_relaxed))
        liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
#endif

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kSize = 16 << 20;

// Byte by byte: g++ 12 warns falsely about inserting ranges here.
void PutInt32(Bytes& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

void PutName(Bytes& out, std::string_view name) {
    out.push_back(static_cast<uint8_t>(name.size()));
    for (const char c : name)
        out.push_back(static_cast<uint8_t>(c));
}

Bytes Header() {
    Bytes out = {0};
    PutInt32(out, 1);
    PutInt32(out, -1);
    PutInt32(out, 1);
    PutInt32(out, 0);
    return out;
}

// One array of Byte as the root, filling the stream.
Bytes ByteArray() {
    Bytes out = Header();
    const auto length = static_cast<int32_t>(kSize - out.size() - 11);
    out.push_back(15);  // ArraySinglePrimitive
    PutInt32(out, 1);
    PutInt32(out, length);
    out.push_back(2);  // Byte
    out.resize(out.size() + static_cast<size_t>(length), 7);
    out.push_back(11);
    return out;
}

// One array of objects as the root, every place a one-byte ObjectNull.
Bytes NullArray() {
    Bytes out = Header();
    const auto length = static_cast<int32_t>(kSize - out.size() - 10);
    out.push_back(16);  // ArraySingleObject
    PutInt32(out, 1);
    PutInt32(out, length);
    out.resize(out.size() + static_cast<size_t>(length), 10);
    out.push_back(11);
    return out;
}

// A class of 4,096 Boolean members, then records of it one after the other, each a
// ClassWithId and a byte per member.
Bytes BooleanObjects() {
    constexpr int kMembers = 4096;
    Bytes out = Header();
    out.push_back(12);  // BinaryLibrary
    PutInt32(out, 1000000);
    PutName(out, "L");
    out.push_back(5);  // ClassWithMembersAndTypes
    PutInt32(out, 1);
    PutName(out, "C");
    PutInt32(out, kMembers);
    for (int i = 0; i < kMembers; ++i)
        PutName(out, std::to_string(i));
    out.resize(out.size() + kMembers, 0);  // BinaryType Primitive
    out.resize(out.size() + kMembers, 1);  // Boolean
    PutInt32(out, 1000000);
    out.resize(out.size() + kMembers, 1);
    for (int32_t id = 2; out.size() + 9 + kMembers + 1 <= kSize; ++id) {
        out.push_back(1);  // ClassWithId
        PutInt32(out, id);
        PutInt32(out, 1);
        out.resize(out.size() + kMembers, 1);
    }
    out.push_back(11);
    return out;
}

// Empty strings at the top level, six bytes each.
Bytes EmptyStrings() {
    Bytes out = Header();
    for (int32_t id = 1; out.size() + 6 + 1 <= kSize; ++id) {
        out.push_back(6);
        PutInt32(out, id);
        out.push_back(0);
    }
    out.push_back(11);
    return out;
}

// Empty arrays of objects at the top level, nine bytes each.
Bytes EmptyArrays() {
    Bytes out = Header();
    for (int32_t id = 1; out.size() + 9 + 1 <= kSize; ++id) {
        out.push_back(16);
        PutInt32(out, id);
        PutInt32(out, 0);
    }
    out.push_back(11);
    return out;
}

// A save file as the game writes it, of as many videos as fill the size.
Bytes RealSave() {
    std::vector<Video> videos;
    const size_t perVideo =
        WriteVideoList({Video(1, 2, 3, 4, 5, "a video of mine", false, 6),
                        Video(1, 2, 3, 4, 5, "a video of mine", false, 6)})
            .size() -
        WriteVideoList({Video(1, 2, 3, 4, 5, "a video of mine", false, 6)}).size();
    for (size_t i = 0; i < kSize / perVideo; ++i)
        videos.emplace_back(1, 2, 3, 4, 5, "a video of mine", false, 6);
    return WriteVideoList(videos);
}

// How a stream is read: into the record graph, into videos on the game's fast path (the general
// reader when it steps aside), or into videos through the graph whatever the layout.
enum class Reader { Graph, Videos, VideosInGeneral };

// Whether the reader took the stream. The videos are read as the game reads its save, from the
// file's bytes as they were read, which the descriptions keep: those bytes are the stream's
// own, not the reader's.
bool ReadWith(Reader reader, const SharedBytes& source) {
    const std::span<const uint8_t> bytes = source.bytes();
    switch (reader) {
        case Reader::Graph: {
            const auto graph = nrbf::Read(bytes);
            benchmark::DoNotOptimize(graph);
            return graph.ok();
        }
        case Reader::Videos: {
            const auto videos = ReadVideos(source);
            benchmark::DoNotOptimize(videos);
            return videos.ok();
        }
        case Reader::VideosInGeneral:
            break;
    }
    const auto videos = ReadVideoListInGeneral(bytes);
    benchmark::DoNotOptimize(videos);
    return videos.ok();
}

// The same size of save, every description 40 letters.
Bytes LongDescriptions() {
    const Video video(1, 2, 3, 4, 5, std::string(40, 'd'), false, 6);
    const size_t perVideo = WriteVideoList({video, video}).size() - WriteVideoList({video}).size();
    return WriteVideoList(std::vector<Video>(kSize / perVideo, video));
}

void Measure(benchmark::State& state, const std::function<Bytes()>& make, Reader reader) {
#if defined(__SANITIZE_ADDRESS__)
    state.SkipWithError("heap use is not counted under AddressSanitizer");
    return;
#else
    const SharedBytes source(make());
    const std::span<const uint8_t> bytes = source.bytes();
    int64_t peak = 0;
    bool rejected = false;
    for (auto _ : state) {
        liveBytes = 0;
        peakBytes = 0;
        counting = true;
        rejected = !ReadWith(reader, source);
        counting = false;
        peak = std::max(peak, peakBytes.load());
    }
    state.counters["input_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
    // 1 when the reader refused the stream for what it would take to hold.
    state.counters["rejected"] = rejected;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
#endif
}

// `zumbly save dump` of a stream, its text going nowhere: what the tool holds at once while it
// reads the file and writes the JSON.
void MeasureDump(benchmark::State& state, const std::function<Bytes()>& make, bool records) {
#if defined(__SANITIZE_ADDRESS__)
    state.SkipWithError("heap use is not counted under AddressSanitizer");
    return;
#else
    const Bytes bytes = make();
    const std::string path = std::filesystem::temp_directory_path() / "zumbly-dump-bench.dat";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::vector<std::string> args = {"dump", path};
    if (records) args.insert(args.begin() + 1, "--records");
    std::ostream nowhere(nullptr);
    int64_t peak = 0;
    for (auto _ : state) {
        liveBytes = 0;
        peakBytes = 0;
        counting = true;
        const int status = RunSaveTool(args, nowhere, nowhere);
        counting = false;
        if (status != 0) state.SkipWithError("the dump refused the stream");
        peak = std::max(peak, peakBytes.load());
    }
    std::filesystem::remove(path);
    state.counters["input_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
#endif
}

BENCHMARK_CAPTURE(Measure, byte_array, ByteArray, Reader::Graph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, null_array, NullArray, Reader::Graph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, boolean_objects, BooleanObjects, Reader::Graph)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, empty_strings, EmptyStrings, Reader::Graph)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, empty_arrays, EmptyArrays, Reader::Graph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, real_save_graph, RealSave, Reader::Graph)->Unit(benchmark::kMillisecond);
// The game's own file, on the fast path.
BENCHMARK_CAPTURE(Measure, real_save_videos, RealSave, Reader::Videos)
    ->Unit(benchmark::kMillisecond);
// The same file through the general reader, as every other writer's form is read.
BENCHMARK_CAPTURE(Measure, real_save_videos_in_general, RealSave, Reader::VideosInGeneral)
    ->Unit(benchmark::kMillisecond);
// A save whose videos all carry a description too long for a string's own space: each takes
// a block of its own.
BENCHMARK_CAPTURE(Measure, real_save_long_descriptions, LongDescriptions, Reader::Videos)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(MeasureDump, videos_of_a_real_save, RealSave, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureDump, records_of_a_real_save, RealSave, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureDump, records_of_a_byte_array, ByteArray, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureDump, records_of_boolean_objects, BooleanObjects, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
