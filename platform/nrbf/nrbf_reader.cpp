// Builds the record graph of an MS-NRBF stream ([MS-NRBF] 2.7), checking every record against
// the place it stands in, the way .NET's own safe decoder does: a String member takes only a
// string, a null, or a reference; null runs appear only inside arrays; ids are unique and every
// reference is to an object the stream writes somewhere, before or after.
#include <algorithm>
#include <map>
#include <string>

#include "platform/nrbf/nrbf.h"
#include "platform/nrbf/nrbf_cursor.h"

namespace nrbf {
namespace {

// A set of record types, one bit per RecordType value.
using RecordSet = uint32_t;

// The shift needs a value below 32. The highest RecordType is 22, and ReadRecordType refuses
// unknown bytes before it calls this.
constexpr RecordSet Bit(RecordType type) {
    return RecordSet{1} << static_cast<uint8_t>(type);
}

// SerializedStreamHeader, MethodCall and MethodReturn are in none of the sets below, so
// ReadRecordType knows their numbers but refuses them wherever it meets them.
constexpr RecordSet kClassRecords =
    Bit(RecordType::ClassWithId) | Bit(RecordType::SystemClassWithMembers) |
    Bit(RecordType::ClassWithMembers) | Bit(RecordType::SystemClassWithMembersAndTypes) |
    Bit(RecordType::ClassWithMembersAndTypes);
constexpr RecordSet kArrayRecords =
    Bit(RecordType::BinaryArray) | Bit(RecordType::ArraySinglePrimitive) |
    Bit(RecordType::ArraySingleObject) | Bit(RecordType::ArraySingleString);
constexpr RecordSet kObjectRecords =
    kClassRecords | kArrayRecords | Bit(RecordType::BinaryObjectString);
// Nulls, references and typed primitives are left out: they are values and need a member or an
// element to stand in.
constexpr RecordSet kTopLevel =
    kObjectRecords | Bit(RecordType::BinaryLibrary) | Bit(RecordType::MessageEnd);
constexpr RecordSet kNullOrReference =
    Bit(RecordType::ObjectNull) | Bit(RecordType::MemberReference);
// ReadRecordValue adds these for array elements alone. A class member is a single place, so a run
// there would upset the pairing of values with member names.
constexpr RecordSet kNullRuns =
    Bit(RecordType::ObjectNullMultiple256) | Bit(RecordType::ObjectNullMultiple);

// The records that may stand for a value declared with this type. A library may precede an
// object record written in place.
RecordSet RecordsFor(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            // ReadValue and ReadElements branch off for primitives before a record type is read,
            // so this empty set is not consulted on those paths.
            return 0;  // raw bytes, no record
        case BinaryType::String:
            return Bit(RecordType::BinaryObjectString) | kNullOrReference;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return kClassRecords | kNullOrReference | Bit(RecordType::BinaryLibrary);
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return kArrayRecords | kNullOrReference | Bit(RecordType::BinaryLibrary);
        case BinaryType::Object:
            break;
    }
    // Object takes the widest set, including MemberPrimitiveTyped, a primitive that brings its own
    // type byte because the declaration does not give one.
    return kObjectRecords | Bit(RecordType::MemberPrimitiveTyped) | kNullOrReference |
           Bit(RecordType::BinaryLibrary);
}

bool IsClassRecord(RecordType type) {
    return (kClassRecords & Bit(type)) != 0;
}
bool IsArrayRecord(RecordType type) {
    return (kArrayRecords & Bit(type)) != 0;
}

// The fewest bytes one primitive of this type takes, to check an array's length against what is
// left before reading it.
size_t SmallestSize(PrimitiveType type) {
    // FixedSize is 0 for Char and Decimal, yet each takes at least one byte: a one-byte character,
    // or the length byte of an empty text.
    return std::max<size_t>(1, FixedSize(type));
}

// Relies on TypeInfo's default binaryType, Object, for which RecordsFor allows the widest set.
const TypeInfo kUntyped{};  // members of a record without member types: each is a record

// Where a record stands, for the message when it may not stand there.
struct Place {
    const char* what;
    std::optional<BinaryType> declared;

