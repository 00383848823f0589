/*
 * Wraps zlib's one-shot calls, whose size argument goes in as the room and comes back as the bytes
 * written.
 */
#include "platform/base/deflate.h"

#include <zlib.h>

std::vector<uint8_t> ZlibPack(std::span<const uint8_t> bytes, int level) {
    // The most this many bytes can pack to at worst; the vector is cut down afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size()), level);
    packed.resize(packedSize);
    return packed;
}

bool ZlibUnpack(std::span<const uint8_t> packed, std::vector<uint8_t>& out) {
    uLongf size = static_cast<uLongf>(out.size());
    return uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size())) ==
               Z_OK &&
           size == out.size();
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}
