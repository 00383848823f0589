/*
 * Renders notes by adding samples into a shared Buffer. Each instrument sets up a Placement and
 * its running state, then ForEachFrame calls its lambda frame by frame, and the lambda hands one
 * sample to Buffer::Add. Add fills the left and right channels and the send bus; AddReverb later
 * runs the send through two Rooms and mixes the result into the channels. Finish measures and
 * scales only the channels, so it belongs last, after every note and the reverb.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace synth {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// One cycle of a wave made of harmonics, looked up with linear interpolation: far cheaper
// than summing sines for the millions of samples a track needs.
class WaveTable {
public:
    // amplitudes[n] is the level of harmonic n + 1.
    explicit WaveTable(std::initializer_list<float> amplitudes) {
        // The extra last entry repeats the start of the wave, so a lookup in the final slot can
        // interpolate towards index + 1 without wrapping.
        for (size_t i = 0; i <= kSize; ++i) {
            double sum = 0;
            int harmonic = 1;
            for (float amplitude : amplitudes)
                sum += amplitude * std::sin(kTau * harmonic++ * static_cast<double>(i) / kSize);
            table_[i] = static_cast<float>(sum);
        }
    }
    // The wave at a phase given in cycles.
    float operator()(double cycles) const {
        // Subtracting the floor folds negative phases too, which phase modulation can produce:
        // -0.25 becomes 0.75, table position 3072.
        const double position = (cycles - std::floor(cycles)) * kSize;
        const size_t index = static_cast<size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        return table_[index] + (table_[index + 1] - table_[index]) * fraction;
    }

private:
    static constexpr size_t kSize = 4096;
    std::array<float, kSize + 1> table_{};
};

// Takes its phase in cycles, not radians, so callers pass hz * t directly.
const WaveTable Sine({1});
// The pad's soft tone: five harmonics falling as 1/n^2.
const WaveTable Soft({1, 1 / 4.f, 1 / 9.f, 1 / 16.f, 1 / 25.f});

// Negative times become frame 0 and fractions of a frame are dropped; 0.5 s is frame 22050.
size_t FrameAt(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

// An envelope that rises over attack seconds, holds until length, then falls over release.
float Swell(double t, double attack, double length, double release) {
    // With an attack of 0, as Keys passes, this test fails at t = 0 and the division is never
    // reached.
    if (t < attack) return static_cast<float>(t / attack);
    if (t < length) return 1;
    return static_cast<float>(std::max(0.0, 1 - (t - length) / release));
}

// A falling exponential, one step a frame: exp(-rate * t) without calling exp every sample.
class Decay {
public:
    explicit Decay(double rate) : factor_(static_cast<float>(std::exp(-rate / kRate))) {}
    // Returns the value before stepping it, so the first call gives 1. It has no notion of time:
    // call it exactly once a frame, or the fall changes speed.
    float Next() {
        const float value = value_;
        value_ *= factor_;
        return value;
    }

private:
    float factor_;
    float value_ = 1;
};

// Calls note(t, frame) for every frame of a note lasting seconds from start, inside the buffer.
template <typename Note>
void ForEachFrame(const Buffer& out, double start, double seconds, Note note) {
    const size_t first = FrameAt(start);
    // A note running past the end is cut there, and one starting beyond it yields no calls at all.
    const size_t last = std::min(out.frames(), FrameAt(start + seconds));
    for (size_t frame = first; frame < last; ++frame)
        note(static_cast<double>(frame - first) / kRate, frame);
}

// A Schroeder room: four parallel feedback combs with damping, then two all-pass diffusers.
class Room {
public:
    // The lines must be sized here, since Process indexes them and takes remainders by their size.
    // The spread lengthens each delay by the same number of frames.
    explicit Room(size_t spread) {
        for (size_t i = 0; i < combs_.size(); ++i)
            combs_[i].line.assign(kCombLengths[i] + spread, 0);
        for (size_t i = 0; i < passes_.size(); ++i)
            passes_[i].line.assign(kPassLengths[i] + spread, 0);
    }
    float Process(float in) {
        float sum = 0;
        for (Comb& comb : combs_) {
            const float delayed = comb.line[comb.at];
            // A low-pass inside the loop: 65% of the new value and 35% of the last, so high tones
            // die away sooner than low ones.
            comb.damped = delayed * (1 - kDamping) + comb.damped * kDamping;
            // The feedback must stay below 1 for the echoes to fade; at 0.8 a steady level keeps
            // 80% on each trip round the line.
            comb.line[comb.at] = in + comb.damped * kFeedback;
            comb.at = (comb.at + 1) % comb.line.size();
            sum += delayed;
        }
        float out = sum * 0.25f;
        for (Pass& pass : passes_) {
            const float delayed = pass.line[pass.at];
            // The line has to take the incoming out before it is replaced below; the second pass
            // is then fed by the first.
            pass.line[pass.at] = out + delayed * 0.5f;
            pass.at = (pass.at + 1) % pass.line.size();
            out = delayed - out * 0.5f;
        }
        return out;
    }

private:
    // Delays in frames, about 25 to 31 ms. They are unequal so that the combs' echoes do not pile
    // up on the same frames.
    static constexpr std::array<size_t, 4> kCombLengths = {1116, 1188, 1277, 1356};
    static constexpr std::array<size_t, 2> kPassLengths = {556, 441};
    static constexpr float kFeedback = 0.8f;
    static constexpr float kDamping = 0.35f;
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float damped = 0;
    };
    struct Pass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<Pass, 2> passes_;
};

}  // namespace

// The extra frame keeps the buffer from being empty, so Finish can divide by its size. The other
// two vectors copy the size of left_, which relies on left_ being declared first.
Buffer::Buffer(double seconds)
    : left_(FrameAt(seconds) + 1), right_(left_.size()), send_(left_.size()) {}

Placement::Placement(float pan, float send) : send(send) {
    // Maps pan -1 to 1 onto a quarter turn, so the squares of the two gains sum to 2 everywhere.
    // The centre gives 1 and 1, hard left about 1.41 and 0.
    const double angle = (std::clamp(pan, -1.f, 1.f) + 1) * std::numbers::pi / 4;
    left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
}

void Buffer::AddReverb(float wet) {
    Room leftRoom(0), rightRoom(23);  // a little apart, so the room sounds wide
    // The dry sound is already in the channels, so only the room's output is added. The tail stops
    // with the buffer, which therefore needs spare time after the last note.
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] += leftRoom.Process(send_[i]) * wet;
        right_[i] += rightRoom.Process(send_[i]) * wet;
    }
}

void Buffer::Finish(float targetRms, float peakCeiling, double fadeIn, double fadeOut) {
    double squares = 0;
    float peak = 0;
    for (size_t i = 0; i < left_.size(); ++i) {
        squares += double(left_[i]) * left_[i] + double(right_[i]) * right_[i];
        peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
    }
    // Both channels count, hence the factor 2. Silent stretches count as well, so a long empty
    // tail lowers the measured loudness and raises the gain.
    const double rms = std::sqrt(squares / (2.0 * static_cast<double>(left_.size())));
    // A silent buffer is left as it is, which also avoids dividing by zero below.
    if (rms <= 0 || peak <= 0) return;
    // The smaller gain wins. With an rms of 0.1 and a target of 0.2 the first is 2, but a peak of
    // 0.6 under a ceiling of 0.9 allows only 1.5, so the loudness ends at 0.15.
    const float gain = std::min(static_cast<float>(targetRms / rms), peakCeiling / peak);
    const double seconds = static_cast<double>(left_.size()) / kRate;
    for (size_t i = 0; i < left_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A fade length of 0 turns that fade off, and where the two overlap the lower one applies.
        const double fade = std::min(
            {1.0, fadeIn > 0 ? t / fadeIn : 1.0, fadeOut > 0 ? (seconds - t) / fadeOut : 1.0});
        left_[i] *= gain * static_cast<float>(fade);
        right_[i] *= gain * static_cast<float>(fade);
    }
}

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double NoteHz(double midi) {
    return 440 * std::pow(2.0, (midi - 69) / 12);
}

// A state of 0 would stay 0 for ever, which is why the constructor replaces a zero seed with 1.
// Changing a shift changes the noise in every piece that uses it.
uint32_t Dice::Next() {
    // xorshift32: the same numbers on every machine, unlike the standard distributions.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Dividing by 2^31 spreads the 32-bit range over -1 to 1; the largest values round up to exactly 1
// as floats.
float Dice::Noise() {
    return static_cast<float>(Next()) / 2147483648.f - 1;
}

void Pad(Buffer& out, double start, double length, int midi, float gain, float pan) {
    const double hz = NoteHz(midi);
    const double attack = 0.6, release = 1.2;
    const Placement place(pan, 0.5f);
    // Swell starts falling only at length, so the release is added to the running time: a 2 s pad
    // sounds for 3.2 s.
    ForEachFrame(out, start, length + release, [&](double t, size_t frame) {
        // Two voices a few cents apart: a gentle chorus.
        const float tone = Soft(hz * 0.997 * t) + Soft(hz * 1.003 * t + 0.31);
        // A slow breath in the level keeps long chords alive.
        const float breath = 0.85f + 0.15f * Sine(0.2 * t + midi * 0.05);
        // The breath runs between 0.7 and 1 over five seconds. The midi term staggers the notes of
        // a chord: four semitones apart is a fifth of a cycle.
        out.Add(frame, tone * 0.35f * gain * breath * Swell(t, attack, length, release), place);
    });
}

void Keys(Buffer& out, double start, double length, int midi, float gain, float pan) {
    const double hz = NoteHz(midi);
    const double release = 0.25;
    const Placement place(pan, 0.35f);
    Decay bell(6), ring(2.2);
    ForEachFrame(out, start, length + release, [&](double t, size_t frame) {
        // Two operators: the modulation that makes the bell fades faster than the note.
        const double index = 1.4 * bell.Next();
        // The index is in radians while Sine takes cycles, hence the division by kTau.
        const float tone = Sine(hz * t + index * Sine(hz * t) / kTau);
        // The 4 ms ramp stands in for Swell's attack and keeps the note from starting with a
        // click.
        const float level = ring.Next() * std::min(1.f, static_cast<float>(t / 0.004)) *
                            Swell(t, 0, length, release);
        out.Add(frame, tone * level * gain, place);
    });
}

void Lead(Buffer& out, double start, double length, int midi, float gain, float pan) {
    const double hz = NoteHz(midi);
    const double release = 0.3;
    const Placement place(pan, 0.45f);
    Decay attack(3);
    double phase = 0;
    ForEachFrame(out, start, length + release, [&](double t, size_t frame) {
        // No vibrato for the first 0.25 s, then it grows to its full 0.4% of the pitch at 0.75 s.
        const double depth = 0.004 * std::clamp((t - 0.25) * 2, 0.0, 1.0);
        // The phase is summed step by step because the frequency moves; multiplying a changing
        // frequency by t would make the pitch swing wider as the note goes on.
        phase += hz * (1 + depth * Sine(5.2 * t)) / kRate;
        const float tone = Sine(phase) + 0.18f * Sine(2 * phase) + 0.06f * Sine(3 * phase);
        const float level = Swell(t, 0.04, length, release) * (0.8f + 0.2f * attack.Next());
        out.Add(frame, tone * level * gain * 0.6f, place);
    });
}

void Bass(Buffer& out, double start, double length, int midi, float gain) {
    const double hz = NoteHz(midi);
    const double release = 0.12;
    const Placement place(0, 0.05f);
    Decay pluck(4);
    ForEachFrame(out, start, length + release, [&](double t, size_t frame) {
        const float tone = Sine(hz * t) + 0.25f * Sine(2 * hz * t);
        // The pluck adds weight at the start only; the level then settles towards 70%.
        const float level = Swell(t, 0.01, length, release) * (0.7f + 0.3f * pluck.Next());
        out.Add(frame, tone * level * gain * 0.7f, place);
    });
}

void Kick(Buffer& out, double start, float gain) {
    const Placement place(0, 0.05f);
    Decay fall(30), level(11);
    double phase = 0;
    // There is no release: by the cut at 0.35 s the level has fallen to about 2%.
    ForEachFrame(out, start, 0.35, [&](double t, size_t frame) {
        phase += (48 + 72 * fall.Next()) / kRate;  // from 120 Hz down to 48 Hz
        const float click = std::min(1.f, static_cast<float>(t / 0.002));
        out.Add(frame, Sine(phase) * level.Next() * click * gain, place);
    });
}

void Clap(Buffer& out, double start, float gain, Dice& dice) {
    const Placement place(0.1f, 0.3f);
    Decay thump(30), level(18);
    float low = 0, band = 0;
    // Each frame draws one number from the caller's dice, so adding, removing or reordering hits
    // changes the noise of whatever draws from the same dice afterwards.
    ForEachFrame(out, start, 0.25, [&](double t, size_t frame) {
        // A two-pole state-variable filter around 1.5 kHz softens the noise into a brush.
        const float f = 0.2f, q = 0.6f;
        // The order matters: low moves with the previous band, then high uses the new low, and
        // band is updated last. Both must persist between frames.
        low += f * band;
        const float high = dice.Noise() - low - q * band;
        band += f * high;
        const float body = 0.3f * Sine(190 * t) * thump.Next();
        out.Add(frame, (band * 0.8f + body) * level.Next() * gain, place);
    });
}

void Hat(Buffer& out, double start, float gain, float pan, Dice& dice) {
    const Placement place(pan, 0.1f);
    Decay level(70);
    float previous = 0;
    ForEachFrame(out, start, 0.06, [&](double, size_t frame) {
        const float noise = dice.Noise();
        const float high = noise - previous;  // a first difference keeps only the hiss
        previous = noise;
        out.Add(frame, high * level.Next() * gain * 0.5f, place);
    });
}

void Bell(Buffer& out, double start, double length, int midi, float gain, float pan) {
    const double hz = NoteHz(midi);
    const Placement place(pan, 0.3f);
    Decay shine(9), ring(7);
    ForEachFrame(out, start, length, [&](double t, size_t frame) {
        // An inharmonic partial (3.5 times the note) gives the metal its shine.
        const double index = 2.0 * shine.Next();
        const float tone = Sine(hz * t + index * Sine(3.5 * hz * t) / kTau);
        // Unlike Pad or Keys, the bell finishes within length: the last 50 ms fall in a straight
        // line to silence.
        const float edges =
            std::min({1.f, static_cast<float>(t / 0.002), static_cast<float>((length - t) / 0.05)});
        out.Add(frame, tone * ring.Next() * edges * gain, place);
    });
}

void Shimmer(Buffer& out, double start, double length, float gain, Dice& dice) {
    const Placement place(0, 0.2f);
    float previous = 0;
    ForEachFrame(out, start, length, [&](double t, size_t frame) {
        const float noise = dice.Noise();
        const float high = noise - previous;
        previous = noise;
        const float level = Sine(0.5 * t / length);  // up and down again: half a sine
        // Squaring flattens the swell at both ends: a quarter of the way in, 0.71 becomes 0.5.
        out.Add(frame, high * level * level * gain * 0.3f, place);
    });
}

}  // namespace synth
