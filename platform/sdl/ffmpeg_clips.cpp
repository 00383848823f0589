#include "platform/sdl/ffmpeg_clips.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/log.h>
}

#include "platform/files.h"
#include "platform/log.h"
#include "platform/sdl/clip_address.h"
#include "platform/sdl/clip_decoder_thread.h"
#include "platform/sdl/refused_clip.h"

FfmpegClips::FfmpegClips(Log& log, std::string assetsFolder)
    : assetsFolder_(std::move(assetsFolder)) {
    // FFmpeg writes from the worker threads, where the game's log cannot be written; a clip's
    // failure reaches the log through its player instead.
    av_log_set_level(AV_LOG_QUIET);
    log.Line(std::string("clips decoded with FFmpeg ") + av_version_info());
}

std::unique_ptr<ClipDecoder> FfmpegClips::Open(const std::string& address, int width, int height) {
    if (std::string problem = ClipAddressProblem(address); !problem.empty())
        return std::make_unique<RefusedClip>(std::move(problem));
    const bool relative = !address.starts_with('/') && !assetsFolder_.empty();
    return std::make_unique<ClipDecoderThread>(
        relative ? Files::Join(assetsFolder_, address) : address, width, height);
}
