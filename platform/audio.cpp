/*
 * Each source holds at most one device voice in voice_, where -1 means none, so a repeated Stop
 * does nothing.
 */
#include "platform/audio.h"

#include "platform/platform.h"

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice& device = platform().audio;
    if (voice_ >= 0) device.Stop(voice_);
    voice_ = device.Play(*clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    if (voice_ >= 0) platform().audio.Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && platform().audio.IsPlaying(voice_);
}
