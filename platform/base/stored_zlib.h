// A zlib stream of stored (uncompressed) blocks, and the CRC-32, in a few lines of our own:
// what PNG files need where zlib cannot be had (the browser build). Any zlib reads what this
// writes; platform/base/inflate.h reads it back (and any zlib's).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

std::vector<uint8_t> StoredZlibPack(std::span<const uint8_t> bytes);
uint32_t PlainCrc32(std::span<const uint8_t> bytes);
