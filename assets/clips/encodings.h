// The ways the clip maker can write a clip: a container and a video encoder with its options.
// The game plays MP4 with H.264 (Constrained Baseline, the cheapest to decode); another way of
// writing, such as WebM with VP9 for browsers, is one more row in the table.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace clips {

struct Encoding {
    std::string name;        // as the maker's command line names it
    std::string container;   // FFmpeg's short name of the muxer
    std::string encoder;     // FFmpeg's name of the video encoder
    int keyEvery = 30;       // pictures between key pictures
    int references = 0;      // pictures a picture may refer to (0: the encoder's choice)
    int64_t maxBitrate = 0;  // bits per second, with a buffer of twice that (0: no cap)
    std::vector<std::pair<std::string, std::string>> encoderOptions;
    std::vector<std::pair<std::string, std::string>> containerOptions;
};

const std::vector<Encoding>& Encodings();

}  // namespace clips
