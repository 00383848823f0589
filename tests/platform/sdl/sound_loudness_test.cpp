// Every generated effect and music track played through SDL's disk audio driver and measured
// in what it wrote: each is heard (not silent), with headroom, and never clipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/platform/sdl/loudness.h"
#include "tests/support/temp_folder.h"

namespace {

struct Generated {
    const char* clip;  // inside the assets folder
    double quietestPeakDb;
    double shortestSeconds;
};

void PrintTo(const Generated& sound, std::ostream* out) {
    *out << sound.clip;
}

class GeneratedSound : public ::testing::TestWithParam<Generated> {};

TEST_P(GeneratedSound, IsHeardWithHeadroomAndNeverClipped) {
    TempFolder folder;
    const std::string written = folder.path() + "/heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", written.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // faster than real time
    {
        Log log;
        SdlAudio audio(log, ZUMBLY_ASSETS_DIR);
        ASSERT_TRUE(audio.heard());
        AudioClip clip{GetParam().clip, GetParam().clip};
        ASSERT_TRUE(audio.Load(clip)) << clip.path;
        EXPECT_GE(clip.length, GetParam().shortestSeconds);
        const int voice = audio.Play(clip, 1, 1, false);
        ASSERT_GE(voice, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (audio.IsPlaying(voice) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(audio.IsPlaying(voice)) << "played to its end within a minute";
    }
    const Loudness heard = MeasureDiskAudio(written);
    std::printf("%s: %.1f s heard, peak %.1f dBFS, RMS %.1f dBFS, %zu samples at full scale\n",
                GetParam().clip, heard.heardFrames / 44100.0, heard.peakDb, heard.rmsDb,
                heard.fullScale);
    EXPECT_GT(heard.peakDb, GetParam().quietestPeakDb) << "loud enough to hear";
    EXPECT_LT(heard.peakDb, -1) << "headroom below full scale";
    EXPECT_GT(heard.rmsDb, -35) << "not a faint whisper";
    EXPECT_LT(heard.rmsDb, -9) << "not a wall of sound";
    EXPECT_EQ(heard.fullScale, 0u) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(Effects, GeneratedSound,
                         ::testing::Values(Generated{"sounds/level_up.wav", -12, 0.3},
                                           Generated{"sounds/buy.wav", -12, 0.3}));
// Tracks of at least a minute and a quarter, so an hour of play is not one tune on repeat.
INSTANTIATE_TEST_SUITE_P(Music, GeneratedSound,
                         ::testing::Values(Generated{"music/track1.ogg", -12, 75},
                                           Generated{"music/track2.ogg", -12, 75},
                                           Generated{"music/track3.ogg", -12, 75}));

}  // namespace
