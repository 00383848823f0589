#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/log.h"

// A voice is starts * slots + slot; the count wraps before the product overflows.
static constexpr int kMostStarts = INT_MAX / (SdlAudio::kChannels + 1) - 1;

static int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// A pitch as the hundredths a sound is resampled by, from 0.25 to 4.
static int Hundredths(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.f) * 100));
}

// Seconds of sound in so many bytes of samples in this format.
static float Seconds(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const int bytesPerSecond = frequency * channels * SDL_AUDIO_BITSIZE(format) / 8;
    return bytesPerSecond > 0 ? static_cast<float>(bytes) / bytesPerSecond : 0;
}

SdlAudio::SdlAudio(Log& log, std::string assetsFolder)
    : log_(log), assetsFolder_(std::move(assetsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.Warning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    pitched_.clear();
    sounds_.clear();
    streams_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::SetPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

std::string SdlAudio::PathOf(const AudioClip& clip) const {
    if (assetsFolder_.empty() || clip.path.starts_with('/')) return clip.path;
    return assetsFolder_ + "/" + clip.path;
}

bool SdlAudio::Load(AudioClip& clip) {
    const std::string path = PathOf(clip);
    if (open_) {
        if (Mix_Music* music = Stream(path)) {
            clip.length = static_cast<float>(Mix_MusicDuration(music));
            return true;
        }
        const Mix_Chunk* chunk = Sound(path);
        if (chunk) clip.length = Seconds(chunk->alen, frequency_, format_, channels_);
        return chunk != nullptr;
    }
    // Silent: SDL_mixer loads nothing without a device, but a WAV file can still be measured.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(file, 1, &spec, &samples, &bytes)) {
        clip.length = Seconds(bytes, spec.freq, spec.format, spec.channels);
        SDL_FreeWAV(samples);
    }
    return true;
}

Mix_Chunk* SdlAudio::Sound(const std::string& path) {
    auto found = sounds_.find(path);
    if (found != sounds_.end()) return found->second.get();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) log_.Warning("sound " + path + " cannot be loaded: " + Mix_GetError());
    sounds_.emplace(path, chunk);
    return chunk;
}

Mix_Music* SdlAudio::Stream(const std::string& path) {
    auto found = streams_.find(path);
    if (found != streams_.end()) return found->second.get();
    // Opening reads the file's headers only; a file the music reader refuses, or a short sound,
    // is left to the whole decoding of Sound.
    std::unique_ptr<Mix_Music, FreeMusic> music(Mix_LoadMUS(path.c_str()));
    if (music && Mix_MusicDuration(music.get()) < kStreamedSeconds) music.reset();
    return streams_.emplace(path, std::move(music)).first->second.get();
}

Mix_Chunk* SdlAudio::Sound(const std::string& path, float pitch) {
    Mix_Chunk* sound = Sound(path);
    const int hundredths = Hundredths(pitch);
    if (!sound || hundredths == 100) return sound;
    auto& copy = pitched_[{path, hundredths}];
    if (!copy)
        copy = std::make_unique<PitchedSound>(*sound, hundredths / 100.f, format_, channels_,
                                              frequency_);
    return copy->chunk();
}

int SdlAudio::PlaySilently(const AudioClip& clip, float pitch, bool loop) {
    const Uint64 now = SDL_GetTicks64();
    std::erase_if(silentEnds_, [now](const auto& voice) { return voice.second <= now; });
    // Only a WAV file can be measured without a device: anything else (the music) is taken to
    // last as long as a track, so the soundtrack moves on at a track's pace, not every frame.
    const double length = clip.length > 0 ? clip.length : kUnmeasuredSeconds;
    const double seconds = length / std::clamp(pitch, 0.25f, 4.f);
    const Uint64 ends = loop ? UINT64_MAX : now + static_cast<Uint64>(std::lround(seconds * 1000));
    silentStarts_ = silentStarts_ % kMostStarts + 1;
    silentEnds_[silentStarts_] = ends;
    return silentStarts_;
}

int SdlAudio::Started(int slot) {
    starts_[slot] = starts_[slot] % kMostStarts + 1;
    return starts_[slot] * kSlots + slot;
}

int SdlAudio::PlayStream(Mix_Music* music, float volume, bool loop) {
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) return -1;
    return Started(kMusicSlot);
}

int SdlAudio::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (!open_) return PlaySilently(clip, pitch, loop);
    const std::string path = PathOf(clip);
    // A long sound at another pitch is decoded whole after all, to be resampled.
    Mix_Music* music = Stream(path);
    if (music && Hundredths(pitch) == 100) return PlayStream(music, volume, loop);
    Mix_Chunk* chunk = Sound(path, pitch);
    if (!chunk) return -1;
    // The channel is picked here so its volume is set before the first samples are mixed.
    int channel = 0;
    while (channel < kChannels && Mix_Playing(channel))
        ++channel;
    if (channel == kChannels) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    return Started(channel);
}

int SdlAudio::SlotOf(int voice) const {
    if (!open_ || voice < kSlots) return -1;
    const int slot = voice % kSlots;
    if (starts_[slot] != voice / kSlots) return -1;
    const bool playing = slot == kMusicSlot ? Mix_PlayingMusic() : Mix_Playing(slot);
    return playing ? slot : -1;
}

void SdlAudio::Stop(int voice) {
    if (!open_) silentEnds_.erase(voice);
    const int slot = SlotOf(voice);
    if (slot == kMusicSlot)
        Mix_HaltMusic();
    else if (slot >= 0)
        Mix_HaltChannel(slot);
}

bool SdlAudio::IsPlaying(int voice) const {
    if (!open_) {
        const auto found = silentEnds_.find(voice);
        return found != silentEnds_.end() && SDL_GetTicks64() < found->second;
    }
    return SlotOf(voice) >= 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
    const int slot = SlotOf(voice);
    if (slot == kMusicSlot)
        Mix_VolumeMusic(MixerVolume(volume));
    else if (slot >= 0)
        Mix_Volume(slot, MixerVolume(volume));
}
