/*
 * Builds the FFmpeg clip service behind an exported, unmangled name, returning null if its
 * allocation fails.
 */
#include "platform/sdl/clip_module.h"

#include <new>

#include "platform/sdl/ffmpeg_clips.h"

extern "C" __attribute__((visibility("default"))) ClipService* ZumblyNewClipService(
    Log& log, const char* assetsFolder) {
    return new (std::nothrow) FfmpegClips(log, assetsFolder);
}
