// Reading a zlib stream (RFC 1950 around RFC 1951's deflate), in a few lines of our own, where
// zlib itself cannot be had (the browser build): stored, fixed and dynamic Huffman blocks, as
// any zlib writes them. The output's size is known beforehand, so a stream can never make more.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Unpacks the stream into out, which holds exactly the size expected; false when the stream is
// damaged (its checksum, its codes, cut short or followed by more) or unpacks to another size.
bool ZlibInflate(std::span<const uint8_t> stream, std::vector<uint8_t>& out);
// The zlib stream's checksum of its unpacked bytes.
uint32_t Adler32(std::span<const uint8_t> bytes);
