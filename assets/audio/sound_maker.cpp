// Makes one of the game's music tracks or effects as a 16-bit 44.1 kHz WAV file:
//     sound_maker PIECE OUT.wav [mono]
// The build runs it; the music is then packed as Ogg Vorbis.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "pieces.h"

namespace {

// Emits the lowest bytes of value, least significant first, because WAV fields are little-endian
// whatever the machine's own order.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Clamping comes first so that an overloud sample flattens instead of wrapping round; 1 gives
// 32767 and -1 gives -32767.
int16_t Sample(float value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.f, 1.f) * 32767));
}

bool WriteWav(const std::string& path, const synth::Buffer& sound, bool mono) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t channels = mono ? 1 : 2;
    // The header goes out before the samples and is not patched later, so the data size has to be
    // worked out here, at two bytes a sample.
    const uint32_t bytes = static_cast<uint32_t>(sound.frames()) * channels * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 44 header bytes less 8 is 36.
    Put(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // plain PCM
    Put(out, channels, 2);
    Put(out, synth::kRate, 4);
    Put(out, synth::kRate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, bytes, 4);
    for (size_t i = 0; i < sound.frames(); ++i) {
        if (mono) {
            Put(out, static_cast<uint16_t>(Sample((sound.left()[i] + sound.right()[i]) / 2)), 2);
        } else {
            Put(out, static_cast<uint16_t>(Sample(sound.left()[i])), 2);
            Put(out, static_cast<uint16_t>(Sample(sound.right()[i])), 2);
        }
    }
    // A stream error sticks, so this one test also reports a failed open.
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for a bad request, before the output file is touched, and with 1 when writing
// fails.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: sound_maker PIECE OUT.wav [mono]\npieces: %s\n",
                     pieces::Names());
        return 2;
    }
    const auto sound = pieces::Render(argv[1]);
    if (!sound) {
        std::fprintf(stderr, "sound_maker: no piece named %s (pieces: %s)\n", argv[1],
                     pieces::Names());
        return 2;
    }
    const bool mono = argc == 4 && std::string(argv[3]) == "mono";
    if (!WriteWav(argv[2], *sound, mono)) {
        std::fprintf(stderr, "sound_maker: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
