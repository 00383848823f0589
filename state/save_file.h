// The save file's list of videos: a .NET BinaryFormatter stream whose root is a List<Video>,
// written byte for byte as .NET's own writer would, and read in any form a .NET writer uses.
// The game's own layout reads on a fast path straight into videos; every other form goes
// through the record graph of nrbf::Read, and both give the same videos.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/nrbf.h"
#include "state/video.h"

class SideThread;

// The bytes .NET's BinaryFormatter writes for a List<Video> filled with these videos by Add.
std::vector<uint8_t> WriteVideoList(const std::vector<Video>& videos);
std::vector<uint8_t> WriteVideoList(const VideoList& videos);
std::vector<uint8_t> WriteVideoList(std::initializer_list<Video> videos);

// What reading a list came across that did not keep it from being read.
struct ReadNotes {
    // The videos (by place in the list) whose description held bytes that are not UTF-8; each
    // ill-formed sequence reads as U+FFFD, as .NET's own decoder reads it.
    std::vector<size_t> repairedDescriptions;

    // One line for the log naming what was repaired in the file, or empty when nothing was.
    std::string Describe(const std::string& file) const;
};

// The videos of a List<Video> as any .NET writer lays it out (members looked up by name, the
// first _size places of _items), or what keeps the stream from being one, and where.
nrbf::Result<std::vector<Video>> ReadVideoList(std::span<const uint8_t> bytes);
nrbf::Result<std::vector<Video>> ReadVideoList(std::span<const uint8_t> bytes, ReadNotes& notes);
// The same in the list the game keeps its videos in, made in place on the fast path: its
// descriptions are pieces of the source's bytes, which they keep. A long list is read on two
// threads, the second the helper when one is given.
nrbf::Result<VideoList> ReadVideos(const SharedBytes& source, SideThread* helper = nullptr,
                                   ReadNotes* notes = nullptr);

// The two ways ReadVideoList reads, apart. The fast one takes only the exact layout
// WriteVideoList gives (any records, any count) and gives nothing for every other stream,
// valid or not; the general one takes every form through the record graph.
// From videosToSplit videos on, two threads read the records, taking their parts in turn.
constexpr size_t kVideosToSplit = 8192;
std::optional<std::vector<Video>> ReadOwnVideoList(std::span<const uint8_t> bytes,
                                                   size_t videosToSplit = kVideosToSplit);
nrbf::Result<std::vector<Video>> ReadVideoListInGeneral(std::span<const uint8_t> bytes);
nrbf::Result<std::vector<Video>> ReadVideoListInGeneral(std::span<const uint8_t> bytes,
                                                        ReadNotes& notes);
