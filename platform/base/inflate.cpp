/*
 * Unpacks a zlib stream, without zlib, into a buffer the caller has already sized. ZlibInflate
 * checks the two header bytes, has Inflater run the blocks, then compares the four closing bytes
 * with the Adler32 of the output. Each block ends up in Stored or Codes, which write through Put;
 * matches are copied from the output itself, so there is no separate window. Damage comes back as
 * false, with whatever was written before it left in the buffer.
 */
#include "platform/base/inflate.h"

#include <array>

namespace {

constexpr int kLongestCode = 15;

// The stream's bits, least significant first; reading past its end marks it cut short.
class Bits {
public:
    explicit Bits(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // New bytes join above the bits held: with 7 held, asking for 16 loads two more bytes, 23 bits
    // in all. Past the end it gives 0, so callers must test cut() before they rely on a value or
    // loop on.
    uint32_t Take(int count) {
        while (held_ < count) {
            if (at_ == bytes_.size()) {
                cut_ = true;
                return 0;
            }
            buffer_ |= uint32_t(bytes_[at_++]) << held_;
            held_ += 8;
        }
        const uint32_t value = buffer_ & ((1u << count) - 1);
        buffer_ >>= count;
        held_ -= count;
        return value;
    }
    // On to the next whole byte (fewer than eight bits are ever held).
    void ToByte() { buffer_ = 0, held_ = 0; }
    // Counts a partly used byte as read, so after the last block this is the first byte behind the
    // deflate data.
    size_t at() const { return at_; }
    bool cut() const { return cut_; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    uint32_t buffer_ = 0;
    int held_ = 0;
    bool cut_ = false;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Code {
    std::array<uint16_t, kLongestCode + 1> count{};
    std::vector<uint16_t> symbols;
};

// False for lengths that would give more codes than there are bit patterns.
bool MakeCode(std::span<const uint8_t> lengths, Code& code) {
    code.count.fill(0);
    for (uint8_t length : lengths)
        ++code.count[length];
    // How many patterns of the current length are still free. Lengths 1, 1, 2 give 2 - 2 = 0, then
    // 0 - 1 = -1, and are refused. Patterns left over at the end are accepted; Decode answers -1
    // for them.
    int left = 1;
    for (int length = 1; length <= kLongestCode; ++length) {
        left = left * 2 - code.count[length];
        if (left < 0) return false;
    }
    // Where the symbols of each length start in the list. The loop also fills the slot after the
    // longest length, hence the extra element.
    std::array<uint16_t, kLongestCode + 2> next{};
    for (int length = 1; length <= kLongestCode; ++length)
        next[length + 1] = next[length] + code.count[length];
    code.symbols.assign(lengths.size(), 0);
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
        if (lengths[symbol] != 0) code.symbols[next[lengths[symbol]]++] = uint16_t(symbol);
    return true;
}

// The next symbol, or -1 for a pattern the code does not have.
int Decode(Bits& bits, const Code& code) {
    // first is the lowest code of the current length and index the place of its symbol. With
    // lengths 1, 2, 2 the codes are 0, 10 and 11. Reading 1, 1: at length 1, 1 - 0 is not below 1,
    // so index becomes 1 and first 2; at length 2, pattern is 3, and symbols[1 + 3 - 2] is symbol
    // 2.
    int pattern = 0, first = 0, index = 0;
    for (int length = 1; length <= kLongestCode; ++length) {
        pattern |= int(bits.Take(1));
        const int count = code.count[length];
        if (pattern - first < count) return code.symbols[index + pattern - first];
        index += count;
        first = (first + count) * 2;
        pattern *= 2;
    }
    return -1;
}

// A match length is a base plus extra bits: symbol 266 is entry 9, base 13 with one extra bit, so
// 13 or 14. Distances work the same way.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceBits = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
public:
    Inflater(std::span<const uint8_t> deflate, std::vector<uint8_t>& out)
        : bits_(deflate), out_(out) {}

    // The deflate data, block after block; where it ended, in bytes.
    bool Run() {
        for (bool last = false; !last;) {
            last = bits_.Take(1);
            const uint32_t kind = bits_.Take(2);
            const bool read = kind == 0 ? Stored() : kind == 1 ? Fixed() : kind == 2 && Dynamic();
            // A cut stream reads as zeros, so last would never be set; the cut() test ends the
            // loop.
            if (!read || bits_.cut()) return false;
        }
        return written_ == out_.size();
    }
    size_t end() const { return bits_.at(); }

private:
    bool Put(uint8_t byte) {
        // The output never grows: a stream that unpacks to more than expected fails at its first
        // byte too many.
        if (written_ == out_.size()) return false;
        out_[written_++] = byte;
        return true;
    }

    bool Stored() {
        bits_.ToByte();
        const uint32_t length = bits_.Take(16);
        // The length comes twice, the second time with its bits flipped, so the two must differ in
        // all 16 places.
        if ((bits_.Take(16) ^ length) != 0xffff) return false;
        for (uint32_t i = 0; i < length && !bits_.cut(); ++i)
            if (!Put(uint8_t(bits_.Take(8)))) return false;
        return true;
    }

    bool Fixed() {
        std::array<uint8_t, 288 + 30> lengths{};
        for (size_t s = 0; s < 288; ++s)
            lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        // Thirty codes of five bits leave two of the 32 patterns without a symbol, which Decode
        // turns down.
        for (size_t s = 288; s < lengths.size(); ++s)
            lengths[s] = 5;
        return Codes(std::span(lengths).first(288), std::span(lengths).subspan(288));
    }

    bool Dynamic() {
        const size_t literals = bits_.Take(5) + 257, distances = bits_.Take(5) + 1;
        const size_t lengthCodes = bits_.Take(4) + 4;
        if (literals > 286 || distances > 30) return false;
        static constexpr std::array<uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<uint8_t, 19> codeLengths{};
        for (size_t i = 0; i < lengthCodes; ++i)
            codeLengths[kOrder[i]] = uint8_t(bits_.Take(3));
        Code lengthCode;
        if (!MakeCode(codeLengths, lengthCode)) return false;
        std::vector<uint8_t> lengths;
        // The lengths of both codes form one sequence, so a repeat may run from the literals into
        // the distances, but not past their total.
        while (lengths.size() < literals + distances) {
            const int symbol = Decode(bits_, lengthCode);
            if (symbol < 0 || bits_.cut()) return false;
            if (symbol < 16) {
                lengths.push_back(uint8_t(symbol));
                continue;
            }
            if (symbol == 16 && lengths.empty()) return false;
            const uint8_t repeated = symbol == 16 ? lengths.back() : 0;
            const size_t times = symbol == 16   ? 3 + bits_.Take(2)
                                 : symbol == 17 ? 3 + bits_.Take(3)
                                                : 11 + bits_.Take(7);
            if (lengths.size() + times > literals + distances) return false;
            lengths.insert(lengths.end(), times, repeated);
        }
        if (lengths[256] == 0) return false;  // no end of the block
        return Codes(std::span(lengths).first(literals), std::span(lengths).subspan(literals));
    }

    bool Codes(std::span<const uint8_t> literalLengths, std::span<const uint8_t> distanceLengths) {
        Code literals, distances;
        if (!MakeCode(literalLengths, literals) || !MakeCode(distanceLengths, distances))
            return false;
        for (;;) {
            const int symbol = Decode(bits_, literals);
            if (symbol < 0 || bits_.cut()) return false;
            if (symbol < 256) {
                if (!Put(uint8_t(symbol))) return false;
                continue;
            }
            if (symbol == 256) return true;
            const size_t lengthAt = size_t(symbol - 257);
            // The fixed code also gives patterns to symbols 286 and 287, which have no entry in
            // the tables.
            if (lengthAt >= kLengthBase.size()) return false;
            const size_t length = kLengthBase[lengthAt] + bits_.Take(kLengthBits[lengthAt]);
            const int distanceAt = Decode(bits_, distances);
            if (distanceAt < 0 || size_t(distanceAt) >= kDistanceBase.size()) return false;
            const size_t distance =
                kDistanceBase[distanceAt] + bits_.Take(kDistanceBits[distanceAt]);
            if (bits_.cut() || distance > written_) return false;
            // One byte at a time, because a match may overlap what it writes: after "ab", distance
            // 2 and length 5 add "ababa", reading bytes this same loop has put there.
            for (size_t i = 0; i < length; ++i)
                if (!Put(out_[written_ - distance])) return false;
        }
    }

    Bits bits_;
    std::vector<uint8_t>& out_;
    size_t written_ = 0;
};

}  // namespace

uint32_t Adler32(std::span<const uint8_t> bytes) {
    constexpr uint32_t kBase = 65521;
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half. The
        // single byte 97 gives 98 in both halves; no bytes at all give 1.
        a = (a + byte) % kBase;
        b = (b + a) % kBase;
    }
    return b << 16 | a;
}

bool ZlibInflate(std::span<const uint8_t> stream, std::vector<uint8_t>& out) {
    // The header: deflate with a window of at most 32 KiB, no preset dictionary, checked.
    if (stream.size() < 6 || (stream[0] & 0x0f) != 8 || (stream[0] >> 4) > 7 ||
        (stream[1] & 0x20) != 0 || (stream[0] << 8 | stream[1]) % 31 != 0)
        return false;
    Inflater inflater(stream.subspan(2), out);
    if (!inflater.Run()) return false;
    const size_t at = 2 + inflater.end();
    // Exactly the checksum must remain, so extra bytes after it are refused too. It is stored
    // highest byte first, unlike the numbers in the deflate data.
    if (stream.size() - at != 4) return false;
    const uint32_t sum = uint32_t(stream[at]) << 24 | uint32_t(stream[at + 1]) << 16 |
                         uint32_t(stream[at + 2]) << 8 | stream[at + 3];
    return sum == Adler32(out);
}
