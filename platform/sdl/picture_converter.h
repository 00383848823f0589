// Turns decoded frames into the game's I420 pictures: the decoder's own frame, lent, when it is
// already I420 at the wanted size (our own clips are made so), otherwise one pass of libswscale
// into the picture's own buffer.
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
    // Makes out show the frame, lending it or writing into out's own buffer (reused when big
    // enough); false when the frame's pixel format cannot be converted or memory ran out.
    bool Convert(const AVFrame& frame, Picture& out);

private:
    // Makes out show the frame's own planes, holding a reference to them.
    static bool Lend(const AVFrame& frame, Picture& out);

    int width_ = 0;
    int height_ = 0;
    SwsContext* scaler_ = nullptr;
};
