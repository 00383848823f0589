// A zlib stream of stored (uncompressed) blocks, and the CRC-32, in a few lines of our own:
// what PNG files need where zlib cannot be had (the browser build). Any zlib reads what this
// writes; this reads only stored blocks, which is what it writes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

std::vector<uint8_t> StoredZlibPack(std::span<const uint8_t> bytes);
// False for a damaged stream, one with compressed blocks, or one of another size than out.
bool StoredZlibUnpack(std::span<const uint8_t> packed, std::vector<uint8_t>& out);
uint32_t PlainCrc32(std::span<const uint8_t> bytes);
