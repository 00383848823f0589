// Encodes single MS-NRBF records; which records, with which ids and in which order, is the
// caller's choice (see state/save_file.cpp for the game's list of videos).
#include <iterator>

#include "platform/compat/bit_cast.h"
#include "platform/nrbf/nrbf.h"

namespace nrbf {

// Every record is built by appending to bytes_, so fields land in call order and nothing is
// patched afterwards.
void Writer::Byte(uint8_t value) {
    bytes_.push_back(value);
}

// The value goes to unsigned first, so the shifts work on the plain bit pattern, and the order is
// low byte first whatever the host uses: 258 becomes 02 01 00 00, and -1 becomes four FF bytes.
void Writer::Int32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t littleEndian[] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                    static_cast<uint8_t>(bits >> 16),
                                    static_cast<uint8_t>(bits >> 24)};
    bytes_.insert(bytes_.end(), std::begin(littleEndian), std::end(littleEndian));
}

// The bits are kept, not the numeric value: 1.0f is 0x3F800000 and is written as 00 00 80 3F.
void Writer::Single(float value) {
    Int32(std::bit_cast<int32_t>(value));
}

void Writer::Boolean(bool value) {
    Byte(value ? 1 : 0);
}

// [MS-NRBF] 2.1.1.6: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
void Writer::LengthPrefixed(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The high bit of a byte says that another group follows. For 300, the first pass writes AC
    // and leaves 2, which ends the loop and is written as 02. Empty text skips the loop and yields
    // a single 0.
    while (length >= 0x80) {
        Byte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::Header(int32_t rootId) {
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(-1);  // no remoting headers
    Int32(1);   // format version 1.0
    Int32(0);
}

void Writer::Library(int32_t id, std::string_view name) {
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(id);
    LengthPrefixed(name);
}

void Writer::Type(const TypeInfo& type) {
    Byte(static_cast<uint8_t>(type.binaryType));
}

void Writer::TypeDetails(const TypeInfo& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixed(type.className);
            break;
        case BinaryType::Class:
            LengthPrefixed(type.className);
            Int32(type.libraryId);
            break;
        // The remaining kinds are fully described by their type byte, so they add nothing here.
        default:
            break;
    }
}

void Writer::ClassWithTypes(int32_t id, const ClassInfo& info) {
    // This choice and the final library id must rest on the same test, because only the record
    // kind tells a reader whether that id follows.
    Byte(static_cast<uint8_t>(info.libraryId ? RecordType::ClassWithMembersAndTypes
                                             : RecordType::SystemClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(info.name);
    // Only the number of names is written, so memberTypes must hold exactly as many entries, in
    // the same order.
    Int32(static_cast<int32_t>(info.memberNames.size()));
    for (const auto& name : info.memberNames)
        LengthPrefixed(name);
    // All type bytes come before the first detail, so these two loops cannot be merged.
    for (const auto& type : info.memberTypes)
        Type(type);
    for (const auto& type : info.memberTypes)
        TypeDetails(type);
    if (info.libraryId) Int32(*info.libraryId);
}

// Names and types are left out; a reader takes them from the earlier object whose id is
// metadataId.
void Writer::ClassWithId(int32_t id, int32_t metadataId) {
    Byte(static_cast<uint8_t>(RecordType::ClassWithId));
    Int32(id);
    Int32(metadataId);
}

// This writes only the array's header; the caller must follow it with elements that add up to
// length, where Nulls(n) accounts for n of them.
void Writer::SingleArray(int32_t id, int32_t length, const TypeInfo& elementType) {
    Byte(static_cast<uint8_t>(RecordType::BinaryArray));
    Int32(id);
    Byte(static_cast<uint8_t>(ArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Type(elementType);
    TypeDetails(elementType);
}

void Writer::String(int32_t id, std::string_view text) {
    Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    Int32(id);
    LengthPrefixed(text);
}

void Writer::Reference(int32_t id) {
    Byte(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(id);
}

// As .NET's ObjectNull.Write: one null alone, a short run with a byte count, a long one with an
// Int32 count.
void Writer::Nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        Byte(static_cast<uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        // The count is 2 to 255 here and fits one byte; 256 would wrap to 0, so it takes the Int32
        // form.
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        Int32(count);
    }
}

void Writer::MessageEnd() {
    Byte(static_cast<uint8_t>(RecordType::MessageEnd));
}

}  // namespace nrbf
