// Clip playback for the window backend: each clip is a local file decoded by FFmpeg on a
// worker thread of its own (see ClipDecoderThread). Addresses that are not local file paths
// are refused before FFmpeg sees them.
#pragma once

#include "platform/video.h"

class Log;

class FfmpegClips final : public ClipService {
public:
    // Quietens FFmpeg's own messages: each clip's error() carries what went wrong.
    explicit FfmpegClips(Log& log);
    std::unique_ptr<ClipDecoder> Open(const std::string& address, int width, int height) override;
};
