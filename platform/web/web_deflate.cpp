// PNG's zlib stream in the browser build, which has no zlib: stored blocks (platform/stored_zlib).
#include "platform/base/deflate.h"
#include "platform/base/stored_zlib.h"

std::vector<uint8_t> ZlibPack(std::span<const uint8_t> bytes, int) {
    return StoredZlibPack(bytes);
}

bool ZlibUnpack(std::span<const uint8_t> packed, std::vector<uint8_t>& out) {
    return StoredZlibUnpack(packed, out);
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    return PlainCrc32(bytes);
}
