// The sound device of the headless backend: no sound is heard, but what the game asked for is
// kept, so tests can check it. (Its clips are the engine's NoClips.)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"

// Plays nothing; a voice "plays" for its clip's length of scene time, as the game sees it.
// The length is read from the sound file's headers in the assets folder when it is there.
class HeadlessAudio final : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };

    explicit HeadlessAudio(const Scene* const* scene, std::string assetsFolder = {})
        : scene_(scene), assetsFolder_(std::move(assetsFolder)) {}

    bool Load(AudioClip& clip) override;
    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

    // Every play asked for, oldest first.
    std::vector<Played> played;

private:
    struct Voice {
        double ends;  // scene time; infinite while looping
        bool stopped;
    };
    double Now() const;

    const Scene* const* scene_;
    std::string assetsFolder_;
    std::vector<Voice> voices_;
};
