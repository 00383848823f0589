// Sound for the window backend: SDL2_mixer plays each voice on a mixer channel of its own.
// A long sound (music) is not decoded whole: it streams from its file on the mixer's one music
// stream, so a second long sound started takes the stream from the first. Without an audio
// device the game goes on in silence, after one warning: a voice then plays unheard for its
// clip's length, so the game sees its sounds begin and end as usual.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/audio.h"
#include "platform/sdl/pitched_sound.h"

class Log;

class SdlAudio final : public AudioDevice {
public:
    // Opens the audio device. A clip's path is taken from assetsFolder unless it is absolute.
    explicit SdlAudio(Log& log, std::string assetsFolder = {});
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    bool Load(AudioClip& clip) override;
    // The pitch is made by resampling the sound once per pitch (in hundredths, from 0.25 to 4).
    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

    // Holds every sound where it is, and lets them go on (the window minimised or hidden and
    // shown again). A held sound still counts as playing.
    void SetPaused(bool paused);

    // Whether sound is heard at all: false when no audio device could be opened.
    bool heard() const { return open_; }
    // Sounds that can play at once, besides one long sound streamed.
    static constexpr int kChannels = 32;
    // A sound at least this long streams from its file instead of being decoded whole.
    static constexpr double kStreamedSeconds = 10;

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct FreeMusic {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    // A voice is a slot (a channel, or the music stream after them) and its count of starts.
    static constexpr int kMusicSlot = kChannels;
    static constexpr int kSlots = kChannels + 1;

    // The file opened for streaming, once, when it is a long sound; null otherwise.
    Mix_Music* Stream(const std::string& path);
    int PlayStream(Mix_Music* music, float volume, bool loop);
    // A new voice for the slot.
    int Started(int slot);
    // The sound of a file, loaded once; null (and warned about once) when it cannot be read.
    Mix_Chunk* Sound(const std::string& path);
    Mix_Chunk* Sound(const std::string& path, float pitch);
    // The slot still playing this voice, or -1 once it has ended or another sound took it.
    int SlotOf(int voice) const;
    // Where the clip's file is.
    std::string PathOf(const AudioClip& clip) const;
    // Without a device: a voice that ends after the clip's length, by the system clock.
    int PlaySilently(const AudioClip& clip, float pitch, bool loop);
    // How long a sound that cannot be measured without a device plays silently: about one of
    // the game's music tracks (86-114 s).
    static constexpr double kUnmeasuredSeconds = 100;

    Log& log_;
    std::string assetsFolder_;
    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> sounds_;
    std::map<std::pair<std::string, int>, std::unique_ptr<PitchedSound>> pitched_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, FreeMusic>> streams_;
    // How many sounds each slot has started: a voice is a slot and its count, so a voice that
    // ended never stops or reports the sound that took its slot next.
    std::array<int, kSlots> starts_{};
    // Without a device: when each unheard voice ends, in SDL ticks (ms); the ended are dropped.
    std::map<int, Uint64> silentEnds_;
    int silentStarts_ = 0;
};
