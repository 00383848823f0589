// The reader's position in an MS-NRBF stream: little-endian numbers, length-prefixed UTF-8
// strings, and the first error met, with the byte offset it was met at.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/compat/bit_cast.h"
#include "platform/nrbf/nrbf.h"

namespace nrbf {

class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t offset() const { return offset_; }
    size_t remaining() const { return bytes_.size() - offset_; }

    // Records the error (the first one wins) and returns false, so callers can `return Fail(..)`.
    bool Fail(size_t at, std::string message);
    std::optional<Error> TakeError() { return std::move(error_); }

    // A little-endian integer or IEEE-754 float of sizeof(T) bytes, bits kept as written.
    template <typename T>
    bool Read(T& out, const char* what);
    // [MS-NRBF] 2.1.1.6: a 7-bit varint length, then that many bytes of strict UTF-8. With
    // repaired, bytes that are not UTF-8 do not stop the reader: each ill-formed sequence reads
    // as U+FFFD, as .NET's own decoder reads it, and repaired says whether any did.
    bool ReadString(std::string& out, const char* what, bool* repaired = nullptr);
    // [MS-NRBF] 2.1.1.1: one character as UTF-8, within the 16-bit range of a .NET Char.
    bool ReadChar(std::string& out);
    // count bytes as they are.
    bool ReadBytes(size_t count, std::vector<uint8_t>& out);

private:
    bool NeedBytes(size_t count, const char* what);
    bool ReadLength(int32_t& out, const char* what);

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    std::optional<Error> error_;
};

template <typename T>
bool Cursor::Read(T& out, const char* what) {
    static_assert(std::is_arithmetic_v<T>);
    if (!NeedBytes(sizeof(T), what)) return false;
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<Bits>(static_cast<Bits>(bytes_[offset_ + i]) << (8 * i));
    offset_ += sizeof(T);
    out = std::bit_cast<T>(bits);
    return true;
}

// How many bytes one primitive of this type takes on the wire; 0 for Char and Decimal, whose
// size varies.
size_t FixedSize(PrimitiveType type);

// How many bytes a UTF-8 character starting with this byte takes, or 0 for no lead byte.
size_t Utf8LengthFromLead(uint8_t lead);

// The length of the valid UTF-8 character at the start of text, or 0 when it is broken: bad
// continuation bytes, an overlong form, a surrogate or a value beyond U+10FFFF.
size_t Utf8CharacterLength(std::span<const uint8_t> text);

}  // namespace nrbf
