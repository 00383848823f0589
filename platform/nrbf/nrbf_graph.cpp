// Looking things up in a graph that the reader built.
#include <algorithm>

#include "platform/compat/bit_cast.h"
#include "platform/nrbf/nrbf.h"
#include "platform/nrbf/nrbf_cursor.h"

namespace nrbf {

// With members a, b and c, asking for c at 2 costs one comparison; asking for it at 0 falls back
// to a scan and still gives 2. A wrong expectedAt, even one past the end, costs time but not the
// answer.
std::optional<size_t> ClassInfo::MemberIndex(std::string_view member, size_t expectedAt) const {
    if (expectedAt < memberNames.size() && memberNames[expectedAt] == member) return expectedAt;
    const auto found = std::find(memberNames.begin(), memberNames.end(), member);
    if (found == memberNames.end()) return std::nullopt;
    return static_cast<size_t>(found - memberNames.begin());
}

// A binary search, so objectIds must be sorted, which the reader does in CheckIds. Index 0 is the
// smallest partner an id can have, so the bound lands on the first entry with that id.
const Object* Graph::Find(int32_t id) const {
    const auto found =
        std::lower_bound(objectIds.begin(), objectIds.end(), std::pair<int32_t, size_t>(id, 0));
    return found == objectIds.end() || found->first != id ? nullptr : &objects[found->second];
}

// An inline index is used without a range check: the value must come from this same graph.
const Object* Graph::Resolve(const Value& value) const {
    if (value.kind() == Value::Kind::Reference) return Find(value.referenceId());
    if (value.kind() == Value::Kind::Inline) return &objects[value.inlineObject()];
    return nullptr;
}

// Strings are told apart by their record's offset, which the reader stores in repairedStrings in
// rising order, as the search needs.
bool Graph::Repaired(const Object& string) const {
    return std::binary_search(repairedStrings.begin(), repairedStrings.end(), string.offset);
}

namespace {

// The bits of a signed value of `size` bytes, widened with its sign.
int64_t Signed(uint64_t bits, size_t size) {
    // For one byte the shift is 56: 0xFE moves to the top, and the arithmetic shift back gives -2.
    // A size of 0 would shift by 64, which is undefined, so Char and Decimal must not come here.
    const unsigned shift = 64 - 8 * static_cast<unsigned>(size);
    return static_cast<int64_t>(bits << shift) >> shift;
}

}  // namespace

std::optional<Primitive> Graph::PrimitiveOf(const Value& value) const {
    if (value.kind() != Value::Kind::Primitive) return std::nullopt;
    const PrimitiveType type = value.primitiveType();
    const uint64_t bits = value.bits();
    Primitive primitive{type, {}};
    switch (type) {
        case PrimitiveType::Boolean:
            primitive.value = bits != 0;
            break;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            primitive.value = bits;
            break;
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            primitive.value = Signed(bits, FixedSize(type));
            break;
        case PrimitiveType::Single:
            primitive.value = std::bit_cast<float>(static_cast<uint32_t>(bits));
            break;
        case PrimitiveType::Double:
            primitive.value = std::bit_cast<double>(bits);
            break;
        // The lead byte is the lowest: 0xA9C3 starts with C3, so two bytes are taken, C3 then A9.
        case PrimitiveType::Char: {
            const auto lead = static_cast<uint8_t>(bits);
            std::string text;
            for (size_t i = 0; i < Utf8LengthFromLead(lead); ++i)
                text += static_cast<char>(static_cast<uint8_t>(bits >> (8 * i)));
            primitive.value = std::move(text);
            break;
        }
        case PrimitiveType::Decimal:
            // Start in the upper half, length in the lower: 0x0000000A00000003 is three characters
            // from position 10.
            primitive.value = decimals.substr(bits >> 32, bits & 0xFFFFFFFF);
            break;
    }
    return primitive;
}

const ArrayObject* Object::AsArray() const {
    const auto* array = std::get_if<std::unique_ptr<ArrayObject>>(&content);
    return array ? array->get() : nullptr;
}

// Counts stored values, not places: a null run counts once. Both tests are needed, since primitive
// is Int32 by default and is set for PrimitiveArray too, whose elements are records.
size_t ArrayObject::ElementCount() const {
    const size_t size = FixedSize(elementType.primitive);
    if (elementType.binaryType == BinaryType::Primitive && size > 0) return packed.size() / size;
    return elements.size();
}

// The caller keeps i below ElementCount(). In an Int16 array packed from offset 40, element 2 is
// packed[4] and packed[5], and its offset is 44.
Value ArrayObject::Element(size_t i) const {
    const size_t size = FixedSize(elementType.primitive);
    if (elementType.binaryType != BinaryType::Primitive || size == 0) return elements[i];
    uint64_t bits = 0;
    for (size_t b = 0; b < size; ++b)
        bits |= uint64_t{packed[i * size + b]} << (8 * b);
    return Value::OfPrimitive(elementType.primitive, bits, packedOffset + i * size);
}

std::string Error::ToString() const {
    return "byte " + std::to_string(offset) + ": " + message;
}

}  // namespace nrbf
