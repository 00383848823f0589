// The window program's clips come from the clip module, loaded on a thread of its own: a clip
// opened at once shows the same pictures as one opened later, and a module that cannot be
// loaded gives every clip an error naming it while the game plays on.
#include "platform/sdl/module_clips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/log.h"
#include "tests/support/temp_folder.h"

namespace {

// Asks, for at most seconds of waiting, for the clip's picture at its very start; true once
// given (only the first picture is due then, whenever it comes).
bool FirstPicture(ClipDecoder& decoder, Picture& picture, double seconds = 5) {
    for (double waited = 0; waited < seconds; waited += 1.0 / 60) {
        std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60));
        if (decoder.PictureAt(0, picture)) return true;
    }
    return false;
}

struct QuietLog : Log {
    QuietLog() { SetEcho(false); }
};

TEST(ModuleClips, AClipOpenedAtOnceAndOneOpenedOnceTheModuleIsInShowTheSamePictures) {
    QuietLog log;
    ModuleClips clips(log, ZUMBLY_ASSETS_DIR, ZUMBLY_CLIP_MODULE);
    const auto early = clips.Open("clips/clip1.mp4", 360, 540);
    ASSERT_NE(early, nullptr);
    Picture first;
    ASSERT_TRUE(FirstPicture(*early, first)) << early->error();
    ASSERT_NE(clips.Loaded(), nullptr) << clips.problem();
    EXPECT_EQ(early->error(), "");
    const auto late = clips.Open("clips/clip1.mp4", 360, 540);
    Picture again;
    ASSERT_TRUE(FirstPicture(*late, again)) << late->error();
    EXPECT_EQ(first.width, 360);
    EXPECT_EQ(first.height, 540);
    EXPECT_EQ(first.planes, again.planes);
    EXPECT_NE(log.LastStartingWith("clips decoded with FFmpeg"), "");
}

TEST(ModuleClips, AClipTheModuleRefusesSaysWhy) {
    QuietLog log;
    ModuleClips clips(log, ZUMBLY_ASSETS_DIR, ZUMBLY_CLIP_MODULE);
    Picture picture;
    const auto clip = clips.Open("http://example.com/a.mp4", 720, 1080);
    EXPECT_FALSE(FirstPicture(*clip, picture, 0.5));
    EXPECT_NE(clip->error(), "");
}

class BrokenModule : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenModule, GivesEveryClipAnErrorNamingItAndOneWarning) {
    TempFolder folder;
    const std::string module = folder.path() + "/zumbly_clips.so";
    if (std::string(GetParam()) == "not a module") std::ofstream(module) << "not a module\n";
    QuietLog log;
    ModuleClips clips(log, ZUMBLY_ASSETS_DIR, module);
    const auto first = clips.Open("clips/clip1.mp4", 720, 1080);
    Picture picture;
    EXPECT_FALSE(FirstPicture(*first, picture, 0.5)) << "no picture, and no crash";
    EXPECT_EQ(clips.Loaded(), nullptr);
    EXPECT_NE(first->error().find("cannot load the clip module: " + module), std::string::npos)
        << first->error();
    const auto second = clips.Open("clips/clip2.mp4", 720, 1080);
    EXPECT_FALSE(second->PictureAt(1, picture));
    EXPECT_EQ(second->error(), first->error());
    int warnings = 0;
    for (const Log::Entry& entry : log.Entries())
        warnings += entry.level == Log::Level::Warning;
    EXPECT_EQ(warnings, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenModule, ::testing::Values("missing", "not a module"),
                         [](const auto& info) {
                             return std::string(info.param) == "missing" ? "Missing" : "NotAModule";
                         });

}  // namespace
