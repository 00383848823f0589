/*
 * Packs bytes as a zlib stream without compressing them (header, stored blocks, Adler-32 of the
 * input) and, independently of that, computes a CRC-32 from a table built at compile time.
 */
#include "platform/base/stored_zlib.h"

#include <algorithm>
#include <array>

#include "platform/base/inflate.h"

namespace {

constexpr size_t kLargestBlock = 65535;

constexpr std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::vector<uint8_t> StoredZlibPack(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out{0x78, 0x01};  // deflate, 32K window, no dictionary
    // Rounds up, so 65536 bytes make blocks of 65535 and 1. Empty input still gets one block,
    // since a stream must end with a flagged one.
    const size_t blocks = std::max<size_t>(1, (bytes.size() + kLargestBlock - 1) / kLargestBlock);
    out.reserve(bytes.size() + blocks * 5 + 6);
    for (size_t block = 0; block < blocks; ++block) {
        const size_t at = block * kLargestBlock;
        const auto length = static_cast<uint16_t>(std::min(kLargestBlock, bytes.size() - at));
        out.push_back(block + 1 == blocks ? 1 : 0);  // the last block's flag, stored
        // Length, then its complement, low byte first: 5 is written 05 00 FA FF. The checksum
        // below goes high byte first.
        out.insert(out.end(), {uint8_t(length), uint8_t(length >> 8), uint8_t(~length),
                               uint8_t(uint16_t(~length) >> 8)});
        out.insert(out.end(), bytes.begin() + at, bytes.begin() + at + length);
    }
    const uint32_t sum = Adler32(bytes);
    out.insert(out.end(),
               {uint8_t(sum >> 24), uint8_t(sum >> 16), uint8_t(sum >> 8), uint8_t(sum)});
    return out;
}

uint32_t PlainCrc32(std::span<const uint8_t> bytes) {
    static constexpr std::array<uint32_t, 256> kTable = CrcTable();
    // Starting from all ones makes leading zero bytes count; empty input gives 0.
    uint32_t c = 0xffffffffu;
    for (uint8_t byte : bytes)
        c = kTable[(c ^ byte) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}
