/*
 * Turns RGB canvases into a compressed video file using FFmpeg. Open sets up the container,
 * encoder, stream and pixel converter, and writes the file header. Each Add then converts one
 * canvas into a shared frame, stamps it with the next picture number and passes it to Send, which
 * moves finished packets from the encoder into the file. Finish sends the end marker through the
 * same path and writes the trailer, so it comes after the last Add.
 */
#include "assets/clips/clip_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace clips {

namespace {

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

AVDictionary* Options(const std::vector<std::pair<std::string, std::string>>& options) {
    AVDictionary* dictionary = nullptr;
    for (const auto& [key, value] : options)
        av_dict_set(&dictionary, key.c_str(), value.c_str(), 0);
    return dictionary;
}

// Fails with the option FFmpeg did not take, if any was left.
bool AllTaken(AVDictionary* left, const char* what, std::string& error) {
    const AVDictionaryEntry* entry = av_dict_get(left, "", nullptr, AV_DICT_IGNORE_SUFFIX);
    if (entry) error = std::string("the ") + what + " takes no option " + entry->key;
    av_dict_free(&left);
    return !entry;
}

}  // namespace

// Owns every FFmpeg object of one clip, so an early return from Open releases whatever was built
// so far. The stream has no release of its own because it belongs to the format context.
struct ClipEncoder::Parts {
    ~Parts() {
        // The output is closed first because its handle is stored in the format context, which the
        // next line frees.
        if (file && file->pb) avio_closep(&file->pb);
        avformat_free_context(file);
        avcodec_free_context(&codec);
        av_frame_free(&picture);
        av_packet_free(&packet);
        sws_freeContext(converter);
    }
    AVFormatContext* file = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;
    int64_t next = 0;
};

ClipEncoder::ClipEncoder(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because unique_ptr can only delete Parts where the type is complete.
ClipEncoder::~ClipEncoder() = default;

std::unique_ptr<ClipEncoder> ClipEncoder::Open(const std::string& path, const Encoding& encoding,
                                               int width, int height, int rate,
                                               std::string& error) {
    av_log_set_level(AV_LOG_ERROR);  // the encoder's statistics are of no interest to a build
    auto parts = std::make_unique<Parts>();
    const AVCodec* codec = avcodec_find_encoder_by_name(encoding.encoder.c_str());
    if (!codec) {
        error = "this FFmpeg has no encoder " + encoding.encoder;
        return nullptr;
    }
    int code = avformat_alloc_output_context2(&parts->file, nullptr, encoding.container.c_str(),
                                              path.c_str());
    if (code < 0) {
        error = "no container " + encoding.container + ": " + Reason(code);
        return nullptr;
    }
    parts->file->flags |= AVFMT_FLAG_BITEXACT;  // the same file from every build

    AVCodecContext* c = parts->codec = avcodec_alloc_context3(codec);
    c->width = width;
    c->height = height;
    // Timestamps count pictures: at a rate of 30, picture 45 has timestamp 45 and is shown at 1.5
    // s.
    c->time_base = {1, rate};
    c->framerate = {rate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = encoding.keyEvery;
    if (encoding.references > 0) c->refs = encoding.references;
    if (encoding.maxBitrate > 0) {
        c->rc_max_rate = encoding.maxBitrate;
        // The buffer holds two seconds at the top rate: a cap of 1200000 bits per second gives
        // 2400000 bits.
        c->rc_buffer_size = int(encoding.maxBitrate * 2);
    }
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    // Some containers keep the codec's setup data once in their header instead of in the key
    // pictures. The encoder has to know this before it is opened.
    if (parts->file->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = Options(encoding.encoderOptions);
    // FFmpeg takes out the options it recognises and leaves the rest in the dictionary, so a
    // misspelt one is caught by AllTaken below.
    code = avcodec_open2(c, codec, &options);
    if (code < 0) {
        av_dict_free(&options);
        error = "cannot open the encoder " + encoding.encoder + ": " + Reason(code);
        return nullptr;
    }
    if (!AllTaken(options, "encoder", error)) return nullptr;

    parts->stream = avformat_new_stream(parts->file, nullptr);
    // Copied only after the encoder is open, since opening it fills in the setup data that the
    // header needs.
    if (!parts->stream || avcodec_parameters_from_context(parts->stream->codecpar, c) < 0) {
        error = "cannot add the video stream";
        return nullptr;
    }
    parts->stream->time_base = c->time_base;
    code = avio_open(&parts->file->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (code < 0) {
        error = "cannot write " + path + ": " + Reason(code);
        return nullptr;
    }
    options = Options(encoding.containerOptions);
    code = avformat_write_header(parts->file, &options);
    if (code < 0) {
        av_dict_free(&options);
        error = "cannot start " + path + ": " + Reason(code);
        return nullptr;
    }
    if (!AllTaken(options, "container", error)) return nullptr;

    parts->picture = av_frame_alloc();
    parts->packet = av_packet_alloc();
    parts->picture->format = c->pix_fmt;
    parts->picture->width = width;
    parts->picture->height = height;
    parts->converter = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, c->pix_fmt,
                                      SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!parts->picture || !parts->packet || !parts->converter ||
        av_frame_get_buffer(parts->picture, 0) < 0) {
        error = "out of memory";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<ClipEncoder>(new ClipEncoder(std::move(parts)));
}

bool ClipEncoder::Add(const Canvas& canvas, std::string& error) {
    Parts& p = *parts_;
    if (canvas.width() != p.codec->width || canvas.height() != p.codec->height) {
        error = "a picture of another size than the clip's";
        return false;
    }
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame a fresh one in that case, so that picture is not overwritten.
    if (av_frame_make_writable(p.picture) < 0) {
        error = "out of memory";
        return false;
    }
    const uint8_t* source[1] = {canvas.rgb()};
    // Bytes per row of packed RGB, three per pixel: 2160 for a width of 720.
    const int stride[1] = {canvas.width() * 3};
    sws_scale(p.converter, source, stride, 0, canvas.height(), p.picture->data,
              p.picture->linesize);
    p.picture->pts = p.next++;
    return Send(false, error);
}

bool ClipEncoder::Finish(std::string& error) {
    if (!Send(true, error)) return false;
    const int code = av_write_trailer(parts_->file);
    if (code < 0) {
        error = "cannot finish the file: " + Reason(code);
        return false;
    }
    return true;
}

// Hands the encoder the picture (or the end) and writes every packet it has ready.
bool ClipEncoder::Send(bool last, std::string& error) {
    Parts& p = *parts_;
    int code = avcodec_send_frame(p.codec, last ? nullptr : p.picture);
    while (code >= 0) {
        code = avcodec_receive_packet(p.codec, p.packet);
        // Neither code is a failure: the first means the encoder wants another picture before it
        // gives more packets, the second that it is fully drained after the end marker.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) break;
        // The muxer may have replaced the stream's time base while writing the header. With a base
        // of 1/15360, timestamp 45 at 30 pictures a second becomes 23040.
        av_packet_rescale_ts(p.packet, p.codec->time_base, p.stream->time_base);
        p.packet->stream_index = p.stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the loop can
        // reuse it without releasing it.
        code = av_interleaved_write_frame(p.file, p.packet);
    }
    error = "cannot encode: " + Reason(code);
    return false;
}

}  // namespace clips
