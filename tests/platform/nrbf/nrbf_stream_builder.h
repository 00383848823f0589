// Streams for the save file tests, put together from literal bytes and text the way the format
// lays them out, with a mark where a test expects the reader to stop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/nrbf.h"

namespace nrbf_test {

using Bytes = std::vector<uint8_t>;

inline Bytes I32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

inline Bytes F32(float value) {
    return I32(std::bit_cast<int32_t>(value));
}

// The bytes of text as they are, with no length in front.
inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A name under 128 bytes with its length, which then takes a single byte.
inline Bytes Str(std::string_view text) {
    EXPECT_LT(text.size(), 128u) << "Str is for short names: " << text;
    Bytes bytes(text.size() + 1);
    bytes[0] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

// Where the reader should report the error.
struct Mark {};

struct Stream {
    Stream() = default;
    Stream(Bytes content) : bytes(std::move(content)) {}

    Bytes bytes;
    size_t mark = SIZE_MAX;
};

inline void Append(Stream& stream, const Bytes& bytes) {
    // Resize-then-copy: g++ 12 gives a false -Wstringop-overflow for insert() here.
    const size_t at = stream.bytes.size();
    stream.bytes.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), stream.bytes.begin() + static_cast<ptrdiff_t>(at));
}

inline void Append(Stream& stream, Mark) {
    stream.mark = stream.bytes.size();
}

inline void Append(Stream& stream, const Stream& part) {
    if (part.mark != SIZE_MAX) stream.mark = stream.bytes.size() + part.mark;
    Append(stream, part.bytes);
}

template <typename... Parts>
Stream Cat(const Parts&... parts) {
    Stream stream;
    (Append(stream, parts), ...);
    return stream;
}

// A stream the reader must refuse, marked where the fault is, and what it must say.
struct RejectedCase {
    const char* name;
    Stream stream;
    const char* message;
};

inline void PrintTo(const RejectedCase& c, std::ostream* out) {
    *out << c.name;
}

template <typename T>
void ExpectRejected(const nrbf::Result<T>& read, const RejectedCase& c) {
    ASSERT_NE(c.stream.mark, SIZE_MAX) << "the case marks no place";
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
    EXPECT_EQ(read.error().offset, c.stream.mark) << read.error().message;
}

}  // namespace nrbf_test