    // Completes the sentence that ReadRecordType starts with "cannot stand". With a declared type,
    // "as a member value" gains " of type " and that type's name; without one the text stays as it
    // is.
    std::string Describe() const {
        std::string text = what;
        if (declared) text += " of type " + std::string(NameOf(*declared));
        return text;
    }
};

// Reads one stream front to back into graph_ and is used for a single Run. ReadTopLevel takes
// record after record; ReadObject reads an object and goes through ReadClass or ReadArray to
// ReadRecordValue, which calls ReadObject again for a record written in place. What can be judged
// on the spot is checked there, while duplicate object ids and references wait until the whole
// stream is read, since an object may follow its references. A method that returns false has
// already recorded the error in in_, and its callers just pass the false on.
class GraphReader {
public:
    GraphReader(std::span<const uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes),
          limits_(limits),
          budget_(std::min(bytes.size(), kMaxStreamSize) * limits.maxMemoryPerByte + (1 << 20)) {}

    Result<Graph> Run() {
        if (in_.remaining() > kMaxStreamSize)
            return Error{"the stream is longer than " + std::to_string(kMaxStreamSize) + " bytes",
                         0};
        // The order matters: CheckIds sorts objectIds, and CheckReferences looks ids up with
        // Graph::Find, which needs them sorted.
        if (ReadHeader() && ReadTopLevel() && CheckIds() && CheckReferences())
            return std::move(graph_);
        // Dereferenced without a test, so a step that returned false without calling Fail would
        // make this undefined.
        return *in_.TakeError();
    }

private:
    // Counts what the graph takes as it grows, so that no stream, however crafted, makes it
    // take more than a small multiple of the stream's own size.
    bool Charge(size_t bytes, size_t at) {
        // The count only grows; nothing is given back when a local copy is dropped or moved into
        // the graph.
        used_ += bytes;
        if (used_ <= budget_) return true;
        return in_.Fail(at, "the records would take more than " + std::to_string(budget_ >> 20) +
                                " MB to hold (" + std::to_string(limits_.maxMemoryPerByte) +
                                " bytes for each byte of the stream)");
    }

    // The header is 17 bytes: the type at 0, the root id at 1, the header id at 5, the major
    // version at 9 and the minor at 13. The offsets 1 and 9 in the messages come from this layout.
    bool ReadHeader() {
        uint8_t type = 0;
        if (!in_.Read(type, "the header")) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            return in_.Fail(0, "the stream does not start with a SerializedStreamHeader");
        int32_t major = 0, minor = 0;
        if (!in_.Read(graph_.rootId, "the header") || !in_.Read(graph_.headerId, "the header") ||
            !in_.Read(major, "the header") || !in_.Read(minor, "the header"))
            return false;
        // A negative root id passes here but fails in CheckReferences, as only positive ids are
        // entered in objectIds.
        if (graph_.rootId == 0) return in_.Fail(1, "the header names no root object (RootId 0)");
        if (major != 1 || minor != 0)
            return in_.Fail(9, "format version " + std::to_string(major) + "." +
                                   std::to_string(minor) + " is not 1.0");
        return true;
    }

    // MessageEnd is the one way to succeed. A stream that just stops fails in ReadRecordType,
    // which finds no byte to read.
    bool ReadTopLevel() {
        for (;;) {
            const size_t at = in_.offset();
            RecordType type{};
            if (!ReadRecordType(kTopLevel, type, {"at the top level", {}})) return false;
            if (type == RecordType::MessageEnd) return true;
            // The index serves values written in place; at the top level nothing refers to the
            // object by it.
            size_t ignored = 0;
            if (type == RecordType::BinaryLibrary ? !ReadLibrary(at)
                                                  : !ReadObject(type, at, 0, false, ignored))
                return false;
        }
    }

