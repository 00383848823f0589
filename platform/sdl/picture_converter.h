// Turns decoded frames into the game's I420 pictures: a plain copy when the frame is already
// I420 at the wanted size (our own clips are made so), otherwise one pass of libswscale.
#pragma once

#include "platform/video.h"

struct AVFrame;
struct SwsContext;

class PictureConverter {
public:
    PictureConverter() = default;
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;
    ~PictureConverter();

    // The size pictures come out at; 0 x 0 keeps each frame's own size.
    void SetSize(int width, int height);
    // Writes the frame into out, reusing out's buffer when it is big enough; false when the
    // frame's pixel format cannot be converted.
    bool Convert(const AVFrame& frame, Picture& out);

private:
    int width_ = 0;
    int height_ = 0;
    SwsContext* scaler_ = nullptr;
};
