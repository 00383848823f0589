// Writes pictures of a canvas as a clip file through FFmpeg's libraries, in one of the
// encodings of encodings.h. Pictures are converted from RGB to the encoder's YUV 4:2:0.
#pragma once

#include <memory>
#include <string>

#include "assets/clips/canvas.h"
#include "assets/clips/encodings.h"

namespace clips {

class ClipEncoder {
public:
    ~ClipEncoder();
    // Opens path for a clip of that size and rate; none, with the reason in error, on failure.
    static std::unique_ptr<ClipEncoder> Open(const std::string& path, const Encoding& encoding,
                                             int width, int height, int rate, std::string& error);
    // Adds the canvas as the next picture.
    bool Add(const Canvas& canvas, std::string& error);
    // Writes what the encoder still holds and closes the file.
    bool Finish(std::string& error);

private:
    struct Parts;
    explicit ClipEncoder(std::unique_ptr<Parts> parts);
    bool Send(bool last, std::string& error);

    std::unique_ptr<Parts> parts_;
};

}  // namespace clips
