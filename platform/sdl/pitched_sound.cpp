#include "platform/sdl/pitched_sound.h"

#include <algorithm>
#include <cmath>

// SDL's resampler keeps back its last few hundred samples even when flushed: silence after
// the sound pushes them out, and the copy is then cut to its length.
static constexpr int kTailFrames = 4096;

PitchedSound::PitchedSound(const Mix_Chunk& chunk, float pitch, SDL_AudioFormat format,
                           int channels, int frequency) {
    // The samples are taken as recorded at pitch times the device's rate and brought back to
    // it: fewer samples play sooner and higher.
    const int recorded = static_cast<int>(std::lround(frequency * pitch));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, channels, recorded, format, channels, frequency);
    if (!stream) return;
    const size_t frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
    const std::vector<uint8_t> tail(kTailFrames * frameBytes, format == AUDIO_U8 ? 0x80 : 0);
    const bool resampled = SDL_AudioStreamPut(stream, chunk.abuf, chunk.alen) == 0 &&
                           SDL_AudioStreamPut(stream, tail.data(), tail.size()) == 0 &&
                           SDL_AudioStreamFlush(stream) == 0;
    if (resampled) {
        const size_t frames = std::lround(chunk.alen / frameBytes / pitch);
        samples_.resize(std::min<size_t>(SDL_AudioStreamAvailable(stream), frames * frameBytes));
        const int got = SDL_AudioStreamGet(stream, samples_.data(), samples_.size());
        samples_.resize(got > 0 ? got : 0);
    }
    SDL_FreeAudioStream(stream);
    if (!samples_.empty()) chunk_ = Mix_QuickLoad_RAW(samples_.data(), samples_.size());
}

PitchedSound::~PitchedSound() {
    // Stops the channels playing it; the samples are ours and go with the vector.
    if (chunk_) Mix_FreeChunk(chunk_);
}
