/*
 * Moves one offset through a byte span and decodes what stands there: lengths, text, single
 * characters and raw blocks. A read first makes sure enough bytes are left, then copies the value
 * out and steps past it, so the offset stays within the span. A failed check ends in Fail, which
 * keeps a message with its byte position and returns false for the caller to pass on. The free
 * functions at the end give sizes that the reader and the graph rely on too.
 */
#include "platform/nrbf/nrbf_cursor.h"

#include "platform/base/utf8.h"

namespace nrbf {

bool Cursor::Fail(size_t at, std::string message) {
    if (!error_) error_ = Error{std::move(message), at};
    return false;
}

// Compares count with remaining() instead of adding it to the offset, a sum that could wrap for a
// huge count.
bool Cursor::NeedBytes(size_t count, const char* what) {
    if (count <= remaining()) return true;
    return Fail(offset_, std::string("the stream ends inside ") + what);
}

// Seven bits come from each byte, lowest group first, and the top bit says that more follow: 0xAC
// 0x02 is 44 + (2 << 7) = 300.
bool Cursor::ReadLength(int32_t& out, const char* what) {
    const size_t start = offset_;
    uint32_t length = 0;
    for (int group = 0;; ++group) {
        uint8_t byte = 0;
        if (!Read(byte, what)) return false;
        // The fifth byte holds the top 3 of 31 bits; anything above them is not a length.
        if (group == 4 && byte > 0x07)
            return Fail(start, std::string("the length of ") + what + " is beyond 2^31-1");
        // A fifth byte with its top bit set is above 0x07 and was refused, so the shift never
        // passes 28.
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            out = static_cast<int32_t>(length);
            return true;
        }
    }
}

bool Cursor::ReadString(std::string& out, const char* what, bool* repaired) {
    const size_t start = offset_;
    int32_t length = 0;
    if (!ReadLength(length, what)) return false;
    if (static_cast<size_t>(length) > remaining())
        return Fail(start, std::string(what) + " claims " + std::to_string(length) +
                               " bytes but the stream ends " + std::to_string(remaining()) +
                               " bytes later");
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + offset_),
                                static_cast<size_t>(length));
    if (repaired) {
        out = ValidUtf8(text);
        *repaired = out != text;
    } else {
        for (size_t i = 0; i < text.size();) {
            const Utf8Step step = NextUtf8Step(text.substr(i));
            if (!step.valid) return Fail(offset_ + i, std::string(what) + " is not valid UTF-8");
            i += step.length;
        }
        out.assign(text);
    }
    // Steps by the stream's bytes, not by out.size(): a repaired text can be longer, as U+FFFD
    // takes three bytes.
    offset_ += text.size();
    return true;
}

// A byte that cannot lead a character asks for 0 bytes in the second check, passes it, and is
// refused once the character is decoded.
bool Cursor::ReadChar(std::string& out) {
    if (!NeedBytes(1, "a Char") || !NeedBytes(Utf8LengthFromLead(bytes_[offset_]), "a Char"))
        return false;
    const size_t length = Utf8CharacterLength(bytes_.subspan(offset_));
    // A .NET Char is one UTF-16 unit, so it never takes the 4-byte form.
    if (length == 0 || length == 4) return Fail(offset_, "a Char is not one valid UTF-8 character");
    out.assign(bytes_.begin() + offset_, bytes_.begin() + offset_ + length);
    offset_ += length;
    return true;
}

bool Cursor::ReadBytes(size_t count, std::vector<uint8_t>& out) {
    if (!NeedBytes(count, "an array")) return false;
    out.assign(bytes_.begin() + static_cast<ptrdiff_t>(offset_),
               bytes_.begin() + static_cast<ptrdiff_t>(offset_ + count));
    offset_ += count;
    return true;
}

size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            break;
    }
    return 0;
}

// Judges the bit pattern alone: 0xC0 gives 2 although no valid character starts with it.
// Utf8CharacterLength settles that.
size_t Utf8LengthFromLead(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

size_t Utf8CharacterLength(std::span<const uint8_t> text) {
    const Utf8Step step = NextUtf8Step({reinterpret_cast<const char*>(text.data()), text.size()});
    return step.valid ? step.length : 0;
}

}  // namespace nrbf
