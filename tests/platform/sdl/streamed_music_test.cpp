// The music streams from its files: two tracks played one after the other, as the music player
// plays them, reach SDL's disk audio driver whole and in their order, sample for sample the same
// as the tracks decoded whole.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

using Samples = std::vector<int16_t>;  // interleaved stereo

// The track decoded whole by the mixer, in the device's format.
Samples DecodedWhole(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return {};
    const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
    Samples samples(begin, begin + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

// Plays the clip to its end (at most a minute of the test's time); whether it ended.
bool PlayToTheEnd(SdlAudio& audio, const AudioClip& clip) {
    const int voice = audio.Play(clip, 1, 1, false);
    if (voice < 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (audio.IsPlaying(voice) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !audio.IsPlaying(voice);
}

// The first sample at or after from that is not silence.
size_t FirstSound(const Samples& heard, size_t from) {
    while (from < heard.size() && heard[from] == 0)
        ++from;
    return from;
}

// How many samples of the track differ from what was heard from start on (by more than
// rounding).
size_t Differences(const Samples& heard, size_t start, const Samples& track) {
    size_t differences = 0;
    for (size_t i = 0; i < track.size(); ++i)
        differences += start + i >= heard.size() || std::abs(heard[start + i] - track[i]) > 1;
    return differences;
}

TEST(StreamedMusic, TwoTracksAreHeardWholeAndInTheirOrder) {
    TempFolder folder;
    const std::string written = folder.path() + "/heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", written.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // faster than real time
    Samples first, second;
    {
        Log log;
        SdlAudio audio(log, ZUMBLY_ASSETS_DIR);
        ASSERT_TRUE(audio.heard());
        AudioClip track2{"track2", "music/track2.ogg"}, track1{"track1", "music/track1.ogg"};
        ASSERT_TRUE(audio.Load(track2));
        ASSERT_TRUE(audio.Load(track1));
        EXPECT_GE(track2.length, SdlAudio::kStreamedSeconds) << "long enough to be streamed";
        first = DecodedWhole(std::string(ZUMBLY_ASSETS_DIR) + "/music/track2.ogg");
        second = DecodedWhole(std::string(ZUMBLY_ASSETS_DIR) + "/music/track1.ogg");
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        EXPECT_NEAR(track2.length, first.size() / 2 / 44100.0, 0.05) << "its length is known";
        ASSERT_TRUE(PlayToTheEnd(audio, track2));
        ASSERT_TRUE(PlayToTheEnd(audio, track1));
    }
    const std::vector<uint8_t> bytes = ReadBytes(written);
    Samples heard(bytes.size() / sizeof(int16_t));
    std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(int16_t));

    // Each track is found by its first sound (a track may open with silence of its own).
    const size_t firstStart = FirstSound(heard, 0) - FirstSound(first, 0);
    EXPECT_EQ(Differences(heard, firstStart, first), 0u) << "the first track, whole";
    const size_t secondStart = FirstSound(heard, firstStart + first.size()) - FirstSound(second, 0);
    EXPECT_EQ(Differences(heard, secondStart, second), 0u) << "then the second, whole";
}

}  // namespace
