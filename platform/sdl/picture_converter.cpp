/*
 * Makes a Picture show a decoded frame, either by holding a reference to it or by a scaling pass,
 * whose context is kept from call to call.
 */
#include "platform/sdl/picture_converter.h"

#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

PictureConverter::~PictureConverter() {
    sws_freeContext(scaler_);
}

void PictureConverter::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

bool PictureConverter::Convert(const AVFrame& frame, Picture& out) {
    const int width = width_ > 0 ? width_ : frame.width;
    const int height = height_ > 0 ? height_ : frame.height;
    out.width = width;
    out.height = height;
    if (frame.format == AV_PIX_FMT_YUV420P && frame.width == width && frame.height == height)
        return Lend(frame, out);
    out.GiveBack();
    // Chroma sides are halved rounding up, so odd sizes keep their last column and row: 5 x 3
    // gives chroma planes of 3 x 2, and 15 + 2 * 6 = 27 bytes.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    out.planes.resize(static_cast<size_t>(width) * height + 2 * chromaWidth * chromaHeight);
    uint8_t* planes[4] = {out.planes.data(), out.planes.data() + width * height,
                          out.planes.data() + width * height + chromaWidth * chromaHeight, nullptr};
    int strides[4] = {width, chromaWidth, chromaWidth, 0};
    // Hands back the same context while sizes and formats hold, else frees it and makes another,
    // so the result must replace scaler_, even when null.
    scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height,
                                   static_cast<AVPixelFormat>(frame.format), width, height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return true;
}

bool PictureConverter::Lend(const AVFrame& frame, Picture& out) {
    // For a reference-counted frame this shares the buffers without copying pixels; the deleter
    // below drops the reference once the last holder of lent is gone.
    AVFrame* lent = av_frame_clone(&frame);
    if (!lent) return false;
    out.lent = std::shared_ptr<const void>(lent, [](AVFrame* gone) { av_frame_free(&gone); });
    for (int plane = 0; plane < 3; ++plane) {
        out.lentPlanes[plane] = lent->data[plane];
        out.lentPitches[plane] = lent->linesize[plane];
    }
    out.planes = {};  // a copy made before (at another size) would only hold memory now
    return true;
}
