// Sound through Web Audio: each voice a buffer source of the page's audio context. The sound
// files lie in the game's file system (the page puts them there before the game starts), so a
// clip's length is read from its headers at once, as the headless backend reads it.
#pragma once

#include <string>

#include "platform/audio.h"

class WebAudio final : public AudioDevice {
public:
    explicit WebAudio(std::string assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}
    bool Load(AudioClip& clip) override;
    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

private:
    std::string PathOf(const AudioClip& clip) const;
    std::string assetsFolder_;
};
