// Sound: audio clips and the sources that play them. Mixing belongs to the backend
// (AudioDevice); the headless one keeps a record of what played, for tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene.h"

// A sound or a piece of music, by the file it comes from.
struct AudioClip {
    std::string name;
    std::string path;
    float length = 0;  // seconds, filled when the device loads it
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads the clip's sound (and its length); false when it cannot be read.
    virtual bool Load(AudioClip& clip) = 0;
    // Starts the clip on a free voice; returns the voice, or -1.
    virtual int Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

class AudioSource : public Component {
public:
    std::string_view Kind() const override { return "AudioSource"; }

    // Starts the clip from its beginning (stopping what this source played before).
    void Play();
    void Stop();
    bool isPlaying() const;
    // A removed source falls silent with its object.
    void OnDestroy() override { Stop(); }

    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

private:
    int voice_ = -1;
};
