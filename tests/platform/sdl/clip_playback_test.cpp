#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "platform/video.h"
#include "tests/platform/sdl/clip_engine.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr double kClipSeconds = 4;  // as assets/CMakeLists.txt makes them

class ClipPlayback : public ::testing::Test {
protected:
    // A card showing the clip at address into a target of width x height.
    void Card(const std::string& address, int width, int height) {
        texture = std::make_unique<RenderTexture>(width, height);
        player = &game.engine.scene.CreateObject("Card").AddComponent<VideoPlayer>();
        player->url = address;
        player->targetTexture = texture.get();
        player->Play();
    }
    // Steps frames (at the pace given) until the card shows a picture, at most limit frames;
    // how many it took, or -1.
    int FramesToFirstPicture(int limit, double pause) {
        for (int frame = 1; frame <= limit; ++frame) {
            game.Frame(kFrame, pause);
            if (texture->picture()) return frame;
        }
        return -1;
    }

    ClipEngine game;
    std::unique_ptr<RenderTexture> texture;
    VideoPlayer* player = nullptr;
};

struct SizeCase {
    const char* name;
    const char* clip;
    int width;
    int height;
};

class ClipPictures : public ClipPlayback, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ClipPictures, ComeAtTheTargetsSizeWithinAFewFrames) {
    const SizeCase& c = GetParam();
    Card(AssetPath(c.clip), c.width, c.height);
    // At the game's own pace, a second is more than enough to open the file and decode.
    ASSERT_NE(FramesToFirstPicture(60, kFrame), -1);
    const Picture& picture = *texture->picture();
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_TRUE(HoldsWholePicture(picture, c.width, c.height));
    // At the clip's own size the decoder's frame is shown as it is, with no copy.
    EXPECT_EQ(picture.lent != nullptr, c.width == 720 && c.height == 1080);
    EXPECT_EQ(game.Warnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedClips, ClipPictures,
    ::testing::Values(SizeCase{"Clip1", "clips/clip1.mp4", 720, 1080},
                      SizeCase{"Clip2", "clips/clip2.mp4", 720, 1080},
                      SizeCase{"Clip3", "clips/clip3.mp4", 720, 1080},
                      // a target of another size gets scaled pictures, odd sizes too
                      SizeCase{"Clip1Halved", "clips/clip1.mp4", 360, 540},
                      SizeCase{"Clip3ToAnOddSize", "clips/clip3.mp4", 241, 359}),
    [](const auto& info) { return std::string(info.param.name); });

class ClipLoop : public ClipPlayback, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClipLoop, GoesOnPastTheEndAtTheClipsOwnRate) {
    Card(AssetPath(std::string("clips/") + GetParam() + ".mp4"), 720, 1080);
    // Twice the game's pace: still slow enough for the decoder, so no picture comes late.
    const double pause = kFrame / 2;
    ASSERT_NE(FramesToFirstPicture(120, pause), -1);
    int frames = 0;
    while (game.engine.scene.time() < kClipSeconds + 0.5)
        game.Frame(kFrame, pause), ++frames;

    // Past the end: a 30 fps clip in a 60 fps game gives a new picture every other frame.
    // None would come if it stopped at its end, and one every frame if its time started over.
    const int after = 90;  // a second and a half
    uint64_t serial = texture->serial();
    int shown = 0;
    for (int frame = 0; frame < after; ++frame) {
        game.Frame(kFrame, pause);
        shown += texture->serial() != serial;
        serial = texture->serial();
    }
    EXPECT_GE(shown, after / 2 - 3);
    EXPECT_LE(shown, after / 2 + 1);
    EXPECT_EQ(game.Warnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(GeneratedClips, ClipLoop, ::testing::Values("clip1", "clip2", "clip3"),
                         [](const auto& info) { return std::string(info.param); });

struct BadClip {
    const char* name;
    // The address, given the test's temporary folder.
    std::string (*address)(const std::string& folder);
    const char* reason;  // part of the warning
};

std::string Missing(const std::string& folder) {
    return folder + "/no such clip.mp4";
}
std::string Garbage(const std::string& folder) {
    const std::string path = folder + "/garbage.mp4";
    std::ofstream file(path, std::ios::binary);
    std::mt19937 bytes(7);
    for (int i = 0; i < 64 * 1024; ++i)
        file.put(static_cast<char>(bytes()));
    return path;
}
std::string Folder(const std::string& folder) {
    return folder;
}
std::string FileUrl(const std::string&) {
    return "file://" + AssetPath("clips/clip1.mp4");
}
std::string WebUrl(const std::string&) {
    return "http://127.0.0.1:9/clip.mp4";
}
std::string Concat(const std::string&) {
    return "concat:" + AssetPath("clips/clip1.mp4") + "|" + AssetPath("clips/clip2.mp4");
}
std::string Pipe(const std::string&) {
    return "pipe:0";
}
// FFmpeg's own syntax for a piece of a file, which names no scheme: it must stay a file name.
std::string Subfile(const std::string&) {
    return "subfile,,start,0,end,0,:" + AssetPath("clips/clip1.mp4");
}

class ClipFailure : public ClipPlayback, public ::testing::WithParamInterface<BadClip> {};

TEST_P(ClipFailure, WarnsOnceAndLeavesTheCardBlank) {
    const BadClip& c = GetParam();
    const std::string address = c.address(game.folder.path());
    Card(address, 720, 1080);
    for (int frame = 0; frame < 120 && game.Warnings() == 0; ++frame)
        game.Frame(kFrame, kFrame);
    for (int frame = 0; frame < 30; ++frame)
        game.Frame(kFrame, kFrame / 4);

    ASSERT_EQ(game.Warnings(), 1);
    const std::string& warning = game.engine.log.Entries().back().text;
    EXPECT_NE(warning.find(address), std::string::npos) << warning;
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    EXPECT_EQ(texture->picture(), nullptr);
    EXPECT_TRUE(player->isPlaying()) << "the game goes on as if the clip played";
}

INSTANTIATE_TEST_SUITE_P(Addresses, ClipFailure,
                         ::testing::Values(BadClip{"Missing", Missing, "no such file"},
                                           BadClip{"Garbage", Garbage, "not a clip file"},
                                           BadClip{"Folder", Folder, "not a regular file"},
                                           BadClip{"FileUrl", FileUrl, "not a local file path"},
                                           BadClip{"WebUrl", WebUrl, "not a local file path"},
                                           BadClip{"Concat", Concat, "not a local file path"},
                                           BadClip{"Pipe", Pipe, "not a local file path"},
                                           BadClip{"Subfile", Subfile, "no such file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
