// A sound resampled to play faster and higher, or slower and lower. SDL_mixer has no pitch of
// its own, so each pitch a sound plays at is made once, as a copy, and kept.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

class PitchedSound {
public:
    // A copy of chunk (in the open device's format) for this pitch; chunk() is null when SDL
    // cannot resample it.
    PitchedSound(const Mix_Chunk& chunk, float pitch, SDL_AudioFormat format, int channels,
                 int frequency);
    PitchedSound(const PitchedSound&) = delete;
    PitchedSound& operator=(const PitchedSound&) = delete;
    ~PitchedSound();

    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::vector<uint8_t> samples_;  // the chunk points into these
    Mix_Chunk* chunk_ = nullptr;
};
