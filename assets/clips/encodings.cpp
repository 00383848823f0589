#include "assets/clips/encodings.h"

namespace clips {

const std::vector<Encoding>& Encodings() {
    static const std::vector<Encoding> encodings{
        // What the game plays: the cheapest H.264 to decode at a modest bitrate, a key picture
        // every second, and one reference picture, since the decoder keeps as many pictures as
        // the stream may refer to and each is 1.7 MB of a playing clip's memory. The index goes
        // first so that playback can start before the whole file is read.
        {"mp4-h264",
         "mp4",
         "libx264",
         30,
         1,
         1200000,
         {{"profile", "baseline"}, {"preset", "medium"}, {"crf", "28"}},
         {{"movflags", "+faststart"}}},
    };
    return encodings;
}

}  // namespace clips
