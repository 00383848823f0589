// The clip module's one entry point: FFmpeg and its hundred-odd libraries are the module's, so
// the window program loads them on a thread of its own while its window opens instead of before
// its first line runs, and asks the module for the clip service by this name.
#pragma once

#include "platform/video.h"

class Log;

// A new clip service on FFmpeg, owned by the caller; a relative clip address is a clip of
// assetsFolder.
using ClipServiceMaker = ClipService* (*)(Log& log, const char* assetsFolder);
inline constexpr const char* kClipServiceMaker = "ZumblyNewClipService";