    // Separates a number the format does not have from a known record in the wrong place, so the
    // message can say which it was. Both errors point at the type byte.
    bool ReadRecordType(RecordSet allowed, RecordType& type, const Place& place) {
        const size_t at = in_.offset();
        uint8_t byte = 0;
        if (!in_.Read(byte, "a record type")) return false;
        // The gap from 18 to 20 has no enumerator. This must come before the cast and before Bit,
        // whose shift is undefined from 32 on.
        const bool known =
            byte <= static_cast<uint8_t>(RecordType::MethodReturn) && (byte < 18 || byte > 20);
        if (!known) return in_.Fail(at, "record type " + std::to_string(byte) + " is unknown");
        type = static_cast<RecordType>(byte);
        if ((allowed & Bit(type)) == 0)
            return in_.Fail(
                at, "record " + std::string(NameOf(type)) + " cannot stand " + place.Describe());
        return true;
    }

    bool ReadLibrary(size_t at) {
        Library library{0, {}, at};
        if (!ReadId(library.id, "a library id") || !in_.ReadString(library.name, "a library name"))
            return false;
        // Two libraries with one id are caught at once, because later classes look the id up in
        // libraryIds_. A clash between a library and an object is left to CheckIds.
        if (libraryIds_.contains(library.id)) return IdUsedTwice(at, library.id);
        if (!Charge(sizeof(Library) + kMapNode + library.name.size(), at)) return false;
        libraryIds_.emplace(library.id, graph_.libraries.size());
        graph_.libraries.push_back(std::move(library));
        return true;
    }

    // Reads the rest of an object record whose type byte stood at `at`.
    bool ReadObject(RecordType type, size_t at, int depth, bool inlined, size_t& index) {
        int32_t id = 0;
        if (!ReadId(id, "an object id")) return false;
        // sizeof does not evaluate its operand, so naming element 0 of an empty container is fine.
        if (!Charge(sizeof(Object) + sizeof(graph_.objectIds[0]), at)) return false;
        index = graph_.objects.size();
        // Negative ids belong to values written in place; they may repeat and are never named.
        if (id > 0) graph_.objectIds.emplace_back(id, index);  // checked once all are read
        // Added before its content is read, so an outer record comes before those nested in it and
        // objects keeps stream order. The empty content is filled in below through the index.
        graph_.objects.push_back(Object{id, type, inlined, at, {}});
        if (IsClassRecord(type)) {
            ClassObject object;
            if (!ReadClass(type, id, object, depth)) return false;
            // Reading the members may have appended more objects, so the finished content goes to
            // the remembered index, not to the last object.
            graph_.objects[index].content = std::move(object);
        } else if (IsArrayRecord(type)) {
            if (!Charge(sizeof(ArrayObject) + kHeapBlock, at)) return false;
            auto array = std::make_unique<ArrayObject>();
            if (!ReadArray(type, *array, depth)) return false;
            graph_.objects[index].content = std::move(array);
        } else {
            // One stray byte in a text must not cost the rest of the stream.
            StringObject string;
            bool repaired = false;
            if (!in_.ReadString(string.value, "a string", &repaired)) return false;
            if (repaired) {
                // A repaired text can outgrow its bytes in the stream, since one ill-formed byte
                // becomes the three of U+FFFD.
                if (!Charge(string.value.size() + sizeof(size_t), at)) return false;
                // Strings hold no other records, so these offsets come in rising order, as the
                // binary search in Graph::Repaired needs.
                graph_.repairedStrings.push_back(at);
            }
            graph_.objects[index].content = std::move(string);
        }
        return true;
    }

