// Makes one of the game's clips from its scene, picture by picture:
//     clip_maker SCENE OUT [ENCODING]
// The build runs it for every video type; the encoding is the game's MP4 unless named.
#include <cstdio>
#include <string>

#include "assets/clips/clip_encoder.h"
#include "assets/clips/motion.h"
#include "assets/clips/named_rows.h"
#include "assets/clips/scenes.h"

namespace {

constexpr int kWidth = 720, kHeight = 1080, kRate = 30;

// Says what went wrong and leaves no half-written clip behind.
int Fail(const std::string& message, const char* output = nullptr) {
    std::fprintf(stderr, "clip_maker: %s\n", message.c_str());
    if (output) std::remove(output);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace clips;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: clip_maker SCENE OUT [ENCODING]\nscenes: %s\nencodings: %s\n",
                     NamesOf(Scenes()).c_str(), NamesOf(Encodings()).c_str());
        return 2;
    }
    const Scene* scene = FindNamed(Scenes(), argv[1]);
    if (!scene)
        return Fail(std::string("no scene named ") + argv[1] + " (scenes: " + NamesOf(Scenes()) +
                    ")");
    const std::string encodingName = argc == 4 ? argv[3] : "mp4-h264";
    const Encoding* encoding = FindNamed(Encodings(), encodingName);
    if (!encoding)
        return Fail("no encoding named " + encodingName + " (encodings: " + NamesOf(Encodings()) +
                    ")");

    std::string error;
    auto encoder = ClipEncoder::Open(argv[2], *encoding, kWidth, kHeight, kRate, error);
    if (!encoder) return Fail(std::string(argv[2]) + ": " + error, argv[2]);
    Canvas canvas(kWidth, kHeight);
    // The loop's last picture is the one before its first, so the clip runs on seamlessly.
    const int pictures = int(kSeconds * kRate);
    for (int i = 0; i < pictures; ++i) {
        scene->paint(canvas, float(i) / kRate);
        if (!encoder->Add(canvas, error)) return Fail(std::string(argv[2]) + ": " + error, argv[2]);
    }
    if (!encoder->Finish(error)) return Fail(std::string(argv[2]) + ": " + error, argv[2]);
    return 0;
}
