/*
 * Converts between rows of RGB bytes and the chunks of a PNG file. Encoding puts a filter byte
 * before each row, packs all rows as one zlib stream and wraps it in IHDR, IDAT and IEND. Decoding
 * walks the chunks to gather the size and the packed bytes, unpacks them to the length the size
 * implies, then undoes the filters from the top row down, since a row may build on the finished
 * one above.
 */
#include "platform/base/png.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/base/deflate.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures than any screen are refused before memory is taken for them.
constexpr uint32_t kMaxSide = 16384;

void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first, as PNG stores its numbers: 640 becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t GetUint32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 |
           uint32_t{bytes[3]};
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
    PutUint32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the chunk's checksum covers only type and data.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutUint32(out, Crc32({out.data() + start, out.size() - start}));
}

// Picks the neighbour (left, up, upper left) closest to a + b - c. With 50, 60 and 52 the estimate
// is 58, the distances are 8, 2 and 6, and 60 wins. Ties go to a, then b; another order would
// decode wrong colours.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes the filter of one row in place; prior is the row above (unfiltered), or null.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t length) {
    constexpr size_t kPixel = 3;
    for (size_t i = 0; i < length; ++i) {
        // Already restored, as the loop runs left to right; neighbours outside the picture count
        // as 0.
        const int left = i >= kPixel ? row[i - kPixel] : 0;
        const int up = prior ? prior[i] : 0;
        const int upLeft = prior && i >= kPixel ? prior[i - kPixel] : 0;
        switch (filter) {
            case 0:
                break;
            case 1:
                row[i] = static_cast<uint8_t>(row[i] + left);
                break;
            case 2:
                row[i] = static_cast<uint8_t>(row[i] + up);
                break;
            case 3:
                // The sum is an int, so 200 and 101 average to 150 before the result wraps to a
                // byte.
                row[i] = static_cast<uint8_t>(row[i] + (left + up) / 2);
                break;
            case 4:
                row[i] = static_cast<uint8_t>(row[i] + Paeth(left, up, upLeft));
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    // Every row starts with its filter type; 0 leaves the row as it is.
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto row = image.pixels.begin() + static_cast<ptrdiff_t>(rowBytes * y);
        raw.insert(raw.end(), row, row + static_cast<ptrdiff_t>(rowBytes));
    }
    const std::vector<uint8_t> packed = ZlibPack(raw);

    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    PutUint32(header, static_cast<uint32_t>(image.width));
    PutUint32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, no interlacing
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

std::optional<RgbImage> DecodePng(std::span<const uint8_t> bytes, std::string& why) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
        why = "not a PNG file";
        return std::nullopt;
    }
    RgbImage image;
    std::vector<uint8_t> packed;
    bool ended = false;
    for (size_t at = kSignature.size(); !ended;) {
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
        if (bytes.size() - at < 12) {
            why = "the PNG file ends inside a chunk";
            return std::nullopt;
        }
        const uint32_t length = GetUint32(&bytes[at]);
        // Subtracting from what remains, at least 12 here, cannot wrap, whereas adding to a huge
        // length could. With 20 bytes left, 8 is the longest data accepted.
        if (length > bytes.size() - at - 12) {
            why = "the PNG file ends inside a chunk";
            return std::nullopt;
        }
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const uint8_t* data = &bytes[at + 8];
        if (type == "IHDR") {
            // The length is tested first, so that the indexes after it stay inside the chunk's
            // data.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) {
                why = "only 8-bit RGB PNG pictures without interlacing are read";
                return std::nullopt;
            }
            const uint32_t width = GetUint32(data), height = GetUint32(data + 4);
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
                why = "the PNG picture's size is out of range";
                return std::nullopt;
            }
            image.width = static_cast<int>(width);
            image.height = static_cast<int>(height);
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined
            // before unpacking.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // An accepted header never has width 0, so 0 means none was met.
    if (image.width == 0) {
        why = "the PNG file has no header chunk";
        return std::nullopt;
    }
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    // A 2 by 2 picture needs 2 * (6 + 1) = 14 bytes, the filter bytes included.
    std::vector<uint8_t> raw((rowBytes + 1) * image.height);
    if (!ZlibUnpack(packed, raw)) {
        why = "the PNG picture's data is damaged";
        return std::nullopt;
    }
    image.pixels.resize(rowBytes * image.height);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = &image.pixels[rowBytes * y];
        std::memcpy(row, &raw[(rowBytes + 1) * y + 1], rowBytes);
        // Points into the output, where the row above is already unfiltered.
        const uint8_t* prior = y > 0 ? row - rowBytes : nullptr;
        if (!Unfilter(raw[(rowBytes + 1) * y], row, prior, rowBytes)) {
            why = "the PNG picture has an unknown row filter";
            return std::nullopt;
        }
    }
    return image;
}
