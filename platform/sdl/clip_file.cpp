#include "platform/sdl/clip_file.h"

#include <algorithm>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/sdl/clip_address.h"

// The containers clips come in. The others (playlists, concatenation lists, image sequences)
// could make FFmpeg read past the one file it was given.
static constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

static int Cancelled(void* cancel) {
    return static_cast<std::atomic<bool>*>(cancel)->load();
}

ClipFile::ClipFile() : packet_(av_packet_alloc()), frame_(av_frame_alloc()) {}

ClipFile::~ClipFile() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool ClipFile::Fail(const std::string& what, int code) {
    error_ = what;
    if (code < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, reason, sizeof reason);
        error_ += std::string(": ") + reason;
    }
    return false;
}

bool ClipFile::Open(const std::string& path, int width, int height,
                    const std::atomic<bool>& cancel) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return Fail("no such file");
    if (!std::filesystem::is_regular_file(path, ignored)) return Fail("not a regular file");
    format_ = avformat_alloc_context();
    if (!format_ || !packet_ || !frame_) return Fail("out of memory");
    format_->interrupt_callback = {Cancelled, const_cast<std::atomic<bool>*>(&cancel)};

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    int code = avformat_open_input(&format_, FfmpegFileName(path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) return Fail("not a clip file", code);
    code = avformat_find_stream_info(format_, nullptr);
    if (code < 0) return Fail("cannot read the clip", code);

    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ == AVERROR_DECODER_NOT_FOUND) return Fail("no decoder for the clip's pictures");
    if (stream_ < 0) return Fail("no pictures in the file");
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (static_cast<int>(i) != stream_) format_->streams[i]->discard = AVDISCARD_ALL;
    AVStream* stream = format_->streams[stream_];

    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_) return Fail("out of memory");
    code = avcodec_parameters_to_context(codec_, stream->codecpar);
    if (code < 0) return Fail("cannot set up the decoder", code);
    // Each clip has a worker thread already; more decoder threads would lower the mean time of
    // a picture but not the worst, and crowd out the game on a two-core machine.
    codec_->thread_count = 1;
    code = avcodec_open2(codec_, decoder, nullptr);
    if (code < 0) return Fail("cannot open the decoder", code);

    timeBase_ = av_q2d(stream->time_base);
    firstPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    frameDuration_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
    converter_.SetSize(width, height);
    return true;
}

bool ClipFile::Next(Picture& out, double& seconds) {
    if (!codec_) return Fail("the clip is not open");
    for (;;) {
        const int code = avcodec_receive_frame(codec_, frame_);
        if (code == 0) {
            seconds = FrameTime();
            loopEnd_ = std::max(loopEnd_, seconds + frameDuration_);
            ++picturesThisLoop_;
            const bool converted = converter_.Convert(*frame_, out);
            av_frame_unref(frame_);
            return converted || Fail("cannot convert the clip's pictures");
        }
        if (code == AVERROR_EOF) {
            if (!StartOver()) return false;
        } else if (code != AVERROR(EAGAIN)) {
            return Fail("cannot decode the clip", code);
        } else if (!Feed()) {
            return false;
        }
    }
}

// Hands the decoder the next packet of the clip's pictures, or tells it the file has ended.
bool ClipFile::Feed() {
    for (;;) {
        const int code = av_read_frame(format_, packet_);
        if (code == AVERROR_EOF) {
            avcodec_send_packet(codec_, nullptr);  // the decoder gives out what it still holds
            return true;
        }
        if (code < 0) return Fail("cannot read the clip", code);
        if (packet_->stream_index != stream_) {
            av_packet_unref(packet_);
            continue;
        }
        const int sent = avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
        // A damaged packet costs a picture or two, not the clip.
        if (sent == 0 || sent == AVERROR_INVALIDDATA) return true;
        return Fail("cannot decode the clip", sent);
    }
}

// Goes back to the first picture once the decoder has given out the last one.
bool ClipFile::StartOver() {
    if (picturesThisLoop_ == 0) return Fail("no picture in the clip could be decoded");
    const int code = av_seek_frame(format_, stream_, firstPts_, AVSEEK_FLAG_BACKWARD);
    if (code < 0) return Fail("cannot go back to the clip's start", code);
    avcodec_flush_buffers(codec_);
    loopStart_ = loopEnd_;
    picturesThisLoop_ = 0;
    return true;
}

double ClipFile::FrameTime() const {
    const int64_t pts = frame_->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return loopEnd_;  // no time stamp: right after the one before
    return loopStart_ + static_cast<double>(pts - firstPts_) * timeBase_;
}