    bool ReadClass(RecordType type, int32_t id, ClassObject& object, int depth) {
        if (type == RecordType::ClassWithId) {
            const size_t at = in_.offset();
            int32_t metadataId = 0;
            if (!in_.Read(metadataId, "a ClassWithId")) return false;
            // Only ids of class records that carried their own member names are in metadata_, so
            // naming a ClassWithId, an array or a string fails here as well as naming an unread
            // id.
            const auto found = metadata_.find(metadataId);
            if (found == metadata_.end())
                return in_.Fail(at, "a ClassWithId reuses the members of object " +
                                        std::to_string(metadataId) +
                                        ", which is no class record with members read before it");
            object.classInfo = found->second;
        } else {
            ClassInfo info;
            if (!ReadClassInfo(info)) return false;
            info.hasMemberTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                                  type == RecordType::ClassWithMembersAndTypes;
            // The order follows the wire: names, then types, then the library id. Swapping the
            // last two would read type bytes as an id.
            if (info.hasMemberTypes && !ReadMemberTypes(info)) return false;
            if (type == RecordType::ClassWithMembers ||
                type == RecordType::ClassWithMembersAndTypes) {
                int32_t libraryId = 0;
                if (!ReadLibraryId(libraryId)) return false;
                info.libraryId = libraryId;
            }
            if (!Charge(sizeof(ClassInfo) + kMapNode +
                            info.memberNames.size() * sizeof(std::string) +
                            info.memberTypes.size() * sizeof(TypeInfo),
                        in_.offset()))
                return false;
            object.classInfo = graph_.classes.size();
            // Stored before the members are read, so a record nested in this one can already reuse
            // the class, as a list node holding the next node does.
            graph_.classes.push_back(std::move(info));
            // .NET points every later record of the class at this one, never at a ClassWithId.
            metadata_[id] = object.classInfo;
        }
        // The reference into classes stays valid while nested records add classes, because
        // push_back on a deque moves no element. With a vector it could dangle.
        return ReadMemberValues(graph_.classes[object.classInfo], object.values, depth);
    }

    // [MS-NRBF] 2.3.1.1.
    bool ReadClassInfo(ClassInfo& info) {
        if (!in_.ReadString(info.name, "a class name")) return false;
        const size_t at = in_.offset();
        int32_t count = 0;
        if (!in_.Read(count, "a member count")) return false;
        // Both bounds on count come before the resize, so a false count fails before memory is
        // taken for the names.
        if (count < 0 || count > limits_.maxMembers)
            return in_.Fail(at, "class " + info.name + " claims " + std::to_string(count) +
                                    " members, beyond the limit of " +
                                    std::to_string(limits_.maxMembers));
        // Every name takes at least its length byte.
        if (static_cast<size_t>(count) > in_.remaining())
            return in_.Fail(at, "class " + info.name + " claims " + std::to_string(count) +
                                    " members but the stream ends " +
                                    std::to_string(in_.remaining()) + " bytes later");
        info.memberNames.resize(static_cast<size_t>(count));
        for (auto& name : info.memberNames)
            if (!in_.ReadString(name, "a member name")) return false;
        // Sorting views brings equal names together without copying text or changing the member
        // order that the values follow. Duplicates must go because MemberIndex would find only the
        // first.
        std::vector<std::string_view> sorted(info.memberNames.begin(), info.memberNames.end());
        std::sort(sorted.begin(), sorted.end());
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        if (twice != sorted.end())
            return in_.Fail(
                at, "class " + info.name + " names member " + std::string(*twice) + " twice");
        return true;
    }

    // [MS-NRBF] 2.3.1.2: all the kinds first, then the details of the kinds that have any.
    bool ReadMemberTypes(ClassInfo& info) {
        // For an Int32 member followed by a String member the bytes are 0, 1, then 8: two kinds,
        // then the one detail, Int32's primitive type. A single loop doing both steps would take
        // the 1 for that detail.
        info.memberTypes.resize(info.memberNames.size());
        for (auto& type : info.memberTypes)
            if (!ReadBinaryType(type.binaryType)) return false;
        for (auto& type : info.memberTypes)
            if (!ReadTypeDetails(type)) return false;
        return true;
    }

    bool ReadBinaryType(BinaryType& type) {
        const size_t at = in_.offset();
        uint8_t byte = 0;
        if (!in_.Read(byte, "a member type")) return false;
        if (byte > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return in_.Fail(at, "member type " + std::to_string(byte) + " is unknown");
        type = static_cast<BinaryType>(byte);
        return true;
    }

    bool ReadTypeDetails(TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return ReadPrimitiveType(type.primitive);
            case BinaryType::SystemClass:
                return in_.ReadString(type.className, "a type name");
            case BinaryType::Class:
                return in_.ReadString(type.className, "a type name") &&
                       ReadLibraryId(type.libraryId);
            // String, Object, ObjectArray and StringArray have nothing after the kind byte, so no
            // byte may be consumed for them.
            default:
                return true;
        }
    }

