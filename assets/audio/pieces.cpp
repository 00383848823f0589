#include "pieces.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pieces {

namespace {

using synth::Buffer;
using synth::Dice;

// A chord by its root (a pitch class, 0 = C) and the intervals of its tones above it.
struct Chord {
    int root;
    std::array<int, 4> intervals;
};

constexpr std::array<int, 4> kMajor7 = {0, 4, 7, 11};
constexpr std::array<int, 4> kMinor7 = {0, 3, 7, 10};
constexpr std::array<int, 4> kSixth = {0, 4, 7, 9};
constexpr std::array<int, 4> kSus2Add6 = {0, 2, 7, 9};

// What plays in one stretch of bars.
struct Section {
    int bars;
    bool second;  // the second progression, for contrast
    bool bass, drums, clap, melody;
    float keys;  // level of the arpeggio
};

// A track: its tempo and key, two chord progressions of four bars, an arpeggio pattern and
// the seed of its melody.
struct Track {
    double bpm;
    int key;  // pitch class of the home note, for the melody's scale
    std::array<Chord, 4> first, second;
    std::array<int, 8> arpeggio;  // indices into the chord's tones, one per eighth note
    bool swing;
    uint32_t seed;
};

// The tones of a chord, each placed in the octave from MIDI 50 up, so that neighbouring
// chords share their tones' places and the pad moves smoothly.
std::array<int, 4> Voicing(const Chord& chord) {
    std::array<int, 4> notes{};
    for (size_t i = 0; i < notes.size(); ++i) {
        const int pitchClass = (chord.root + chord.intervals[i]) % 12;
        notes[i] = 48 + ((pitchClass - 48 % 12 + 12) % 12);
        if (notes[i] < 50) notes[i] += 12;
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The major pentatonic scale of the key between two MIDI notes: every melody note comes from
// it, so no note can clash with the chords.
std::vector<int> Pentatonic(int key, int low, int high) {
    std::vector<int> scale;
    for (int note = low; note <= high; ++note) {
        const int degree = ((note - key) % 12 + 12) % 12;
        if (degree == 0 || degree == 2 || degree == 4 || degree == 7 || degree == 9)
            scale.push_back(note);
    }
    return scale;
}

// One bar of melody: up to four notes, each with its beat and length in beats.
struct Note {
    double beat, length;
    int midi;
};

// A phrase of bars of melody: gentle steps on the scale, mostly chord tones on the first
// beat, long notes at the end of every second bar so the tune breathes.
std::vector<std::vector<Note>> Phrase(const Track& track, const std::array<Chord, 4>& chords,
                                      int bars, Dice& dice) {
    static const std::vector<std::vector<std::array<double, 2>>> kRhythms = {
        {{0, 1.5}, {1.5, 0.5}, {2, 2}},
        {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
        {{0.5, 1}, {1.5, 1}, {2.5, 1.5}},
        {{0, 3}, {3, 1}},
    };
    const std::vector<int> scale = Pentatonic(track.key, 67, 84);
    std::vector<std::vector<Note>> phrase;
    size_t at = scale.size() / 2;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
        const bool closing = bar % 2 == 1;
        const auto& rhythm = closing ? kRhythms[3] : kRhythms[static_cast<size_t>(dice.Pick(3))];
        std::vector<Note> notes;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (i == 0) {
                // The nearest chord tone of the scale to where the tune is.
                for (int step = 0; step < 3; ++step) {
                    const int pitchClass = (scale[at] % 12 + 12) % 12;
                    bool chordTone = false;
                    for (int interval : chord.intervals)
                        chordTone |= (chord.root + interval) % 12 == pitchClass;
                    if (chordTone) break;
                    at = at + 1 < scale.size() ? at + 1 : at - 1;
                }
            } else {
                const int move = dice.Pick(5) - 2;  // a step or two, up or down, or stay
                const int next = static_cast<int>(at) + move;
                at = static_cast<size_t>(std::clamp(next, 0, static_cast<int>(scale.size()) - 1));
            }
            notes.push_back({rhythm[i][0], rhythm[i][1], scale[at]});
        }
        phrase.push_back(notes);
    }
    return phrase;
}

Buffer Play(const Track& track) {
    const std::vector<Section> sections = {
        {4, false, false, false, false, false, 0.5f},  // the chords come in
        {8, false, true, true, false, false, 0.8f},    // the groove
        {8, true, true, true, true, true, 0.7f},       // the tune
        {4, false, false, false, false, false, 0.6f},  // a breath
        {8, true, true, true, true, true, 0.7f},       // the tune again
        {4, false, true, false, false, false, 0.5f},   // and out
    };
    int bars = 0;
    for (const Section& section : sections)
        bars += section.bars;
    const double beat = 60 / track.bpm;
    const double tail = 3;
    Buffer out(bars * 4 * beat + tail);
    Dice dice(track.seed);
    const auto tune = Phrase(track, track.second, 8, dice);

    int bar = 0;
    for (const Section& section : sections) {
        for (int inSection = 0; inSection < section.bars; ++inSection, ++bar) {
            const auto& progression = section.second ? track.second : track.first;
            const Chord& chord = progression[static_cast<size_t>(bar) % progression.size()];
            const auto notes = Voicing(chord);
            const double barStart = bar * 4 * beat;
            const double swing = track.swing ? beat / 6 : 0;  // offbeats a little late

            for (int note : notes)
                synth::Pad(out, barStart, 4 * beat - 0.1, note, 0.22f, 0);
            for (int eighth = 0; eighth < 8; ++eighth) {
                const double at = barStart + eighth * beat / 2 + (eighth % 2 ? swing : 0);
                const int index = track.arpeggio[static_cast<size_t>(eighth)];
                const int midi = notes[static_cast<size_t>(index)] + 12;
                const float accent = eighth % 2 ? 0.8f : 1.f;
                synth::Keys(out, at, beat * 0.9, midi, 0.16f * section.keys * accent,
                            eighth % 2 ? 0.35f : -0.35f);
            }
            if (section.bass) {
                const int root = 36 + chord.root;
                synth::Bass(out, barStart, beat * 1.4, root, 0.45f);
                synth::Bass(out, barStart + beat * 1.5 + swing, beat * 0.4, root, 0.35f);
                synth::Bass(out, barStart + beat * 2, beat * 0.9, root, 0.4f);
                synth::Bass(out, barStart + beat * 3, beat * 0.8, root + 7, 0.35f);
            }
            if (section.drums) {
                synth::Kick(out, barStart, 0.55f);
                synth::Kick(out, barStart + 2 * beat, 0.5f);
                if (bar % 2 == 1) synth::Kick(out, barStart + 2.5 * beat + swing, 0.3f);
                for (int eighth = 0; eighth < 8; ++eighth)
                    synth::Hat(out, barStart + eighth * beat / 2 + (eighth % 2 ? swing : 0),
                               eighth % 2 ? 0.09f : 0.13f, 0.25f, dice);
                if (section.clap) {
                    synth::Clap(out, barStart + beat, 0.16f, dice);
                    synth::Clap(out, barStart + 3 * beat, 0.16f, dice);
                }
            }
            if (section.melody) {
                for (const Note& note : tune[static_cast<size_t>(inSection)])
                    synth::Lead(out, barStart + note.beat * beat, note.length * beat * 0.95,
                                note.midi, 0.16f, -0.1f);
            }
        }
    }
    out.AddReverb(0.3f);
    out.Finish(0.12f, 0.6f, 1.5, 4);
    return out;
}

// A purchase: three quick bright bells climbing a major chord over a breath of sparkle.
Buffer Buy() {
    Buffer out(0.6);
    Dice dice(7);
    synth::Shimmer(out, 0, 0.35, 0.5f, dice);
    synth::Bell(out, 0.00, 0.45, 84, 0.5f, 0);  // C6
    synth::Bell(out, 0.06, 0.45, 88, 0.5f, 0);  // E6
    synth::Bell(out, 0.12, 0.48, 91, 0.6f, 0);  // G6
    out.AddReverb(0.2f);
    out.Finish(0.2f, 0.7f, 0, 0.05);
    return out;
}

// Three moods: bright, mellow with a lazy swing, and lively.
const Track kTracks[] = {
    // C major at 92 beats a minute: C maj7, A m7, F maj7, G6; then F maj7, G6, E m7, A m7.
    {92,
     0,
     {{{0, kMajor7}, {9, kMinor7}, {5, kMajor7}, {7, kSixth}}},
     {{{5, kMajor7}, {7, kSixth}, {4, kMinor7}, {9, kMinor7}}},
     {0, 1, 2, 3, 2, 1, 2, 3},
     false,
     11},
    // E flat major at 78, swung: Ab maj7, G m7, F m7, Eb maj7; then C m7, Ab maj7, Bb6, Eb.
    {78,
     3,
     {{{8, kMajor7}, {7, kMinor7}, {5, kMinor7}, {3, kMajor7}}},
     {{{0, kMinor7}, {8, kMajor7}, {10, kSixth}, {3, kSus2Add6}}},
     {0, 2, 1, 3, 0, 2, 1, 3},
     true,
     23},
    // D major at 104: D maj7, B m7, G maj7, A6; then G maj7, A6, F# m7, B m7.
    {104,
     2,
     {{{2, kMajor7}, {11, kMinor7}, {7, kMajor7}, {9, kSixth}}},
     {{{7, kMajor7}, {9, kSixth}, {6, kMinor7}, {11, kMinor7}}},
     {0, 1, 2, 3, 1, 2, 3, 2},
     false,
     37},
};

}  // namespace

std::optional<Buffer> Render(const std::string& name) {
    if (name == "buy") return Buy();
    for (size_t i = 0; i < std::size(kTracks); ++i)
        if (name == "track" + std::to_string(i + 1)) return Play(kTracks[i]);
    return std::nullopt;
}

const char* Names() {
    return "buy, track1, track2, track3";
}

}  // namespace pieces
