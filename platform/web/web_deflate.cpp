// The zlib streams of the browser build, which has no zlib: written in stored blocks
// (platform/base/stored_zlib), read whatever their blocks (platform/base/inflate), so a
// progress line a desktop compressed loads here too.
#include "platform/base/deflate.h"
#include "platform/base/inflate.h"
#include "platform/base/stored_zlib.h"

std::vector<uint8_t> ZlibPack(std::span<const uint8_t> bytes, int) {
    return StoredZlibPack(bytes);
}

bool ZlibUnpack(std::span<const uint8_t> packed, std::vector<uint8_t>& out) {
    return ZlibInflate(packed, out);
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    return PlainCrc32(bytes);
}