    bool ReadPrimitiveType(PrimitiveType& type) {
        const size_t at = in_.offset();
        uint8_t byte = 0;
        if (!in_.Read(byte, "a primitive type")) return false;
        // The values left are exactly the enumerators of PrimitiveType, so the cast below yields a
        // named one and FixedSize has a case for it.
        if (byte < 1 || byte > 16 || byte == 4)
            return in_.Fail(at,
                            "primitive type " + std::to_string(byte) + " is not a value's type");
        type = static_cast<PrimitiveType>(byte);
        return true;
    }

    bool ReadLibraryId(int32_t& id) {
        const size_t at = in_.offset();
        if (!in_.Read(id, "a library id")) return false;
        // Unlike an object reference, a library id cannot point forward: its BinaryLibrary record
        // must already have been read, at the top level or ahead of a record written in place.
        if (!libraryIds_.contains(id))
            return in_.Fail(at, "library " + std::to_string(id) + " is used before it is written");
        return true;
    }

    // Refuses 0 but lets negative ids through; what they mean is up to the caller.
    bool ReadId(int32_t& id, const char* what) {
        const size_t at = in_.offset();
        if (!in_.Read(id, what)) return false;
        if (id == 0) return in_.Fail(at, std::string(what) + " is 0");
        return true;
    }

    bool IdUsedTwice(size_t at, int32_t id) {
        return in_.Fail(at, "id " + std::to_string(id) + " is given to two records");
    }

    bool ReadMemberValues(const ClassInfo& info, std::vector<Value>& values, int depth) {
        // Every value takes at least a byte, which bounds what a count can make us reserve.
        const size_t count = std::min(info.memberNames.size(), in_.remaining());
        // When fewer bytes are left than there are members, the loop below runs out of stream and
        // fails, so reserving less than the full count costs nothing.
        if (!Charge(count * sizeof(Value) + kHeapBlock, in_.offset())) return false;
        values.reserve(count);
        for (size_t i = 0; i < info.memberNames.size(); ++i) {
            Value value;
            if (!ReadValue(info.hasMemberTypes ? info.memberTypes[i] : kUntyped, value, depth))
                return false;
            values.push_back(std::move(value));
        }
        return true;
    }

    // A declared primitive has no record byte in front, so the declaration alone decides how the
    // next bytes are read. The 0 passed for slotsLeft marks a member, which rules out null runs.
    bool ReadValue(const TypeInfo& declared, Value& value, int depth) {
        if (declared.binaryType != BinaryType::Primitive)
            return ReadRecordValue(declared.binaryType, value, depth, 0);
        return ReadPrimitive(declared.primitive, value);
    }

