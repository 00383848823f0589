// What the long run checks of the game while it plays: that no amount has become NaN or
// infinite, in the live game or in what it saved, and how much memory the process holds.
#pragma once

#include <cstddef>
#include <string>

class Engine;
class HeadlessBackend;

// The first amount that is not a finite number, named ("SaveScript.money", "video 3 Views",
// "the stored \"eCPM\""), or "" when every one is finite. It looks at every float field of every
// component in the scene, every count of every video record and every float of the
// preference store.
std::string FirstUnfiniteAmount(Engine& engine);

// What is wrong with the save file the game wrote last (it cannot be read, it holds another
// number of records than the game, or a record's count is not finite), or "" when nothing is.
// The game's pending writes are waited for first.
std::string SaveFileFault(Engine& engine);

// The process's memory and the size of the scene at one moment.
struct MemorySample {
    size_t residentBytes = 0;  // the resident set, as the system counts it
    size_t heapBytes = 0;      // bytes the allocator has handed out and not got back
    // What the headless backend's recorders hold of that: every web address asked, every sound
    // played and every clip opened, which a test may look at. No part of the game.
    size_t recorderBytes = 0;
    size_t objects = 0;  // game objects in the scene, at every depth
    size_t videos = 0;   // the game's video records
};
MemorySample SampleMemory(HeadlessBackend& backend);

// How far the game's memory may grow after the first game hour: by the cards of the videos
// published since, and by a margin for what fills up to a bound (the log keeps its last 4,096
// lines, about 0.3 MB) and for the allocator's slack. A headless card costs about 100 KB and
// 130 objects today; the budget is well above that, and far below a leak of a few bytes a frame
// (5.2 million frames a game day) or a few dozen a tap.
struct GrowthLimit {
    size_t bytesPerVideo = 256 << 10;
    size_t heapMargin = 1 << 20;
    size_t residentMargin = 2 << 20;
    size_t objectsPerVideo = 250;
    size_t objectsMargin = 200;  // floating texts, effects and bonuses of the moment
};

// The growth of the game's part between two samples (the recorders left out; a fall counts as
// none), and what the limit allows for the videos published in between.
struct MemoryGrowth {
    size_t heapBytes = 0, residentBytes = 0, objects = 0;
    size_t allowedHeapBytes = 0, allowedResidentBytes = 0, allowedObjects = 0;
    size_t newVideos = 0;
};
MemoryGrowth MeasureGrowth(const MemorySample& first, const MemorySample& now,
                           const GrowthLimit& limit = {});

// What grew past its allowance, or "".
std::string MemoryGrowthFault(const MemoryGrowth& growth);
