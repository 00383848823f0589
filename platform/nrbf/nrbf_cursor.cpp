/*
 * Decodes numbers, strings and raw bytes from a byte span, moving offset_ forward as they are
 * consumed. Sizes are checked against remaining() before the bytes are touched, and an output
 * parameter is written only when its read succeeds. A failure goes through Fail, which keeps the
 * error and returns false for the caller to pass on. A failed read can leave offset_ partway
 * through the value, so it cannot simply be tried again.
 */
#include "platform/nrbf/nrbf_cursor.h"

namespace nrbf {

bool Cursor::Fail(size_t at, std::string message) {
    if (!error_) error_ = Error{std::move(message), at};
    return false;
}

bool Cursor::NeedBytes(size_t count, const char* what) {
    // Comparing with remaining(), rather than adding count to offset_, keeps a huge count from
    // wrapping around.
    if (count <= remaining()) return true;
    return Fail(offset_, std::string("the stream ends inside ") + what);
}

bool Cursor::ReadLength(int32_t& out, const char* what) {
    const size_t start = offset_;
    uint32_t length = 0;
    // Each byte carries seven bits, lowest group first, and its high bit says that more follow: AC
    // 02 gives 0x2C + (2 << 7) = 300. The loop ends by the fifth byte, since the check below also
    // refuses one with its high bit set.
    for (int group = 0;; ++group) {
        uint8_t byte = 0;
        if (!Read(byte, what)) return false;
        // The fifth byte holds the top 3 of 31 bits; anything above them is not a length.
        if (group == 4 && byte > 0x07)
            return Fail(start, std::string("the length of ") + what + " is beyond 2^31-1");
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            out = static_cast<int32_t>(length);
            return true;
        }
    }
}

bool Cursor::ReadString(std::string& out, const char* what) {
    const size_t start = offset_;
    int32_t length = 0;
    if (!ReadLength(length, what)) return false;
    if (static_cast<size_t>(length) > remaining())
        return Fail(start, std::string(what) + " claims " + std::to_string(length) +
                               " bytes but the stream ends " + std::to_string(remaining()) +
                               " bytes later");
    const auto text = bytes_.subspan(offset_, static_cast<size_t>(length));
    // Validation comes before the copy and before offset_ moves. A bad character is reported at
    // its own first byte, a length that is too long at the start of the prefix.
    for (size_t i = 0; i < text.size();) {
        const size_t character = Utf8CharacterLength(text.subspan(i));
        if (character == 0) return Fail(offset_ + i, std::string(what) + " is not valid UTF-8");
        i += character;
    }
    out.assign(text.begin(), text.end());
    offset_ += text.size();
    return true;
}

bool Cursor::ReadChar(std::string& out) {
    // A byte that cannot lead a character asks for 0 bytes and passes here; Utf8CharacterLength
    // then returns 0 for it and the read fails below.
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

size_t Utf8LengthFromLead(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

size_t Utf8CharacterLength(std::span<const uint8_t> text) {
    // The first byte is read unchecked, so text must not be empty.
    const size_t length = Utf8LengthFromLead(text[0]);
    if (length == 0 || text.size() < length) return 0;
    if (length == 1) return 1;
    static constexpr uint8_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    uint32_t codePoint = text[0] & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    static constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 where two-byte forms begin, so it is refused as overlong.
    if (codePoint < kSmallestOfLength[length]) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    if (codePoint > 0x10FFFF) return 0;
    return length;
}

}  // namespace nrbf
