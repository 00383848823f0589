/*
 * Plays real sound files through SdlAudio and checks the lengths it measures, the voices it hands
 * out and the way it behaves when no device opens. Most tests share a fixture that loads clips and
 * plays them, then wait in real time, because voices end by the clock rather than by engine
 * frames. Expected durations come from a separate reading of the same files, so the mixer is not
 * checked against itself. The last test builds its own SdlAudio under a driver name that does not
 * exist.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"

namespace {

std::string Sound(const std::string& name) {
    return std::string(ZUMBLY_ASSETS_DIR) + "/sounds/" + name + ".wav";
}

// The file's own duration, read with SDL's WAV reader rather than the mixer.
double FileSeconds(const std::string& path) {
    // Duration is the size in bytes over the bytes per second. For 16-bit stereo at 44100 Hz that
    // is 44100 * 2 * 16 / 8 = 176400 bytes a second. A file that cannot be read gives -1, which
    // the callers' checks do not take for a length.
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &bytes)) return -1;
    SDL_FreeWAV(samples);
    return static_cast<double>(bytes) /
           (spec.freq * spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8);
}

int Warnings(const Log& log) {
    int warnings = 0;
    for (const Log::Entry& entry : log.Entries())
        warnings += entry.level == Log::Level::Warning;
    return warnings;
}

// Waits (at most limit seconds) until the voice has stopped playing; whether it did.
bool Ends(const SdlAudio& audio, int voice, double limit) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (audio.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class MixerAudio : public ::testing::Test {
protected:
    // Load also fills in the clip's length, so tests should take lengths from the returned clip. A
    // failed load is reported here, but the test goes on.
    AudioClip Clip(const std::string& name) {
        AudioClip clip{name, Sound(name)};
        EXPECT_TRUE(audio.Load(clip)) << clip.path;
        return clip;
    }
    // Declared before the audio, which is constructed with it and must be destroyed first.
    Log log;
    SdlAudio audio{log};
};

TEST_F(MixerAudio, OpensTheDummyDevice) {
    // The two checks belong together: a device that fails to open gives heard() false and one
    // warning, as the last test shows.
    EXPECT_TRUE(audio.heard());
    EXPECT_EQ(Warnings(log), 0);
}

class AudioLength : public MixerAudio, public ::testing::WithParamInterface<const char*> {};

TEST_P(AudioLength, IsTheFilesDuration) {
    const AudioClip clip = Clip(GetParam());
    const double seconds = FileSeconds(clip.path);
    ASSERT_GT(seconds, 0) << SDL_GetError();
    EXPECT_NEAR(clip.length, seconds, 0.002);
}

INSTANTIATE_TEST_SUITE_P(GeneratedSounds, AudioLength,
                         ::testing::Values("click", "level_up", "money"));

TEST_F(MixerAudio, PlaysUntilStopped) {
    const AudioClip money = Clip("money");
    const int voice = audio.Play(money, 0.8f, 1, true);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // Half a length past the end is enough to tell a looping voice from one that ran out.
    std::this_thread::sleep_for(std::chrono::duration<double>(money.length * 1.5));
    EXPECT_TRUE(audio.IsPlaying(voice)) << "a looping voice goes on past its clip's end";
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(MixerAudio, AVoiceEndsWithItsClip) {
    const int voice = audio.Play(Clip("click"), 1, 1, false);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(Ends(audio, voice, 2));
}

TEST_F(MixerAudio, SeveralSoundsPlayAtOnce) {
    const AudioClip money = Clip("money");
    std::vector<int> voices;
    // Twelve is more than the eight channels SDL_mixer sets up by default, so more must be
    // allocated for every play to get a voice.
    for (int i = 0; i < 12; ++i)
        voices.push_back(audio.Play(money, 0.2f, 1, true));
    for (int voice : voices) {
        ASSERT_GE(voice, 0);
        EXPECT_TRUE(audio.IsPlaying(voice));
    }
    audio.Stop(voices[3]);
    EXPECT_FALSE(audio.IsPlaying(voices[3]));
    EXPECT_TRUE(audio.IsPlaying(voices[4])) << "stopping one voice stops only that one";
}

TEST_F(MixerAudio, AnEndedVoiceNeverSpeaksForTheSoundThatTookItsChannel) {
    const int click = audio.Play(Clip("click"), 1, 1, false);
    ASSERT_TRUE(Ends(audio, click, 2));
    const int money = audio.Play(Clip("money"), 1, 1, true);  // the same free channel
    ASSERT_GE(money, 0);
    // A voice number names one play, not the channel it used. Otherwise the old number would
    // report the new sound as playing, and Stop on it would silence the money sound.
    EXPECT_NE(money, click);
    EXPECT_FALSE(audio.IsPlaying(click));
    audio.Stop(click);
    EXPECT_TRUE(audio.IsPlaying(money));
}

TEST_F(MixerAudio, AFileThatCannotBeReadWarnsOnce) {
    AudioClip clip{"missing", Sound("no such sound")};
    EXPECT_FALSE(audio.Load(clip));
    // Playing the clip after its failed load gives -1 and adds no second warning.
    EXPECT_EQ(audio.Play(clip, 1, 1, false), -1);
    EXPECT_EQ(Warnings(log), 1);
}

class AudioPitch : public MixerAudio, public ::testing::WithParamInterface<float> {};

TEST_P(AudioPitch, ResamplesTheSoundToPlayFasterOrSlower) {
    const float pitch = GetParam();
    // Mix_LoadWAV converts to the format of the open device, so the fixture's audio must exist
    // first and the frame size below comes from Mix_QuerySpec.
    Mix_Chunk* chunk = Mix_LoadWAV(Sound("level_up").c_str());
    ASSERT_NE(chunk, nullptr);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const PitchedSound pitched(*chunk, pitch, format, channels, frequency);
    ASSERT_NE(pitched.chunk(), nullptr);
    const int frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
    const double frames = static_cast<double>(chunk->alen) / frameBytes;
    // A pitch of 2 should halve the number of frames and 0.5 should double it; the resampler may
    // be off by up to 64 frames.
    EXPECT_NEAR(pitched.chunk()->alen / frameBytes, frames / pitch, 64);
    // A partial frame at the end would put the channels out of step.
    EXPECT_EQ(pitched.chunk()->alen % frameBytes, 0u);
    Mix_FreeChunk(chunk);

    const int voice = audio.Play(Clip("level_up"), 1, pitch, false);
    EXPECT_TRUE(audio.IsPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitch, ::testing::Values(0.5f, 0.9f, 1.25f, 2.f));

TEST(AudioWithoutDevice, GoesOnInSilence) {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv below may invalidate the pointer SDL_getenv returned.
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope closes this audio before the driver name is put back for later tests.
        Log log;
        SdlAudio audio(log);
        EXPECT_FALSE(audio.heard());
        EXPECT_EQ(Warnings(log), 1);
        AudioClip clip{"money", Sound("money")};
        EXPECT_TRUE(audio.Load(clip));
        EXPECT_NEAR(clip.length, FileSeconds(clip.path), 0.002) << "still measured";
        const int voice = audio.Play(clip, 1, 1, false);
        EXPECT_TRUE(audio.IsPlaying(voice)) << "unheard, it still plays for its length";
        // With nothing heard, a voice that does not loop must still end by itself, or whoever
        // waits for it would wait for good.
        EXPECT_TRUE(Ends(audio, voice, 2));
        const int looping = audio.Play(clip, 1, 1, true);
        std::this_thread::sleep_for(std::chrono::duration<double>(clip.length * 1.5));
        EXPECT_TRUE(audio.IsPlaying(looping));
        audio.SetVolume(looping, 0.5f);
        audio.Stop(looping);
        EXPECT_FALSE(audio.IsPlaying(looping));
        // A music track cannot be measured without a device; it still plays for a while, so
        // the soundtrack does not draw a new track every frame.
        AudioClip track{"track1", std::string(ZUMBLY_ASSETS_DIR) + "/music/track1.ogg"};
        EXPECT_TRUE(audio.Load(track));
        const int music = audio.Play(track, 1, 1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(audio.IsPlaying(music));
        audio.Stop(music);
        EXPECT_FALSE(audio.IsPlaying(music));
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
