/*
 * Tells the two kinds of file apart by their first four bytes, then rewinds and hands the open
 * stream to the matching reader. Both divide a length by a rate, taken from a few header fields.
 * Every failure, from a missing file to a field cut short, comes out as 0.
 */
#include "platform/base/sound_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

// Little-endian, so it starts at the last byte: 44 AC 00 00 gives 0xAC44, 44100. The cast keeps
// bytes from 0x80 up from being sign-extended over the others.
uint64_t Little(const char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// RIFF chunks: the byte rate comes from "fmt ", the length from the size of "data".
double WavSeconds(std::ifstream& in) {
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header + 8, "WAVE", 4) != 0) return 0;
    uint64_t byteRate = 0;
    char chunk[8];
    while (in.read(chunk, 8)) {
        const uint64_t size = Little(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            char format[16];
            if (!in.read(format, 16)) return 0;
            byteRate = Little(format + 8, 4);
            // 16 bytes of the chunk are already read, and chunks of odd size carry a padding byte:
            // a size of 18 skips 2 more.
            in.seekg(static_cast<std::streamoff>(size - 16 + size % 2), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // 352800 bytes at 176400 a second play 2 seconds. A "data" chunk met before "fmt " has
            // no rate yet and gives 0.
            return byteRate > 0 ? static_cast<double>(size) / static_cast<double>(byteRate) : 0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + size % 2), std::ios::cur);
        }
    }
    return 0;
}

// The sample rate is in the identification header on the first page; the last page's granule
// position is the number of samples in the stream.
double OggSeconds(std::ifstream& in) {
    char first[64];
    in.read(first, sizeof first);
    const std::string_view head(first, static_cast<size_t>(in.gcount()));
    const size_t id = head.find("\x01vorbis");
    if (id == std::string_view::npos || id + 16 > head.size()) return 0;
    const uint64_t rate = Little(first + id + 12, 4);
    // A file under 64 bytes has left the stream failed, and a failed stream does not seek.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page is shorter than 64 KB, so this much of the end is enough to hold the last page's
    // header.
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<char> end(static_cast<size_t>(tail));
    in.seekg(size - tail);
    if (rate == 0 || !in.read(end.data(), tail)) return 0;
    const size_t page = std::string_view(end.data(), end.size()).rfind("OggS");
    if (page == std::string_view::npos || page + 14 > end.size()) return 0;
    return static_cast<double>(Little(end.data() + page + 6, 8)) / static_cast<double>(rate);
}

}  // namespace

double SoundFileSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4];
    if (!in.read(magic, 4)) return 0;
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavSeconds(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return OggSeconds(in);
    return 0;
}