    // A value written as a record. Inside an array (slotsLeft > 0) it may be a run of nulls
    // that fills at most the places left.
    bool ReadRecordValue(BinaryType declared, Value& value, int depth, int64_t slotsLeft) {
        const bool element = slotsLeft > 0;
        const RecordSet allowed = RecordsFor(declared) | (element ? kNullRuns : 0);
        size_t at = in_.offset();
        // start stays at the first byte of the value, while at moves on to the object's own record
        // when a library comes first. The Value gets start; the object and its errors get at.
        const size_t start = at;
        RecordType type{};
        if (!ReadRecordType(allowed, type,
                            {element ? "as an array element" : "as a member value", declared}))
            return false;
        if (type == RecordType::BinaryLibrary) {
            if (!ReadLibrary(at)) return false;
            at = in_.offset();
            // After a library only an object record may follow: no second library, no null and no
            // reference.
            if (!ReadRecordType(allowed & kObjectRecords, type, {"after a BinaryLibrary", {}}))
                return false;
        }
        switch (type) {
            case RecordType::ObjectNull:
                value = Value::OfNulls(1, start);
                return true;
            case RecordType::ObjectNullMultiple256: {
                uint8_t count = 0;
                return in_.Read(count, "a null run") && ReadNullRun(at, count, slotsLeft, value);
            }
            case RecordType::ObjectNullMultiple: {
                int32_t count = 0;
                return in_.Read(count, "a null run") && ReadNullRun(at, count, slotsLeft, value);
            }
            case RecordType::MemberReference: {
                int32_t id = 0;
                if (!in_.Read(id, "a MemberReference")) return false;
                // Objects with negative ids are not entered in objectIds and 0 is no id, so such a
                // reference could not be resolved.
                if (id <= 0)
                    return in_.Fail(at, "a MemberReference names id " + std::to_string(id));
                if (!Charge(sizeof(references_[0]), at)) return false;
                // Only noted here, because the object may come later in the stream;
                // CheckReferences looks it up at the end.
                references_.emplace_back(id, at);
                value = Value::OfReference(id, start);
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType primitive{};
                // Two type bytes precede the value. With the record at 100 the number starts at
                // 102, but the Value's offset is 100.
                return ReadPrimitiveType(primitive) && ReadPrimitive(primitive, value, start);
            }
            default: {
                // A top-level record has depth 0 and each record inside another adds one. With the
                // default of 64, a record at depth 64 may exist, but one written inside it is
                // refused. This bounds the recursion here and in code that walks inline values.
                if (depth >= limits_.maxNesting)
                    return in_.Fail(at, "records nest deeper than " +
                                            std::to_string(limits_.maxNesting) + " levels");
                size_t index = 0;
                if (!ReadObject(type, at, depth + 1, true, index)) return false;
                value = Value::OfInline(index, start);
                return true;
            }
        }
    }

    bool ReadNullRun(size_t at, int64_t count, int64_t slotsLeft, Value& value) {
        // A count of 0 would fill no place, and ReadElements would not advance. With 10 places and
        // 7 filled, a run of 3 is accepted and a run of 4 refused.
        if (count < 1 || count > slotsLeft)
            return in_.Fail(at, "a run of " + std::to_string(count) + " nulls where " +
                                    std::to_string(slotsLeft) + " places are left");
        value = Value::OfNulls(static_cast<int32_t>(count), at);
        return true;
    }

    // A primitive kept as its bytes (see Value::OfPrimitive); at: where its value starts, when
    // a type byte stands before it.
    bool ReadPrimitive(PrimitiveType type, Value& value, std::optional<size_t> at = {}) {
        const size_t start = at.value_or(in_.offset());
        uint64_t bits = 0;
        // Signed and floating types share the unsigned read of their width. The bits are kept as
        // written, and Graph::PrimitiveOf gives them their meaning later.
        switch (FixedSize(type)) {
            case 1:
                return ReadBits<uint8_t>(type, start, value);
            case 2:
                return ReadBits<uint16_t>(type, start, value);
            case 4:
                return ReadBits<uint32_t>(type, start, value);
            case 8:
                return ReadBits<uint64_t>(type, start, value);
            default:
                break;
        }
        std::string text;
        if (type == PrimitiveType::Char) {
            // The first byte goes into the lowest bits: C3 A9 becomes 0xA9C3. PrimitiveOf finds
            // the lead byte there and learns the length from it.
            if (!in_.ReadChar(text)) return false;
            for (size_t i = 0; i < text.size(); ++i)
                bits |= uint64_t{static_cast<uint8_t>(text[i])} << (8 * i);
        } else {
            if (!in_.ReadString(text, "a Decimal")) return false;
            // Must be computed before the text is appended, as the current size is where it will
            // start. With 10 bytes stored already, "1.5" gives (10 << 32) | 3.
            bits = (uint64_t{graph_.decimals.size()} << 32) | text.size();
            graph_.decimals += text;
        }
        value = Value::OfPrimitive(type, bits, start);
        return true;
    }

    template <typename Bits>
    bool ReadBits(PrimitiveType type, size_t start, Value& value) {
        // Bits is unsigned, so widening to 64 bits fills with zeros: an SByte of -1 is kept as
        // 0xFF.
        Bits bits = 0;
        if (!in_.Read(bits, "a primitive value")) return false;
        value = Value::OfPrimitive(type, bits, start);
        return true;
    }

