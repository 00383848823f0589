// The save file's list of videos: a .NET BinaryFormatter stream whose root is a List<Video>,
// written byte for byte as .NET's own writer would, and read in any form a .NET writer uses.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/nrbf/nrbf.h"
#include "videos/video.h"

// The bytes .NET's BinaryFormatter writes for a List<Video> filled with these videos by Add.
std::vector<uint8_t> WriteVideoList(const std::vector<Video>& videos);

// The videos of a List<Video> as any .NET writer lays it out (members looked up by name, the
// first _size places of _items), or what keeps the stream from being one, and where.
nrbf::Result<std::vector<Video>> ReadVideoList(std::span<const uint8_t> bytes);
