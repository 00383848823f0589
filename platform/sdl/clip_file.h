// One clip file read with FFmpeg: its video stream decoded picture by picture, starting over
// at the end. The decoder's worker thread drives it; the clip benchmark times it alone.
#pragma once

#include <atomic>
#include <string>

#include "platform/sdl/picture_converter.h"
#include "platform/video.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

class ClipFile {
public:
    ClipFile();
    ClipFile(const ClipFile&) = delete;
    ClipFile& operator=(const ClipFile&) = delete;
    ~ClipFile();

    // Opens a local clip file (its address already checked) for pictures of width x height
    // (0 x 0: the clip's own size). Reading gives up as soon as cancel is set.
    bool Open(const std::string& path, int width, int height, const std::atomic<bool>& cancel);
    // Makes the pictures from the next one on at width x height.
    void SetSize(int width, int height) { converter_.SetSize(width, height); }
    // Decodes the next picture into out, with its time in seconds since the clip's first
    // picture, counted on across loops; false on an error.
    bool Next(Picture& out, double& seconds);
    // Why Open or Next failed.
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& what, int code = 0);
    bool Feed();
    bool StartOver();
    double FrameTime() const;

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    PictureConverter converter_;
    int stream_ = -1;
    int64_t firstPts_ = 0;
    double timeBase_ = 0;
    double frameDuration_ = 0;
    double loopStart_ = 0;  // where this pass through the file starts on the looping timeline
    double loopEnd_ = 0;    // the end of the latest picture so far
    int picturesThisLoop_ = 0;
    std::string error_;
};
