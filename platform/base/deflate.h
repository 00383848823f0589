// The zlib stream and checksum a PNG file is made of. The desktop builds use zlib itself; the
// browser build, which has no zlib, writes the stream in stored blocks (platform/web).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The bytes as a zlib stream, compressed at this zlib level (where the build has zlib).
std::vector<uint8_t> ZlibPack(std::span<const uint8_t> bytes, int level = 6);
// Unpacks a zlib stream into out, which holds exactly the size expected; false when the
// stream is damaged or unpacks to another size.
bool ZlibUnpack(std::span<const uint8_t> packed, std::vector<uint8_t>& out);
// The CRC-32 of the bytes, as PNG chunks and zlib use it.
uint32_t Crc32(std::span<const uint8_t> bytes);
