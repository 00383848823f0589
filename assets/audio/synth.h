// A small synthesizer for the game's music and effects: a stereo buffer of float samples,
// a handful of soft instruments that each add one note to it, a room reverb, and the finish
// that sets the loudness. Everything is deterministic, so every build makes the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

// Where a note sits: its gains into the left and right channels (equal power, from pan -1 left
// to 1 right) and into the reverb.
struct Placement {
    Placement(float pan, float send);
    float left, right, send;
};

// Stereo samples, with a second mono bus that feeds the reverb.
class Buffer {
public:
    explicit Buffer(double seconds);

    size_t frames() const { return left_.size(); }
    // Adds a sample at the frame, where the placement puts it.
    void Add(size_t frame, float value, const Placement& placement) {
        if (frame >= left_.size()) return;
        left_[frame] += value * placement.left;
        right_[frame] += value * placement.right;
        send_[frame] += value * placement.send;
    }
    // Runs the reverb over what was sent and mixes it in at this level.
    void AddReverb(float wet);
    // Scales everything so the loudness is targetRms but no peak goes over peakCeiling, then
    // fades in over fadeIn seconds and out over the last fadeOut seconds.
    void Finish(float targetRms, float peakCeiling, double fadeIn, double fadeOut);

    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

private:
    std::vector<float> left_, right_, send_;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
double NoteHz(double midi);

// A repeatable source of noise and choices.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next();
    // A float in [-1, 1].
    float Noise();
    // A whole number in [0, count).
    int Pick(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }

private:
    uint32_t state_;
};

// A warm chord pad: two slightly detuned soft tones, slow to rise and to fade.
void Pad(Buffer& out, double start, double length, int midi, float gain, float pan);
// An electric piano: a bell-like attack that mellows as the note rings.
void Keys(Buffer& out, double start, double length, int midi, float gain, float pan);
// A round, flute-like lead with a gentle vibrato that sets in late.
void Lead(Buffer& out, double start, double length, int midi, float gain, float pan);
// A soft, deep bass note.
void Bass(Buffer& out, double start, double length, int midi, float gain);
// A soft kick drum: a short falling sine.
void Kick(Buffer& out, double start, float gain);
// A muted clap: a short band of noise with a little body.
void Clap(Buffer& out, double start, float gain, Dice& dice);
// A closed hi-hat, quiet and short.
void Hat(Buffer& out, double start, float gain, float pan, Dice& dice);
// A bright bell: a short ringing metallic note, for effects.
void Bell(Buffer& out, double start, double length, int midi, float gain, float pan);
// A breath of noise that swells and fades, for effects.
void Shimmer(Buffer& out, double start, double length, float gain, Dice& dice);

}  // namespace synth
