/*
 * Looks for amounts that have stopped being finite and for memory that grows faster than the
 * videos explain. The checks answer with text: an empty string lets the run go on, anything else
 * describes the first fault met. Amounts are tested in the live scene and preferences, and again
 * in the records read back from disk. Memory passes through three steps: a sample is taken, two
 * samples are compared to give growth and allowance, and that result is turned into a message.
 * Samples keep the recorders' bytes apart, and they are subtracted only when two samples are
 * compared.
 */
#include "bench/soak_checks.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/base/background_writer.h"
#include "platform/core/engine.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "state/save_file.h"
#include "state/save_script.h"

namespace {

// The counts of a record, by the names the save file gives them.
std::string UnfiniteCount(const Video& video, const std::string& where) {
    const std::pair<const char*, float> counts[] = {{"Likes", video.Likes},
                                                    {"Comments", video.Comments},
                                                    {"Shares", video.Shares},
                                                    {"Views", video.Views},
                                                    {"ViewsUnWithdrawed", video.ViewsUnWithdrawed}};
    for (const auto& [name, value] : counts)
        if (!std::isfinite(value)) return where + " " + name + " is " + std::to_string(value);
    return {};
}

// What a text holds on the heap: nothing while it fits in place.
size_t TextBytes(const std::string& text) {
    // An empty string's capacity is the size of the in-place buffer. Where that is 15, a text of
    // capacity 15 counts 0 and one of capacity 30 counts 31, the extra byte being the terminator.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// What a list of texts holds on the heap: its places and the texts too long to sit in them.
size_t ListBytes(const std::vector<std::string>& list) {
    // Capacity rather than size, because places reserved but not filled are allocated too.
    size_t bytes = list.capacity() * sizeof(std::string);
    for (const std::string& text : list)
        bytes += TextBytes(text);
    return bytes;
}

// The part of a sample that is the game's: all of it but the recorders.
size_t GamePart(size_t bytes, size_t recorderBytes) {
    // The minimum keeps the unsigned subtraction from wrapping: 5 bytes less 8 of recorders gives
    // 0, not a huge number.
    return bytes - std::min(bytes, recorderBytes);
}

size_t CountObjects(const GameObject& object) {
    // The object counts itself, so a leaf gives 1 and a parent of two leaves gives 3.
    size_t count = 1;
    for (const auto& child : object.children())
        count += CountObjects(*child);
    return count;
}

}  // namespace

std::string FirstUnfiniteAmount(Engine& engine) {
    std::string found;
    // A return leaves only the callback, not the walk, so the guard on `found` keeps a later
    // component from replacing the first fault.
    engine.scene.ForEachComponent<Component>([&found](Component& component) {
        if (!found.empty()) return;
        for (const Field& field : component.PublicFields())
            if (const auto* value = std::get_if<float*>(&field.ref);
                value && !std::isfinite(**value)) {
                found = std::string(component.Kind()) + "." + std::string(field.name) + " of " +
                        component.gameObject().name() + " is " + std::to_string(**value);
                return;
            }
    });
    if (!found.empty()) return found;
    if (const auto* state = engine.scene.FindComponent<SaveScript>()) {
        // Raised before each record is tested, so numbering starts at 1: "video 3" is index 2.
        size_t number = 0;
        for (const Video& video : state->videos)
            if (auto fault = UnfiniteCount(video, "video " + std::to_string(++number));
                !fault.empty())
                return fault;
    }
    for (const auto& [key, value] : engine.prefs.All())
        if (const auto* number = std::get_if<float>(&value); number && !std::isfinite(*number))
            return "the stored \"" + key + "\" is " + std::to_string(*number);
    return {};
}

std::string SaveFileFault(Engine& engine) {
    // Reading before the background writer is done could show an older file, or none.
    engine.files.writer().WaitForAll();
    const std::string path = Files::Join(engine.files.DataFolder(), "data");
    std::string why;
    const auto bytes = Files::Read(path, &why);
    if (!bytes) return "the save file " + path + " cannot be read: " + why;
    const auto records = ReadVideoList(*bytes);
    if (!records) return "the save file " + path + " is spoilt: " + records.error().ToString();
    // The autosave runs every few seconds, so a video published since the last one may be
    // missing from the file; one the game does not have may not be there.
    const auto* state = engine.scene.FindComponent<SaveScript>();
    // Only a surplus fails: 11 saved against 12 in the game passes, 13 against 12 does not.
    if (state && records->size() > state->videos.size())
        return "the save file holds " + std::to_string(records->size()) +
               " videos but the game has " + std::to_string(state->videos.size());
    size_t number = 0;
    for (const Video& video : records.value())
        if (auto fault = UnfiniteCount(video, "saved video " + std::to_string(++number));
            !fault.empty())
            return fault;
    return {};
}

MemorySample SampleMemory(HeadlessBackend& backend) {
    Engine& engine = backend.engine();
    MemorySample sample;
    // statm's second field is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The first field is read only to get past it. If the read fails, residentBytes stays 0.
    if (statm >> pages >> resident)
        sample.residentBytes = resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that the allocator maps directly are counted in hblkhd, not uordblks, so both
    // are needed.
    sample.heapBytes = heap.uordblks + heap.hblkhd;
    const auto& played = backend.audio().played;
    // sizeof does not evaluate played[0], so an empty list is fine. It covers the string object
    // inside each entry; the loop below adds only text held outside it.
    sample.recorderBytes = ListBytes(engine.scriptedHttp.asked) +
                           ListBytes(backend.clips().opened) + ListBytes(backend.browser().opened) +
                           played.capacity() * sizeof(played[0]);
    for (const auto& play : played)
        sample.recorderBytes += TextBytes(play.clip);
    for (const auto& root : engine.scene.roots())
        sample.objects += CountObjects(*root);
    if (const auto* state = engine.scene.FindComponent<SaveScript>())
        sample.videos = state->videos.size();
    return sample;
}

MemoryGrowth MeasureGrowth(const MemorySample& first, const MemorySample& now,
                           const GrowthLimit& limit) {
    const auto grown = [](size_t before, size_t after) {
        return after > before ? after - before : 0;
    };
    // A sample compared with itself gives zero growth, so the first hour passes against itself.
    MemoryGrowth growth;
    growth.newVideos = grown(first.videos, now.videos);
    // Recorders come off each sample before the difference: 50 MB with 2 in recorders, then 60
    // with 9, is a growth of 3 MB, not 10.
    growth.heapBytes = grown(GamePart(first.heapBytes, first.recorderBytes),
                             GamePart(now.heapBytes, now.recorderBytes));
    growth.residentBytes = grown(GamePart(first.residentBytes, first.recorderBytes),
                                 GamePart(now.residentBytes, now.recorderBytes));
    growth.objects = grown(first.objects, now.objects);
    // With the default limit, 4 new videos allow 1 MB + 4 × 256 KB = 2 MB of heap, 3 MB resident
    // and 200 + 4 × 250 = 1,200 objects.
    growth.allowedHeapBytes = limit.heapMargin + growth.newVideos * limit.bytesPerVideo;
    growth.allowedResidentBytes = limit.residentMargin + growth.newVideos * limit.bytesPerVideo;
    growth.allowedObjects = limit.objectsMargin + growth.newVideos * limit.objectsPerVideo;
    return growth;
}

std::string MemoryGrowthFault(const MemoryGrowth& growth) {
    const auto megabytes = [](size_t bytes) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f MB", bytes / (1024.0 * 1024.0));
        return std::string(text);
    };
    // The wording holds only if the first sample was taken at the end of game hour 1, as the
    // caller must see to.
    const std::string since = " since game hour 1 (" + std::to_string(growth.newVideos) +
                              " videos published since), more than the ";
    // Growth equal to the allowance passes. When several limits are exceeded only the first is
    // reported, heap before resident set before objects.
    if (growth.heapBytes > growth.allowedHeapBytes)
        return "the heap grew by " + megabytes(growth.heapBytes) + since +
               megabytes(growth.allowedHeapBytes) + " allowed";
    if (growth.residentBytes > growth.allowedResidentBytes)
        return "the resident set grew by " + megabytes(growth.residentBytes) + since +
               megabytes(growth.allowedResidentBytes) + " allowed";
    if (growth.objects > growth.allowedObjects)
        return "the scene grew by " + std::to_string(growth.objects) + " objects" + since +
               std::to_string(growth.allowedObjects) + " allowed";
    return {};
}
