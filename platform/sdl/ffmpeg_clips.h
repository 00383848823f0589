// Clip playback for the window backend: each clip is a local file decoded by FFmpeg on a
// worker thread of its own (see ClipDecoderThread). Addresses that are not local file paths
// are refused before FFmpeg sees them. A relative path is a clip of the game's assets folder
// ("clips/clip1.mp4"), as catalogues name them.
#pragma once

#include <string>

#include "platform/video.h"

class Log;

class FfmpegClips final : public ClipService {
public:
    // Quietens FFmpeg's own messages: each clip's error() carries what went wrong.
    FfmpegClips(Log& log, std::string assetsFolder);
    std::unique_ptr<ClipDecoder> Open(const std::string& address, int width, int height) override;

private:
    std::string assetsFolder_;
};