    // [MS-NRBF] 2.4.3.
    bool ReadArray(RecordType type, ArrayObject& array, int depth) {
        const size_t at = in_.offset();
        if (type == RecordType::BinaryArray) {
            // A BinaryArray spells out its shape, element kind and details in this order. The
            // three short array records below have one dimension, and their record type already
            // implies the kind.
            if (!ReadArrayShape(array) || !ReadBinaryType(array.elementType.binaryType) ||
                !ReadTypeDetails(array.elementType))
                return false;
        } else {
            int32_t length = 0;
            if (!in_.Read(length, "an array length")) return false;
            // Stored unchecked; the loop further down refuses a negative length for both forms of
            // array.
            array.lengths.push_back(length);
            if (type == RecordType::ArraySinglePrimitive) {
                array.elementType.binaryType = BinaryType::Primitive;
                if (!ReadPrimitiveType(array.elementType.primitive)) return false;
            } else {
                array.elementType.binaryType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        if (!Charge(array.lengths.size() * sizeof(int32_t) + kHeapBlock, at)) return false;
        // 64 bits, and compared after each factor, so the product cannot overflow: before a step
        // it is at most maxArrayLength. Lengths of 5,000 and 5,000 make 25,000,000 places, above
        // the default 16,777,216. A length of 0 makes the whole array empty, but a negative one
        // after it is still refused.
        int64_t places = 1;
        for (const int32_t length : array.lengths) {
            if (length < 0)
                return in_.Fail(at, "an array length is negative (" + std::to_string(length) + ")");
            places *= length;
            if (places > limits_.maxArrayLength)
                return in_.Fail(at, "an array of more than " +
                                        std::to_string(limits_.maxArrayLength) + " places");
        }
        return ReadElements(array, places, depth);
    }

    bool ReadArrayShape(ArrayObject& array) {
        const size_t at = in_.offset();
        uint8_t kind = 0;
        int32_t rank = 0;
        if (!in_.Read(kind, "an array type") || !in_.Read(rank, "an array rank")) return false;
        if (kind > static_cast<uint8_t>(ArrayType::RectangularOffset))
            return in_.Fail(at, "array type " + std::to_string(kind) + " is unknown");
        array.arrayType = static_cast<ArrayType>(kind);
        // .NET itself writes arrays with lower bounds only for remoting; the save never has them.
        if (kind >= static_cast<uint8_t>(ArrayType::SingleOffset))
            return in_.Fail(at, "arrays with lower bounds are not supported");
        // Rectangular arrays may have up to 32 dimensions, the most .NET allows; Single and Jagged
        // must have exactly one. This also bounds the resize below.
        const int32_t highestRank = array.arrayType == ArrayType::Rectangular ? 32 : 1;
        // The rank follows the one-byte array type, hence at + 1.
        if (rank < 1 || rank > highestRank)
            return in_.Fail(at + 1, "a " + std::string(NameOf(array.arrayType)) +
                                        " array of rank " + std::to_string(rank));
        array.lengths.resize(static_cast<size_t>(rank));
        for (auto& length : array.lengths)
            if (!in_.Read(length, "an array length")) return false;
        return true;
    }

    bool ReadElements(ArrayObject& array, int64_t places, int depth) {
        const TypeInfo& type = array.elementType;
        if (type.binaryType == BinaryType::Primitive) {
            // Exact for fixed sizes, so 3 Int32 need 12 bytes; for Char and Decimal it is only the
            // least they can take. Checking it first keeps a short stream from causing a large
            // allocation.
            const size_t needed = static_cast<size_t>(places) * SmallestSize(type.primitive);
            if (needed > in_.remaining())
                return in_.Fail(in_.offset(), std::to_string(places) + " " +
                                                  std::string(NameOf(type.primitive)) +
                                                  " elements need " + std::to_string(needed) +
                                                  " bytes but the stream ends " +
                                                  std::to_string(in_.remaining()) + " bytes later");
            // Copied as one block with no Value per element: an Int32 costs 4 bytes here instead
            // of 16. ArrayObject::Element works out each offset from packedOffset.
            if (FixedSize(type.primitive) > 0) {
                array.packedOffset = in_.offset();
                return Charge(needed, in_.offset()) && in_.ReadBytes(needed, array.packed);
            }
            // Char and Decimal vary in size, so element i cannot be found by multiplying; each
            // gets a Value of its own.
            if (!Charge(static_cast<size_t>(places) * sizeof(Value), in_.offset())) return false;
            array.elements.resize(static_cast<size_t>(places));
            for (auto& element : array.elements)
                if (!ReadPrimitive(type.primitive, element)) return false;
            return true;
        }
        // Nulls one after the other are kept as one run, so each value kept stands for at least
        // two bytes (a run between two other elements) and usually five (a reference).
        for (int64_t filled = 0; filled < places;) {
            Value element;
            if (!ReadRecordValue(type.binaryType, element, depth, places - filled)) return false;
            // filled counts places, not stored values. A reference, a null, a run of 2 and a
            // string fill 5 places but are kept as 3 values, the middle one standing for 3 nulls.
            filled += element.IsNull() ? element.nullCount() : 1;
            if (element.IsNull() && !array.elements.empty() && array.elements.back().IsNull()) {
                // The merged run keeps the offset of its first null. Nothing is charged, since no
                // value is added.
                const Value& run = array.elements.back();
                array.elements.back() =
                    Value::OfNulls(run.nullCount() + element.nullCount(), run.offset());
                continue;
            }
            if (!Charge(sizeof(Value), element.offset())) return false;
            array.elements.push_back(element);
        }
        return true;
    }

    // Sorting once costs less than keeping a search tree through the whole read, and keeps the
    // worst case at n log n whatever ids the stream chooses.
    bool CheckIds() {
        auto& ids = graph_.objectIds;
        // Pairs sort by id and then by index, so of two objects with one id the later in the
        // stream comes second, and the error points at that one.
        std::sort(ids.begin(), ids.end());
        const auto twice =
            std::adjacent_find(ids.begin(), ids.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; });
        if (twice != ids.end())
            return IdUsedTwice(graph_.objects[std::next(twice)->second].offset, twice->first);
        // Libraries and objects share one set of ids. Find works from here on because the ids were
        // just sorted; the larger offset is that of the second use.
        for (const auto& library : graph_.libraries)
            if (const Object* object = graph_.Find(library.id))
                return IdUsedTwice(std::max(library.offset, object->offset), library.id);
        return true;
    }

    bool CheckReferences() {
        // Only objects count: a reference to a library's id fails too, as Find searches objectIds
        // alone.
        for (const auto& [id, at] : references_)
            if (!graph_.Find(id))
                return in_.Fail(at, "a MemberReference names object " + std::to_string(id) +
                                        ", which the stream never writes");
        // Offset 1 is where the header holds the root id.
        if (!graph_.Find(graph_.rootId))
            return in_.Fail(
                1, "the root object " + std::to_string(graph_.rootId) + " is never written");
        return true;
    }

    // What a map node and a heap block cost beyond their content, about.
    static constexpr size_t kMapNode = 64;
    static constexpr size_t kHeapBlock = 16;

    Cursor in_;
    // A reference, so the limits must outlive the reader. Read keeps to this by building and
    // running it in one expression.
    const ReadLimits& limits_;
    // A stream of 1,000 bytes with the default 16 may use 16,000 + 1,048,576 = 1,064,576 bytes.
    // The constructor caps the stream size itself, as it runs before Run refuses one that is too
    // long.
    const size_t budget_;
    size_t used_ = 0;
    Graph graph_;
    std::map<int32_t, size_t> libraryIds_;  // to Graph::libraries
    std::map<int32_t, size_t> metadata_;    // ids of records with members to Graph::classes
    std::vector<std::pair<int32_t, size_t>> references_;  // ids named, and where
};

}  // namespace

Result<Graph> Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    // The graph holds copies of what it read, so it does not depend on bytes after the call.
    return GraphReader(bytes, limits).Run();
}

}  // namespace nrbf
