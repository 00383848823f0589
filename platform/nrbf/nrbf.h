// MS-NRBF, the binary object format of .NET's BinaryFormatter, in which the game keeps its save
// file. This is the generic part: the records as a graph (libraries, classes with their member
// names, types and values, arrays, strings, references by id), a reader that builds that graph
// from any stream a .NET writer could produce, and a writer of single records. What the game
// stores in it lives in state/save_file.h.
//
// The reader takes untrusted bytes: every length, count, id and nesting level is checked before
// it is used, and every failure comes back as an Error naming what was wrong and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace nrbf {

// [MS-NRBF] 2.1.2.1. 18 to 20 are .NET-internal and never valid in a stream.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// [MS-NRBF] 2.1.2.2: what kind of value a member or an array element holds.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// [MS-NRBF] 2.1.2.3, without 4 (unused) and 17, 18 (method calls only).
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// [MS-NRBF] 2.4.1.1.
enum class ArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

std::string_view NameOf(RecordType type);
std::string_view NameOf(BinaryType type);
std::string_view NameOf(PrimitiveType type);
std::string_view NameOf(ArrayType type);

// The declared type of a member or of an array's elements ([MS-NRBF] 2.3.1.2).
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
    std::string className;                           // for SystemClass and Class
    int32_t libraryId = 0;                           // for Class
};

// A class's name and members, shared by every record of the class through ClassWithId.
struct ClassInfo {
    std::string name;
    std::optional<int32_t> libraryId;  // none for a class of the core library
    std::vector<std::string> memberNames;
    // One per member when the record carried member types; empty otherwise, and then every
    // value is a record of its own.
    std::vector<TypeInfo> memberTypes;
    bool hasMemberTypes = true;

    // The member's position, or nothing; expectedAt, where writers put it, is looked at first.
    std::optional<size_t> MemberIndex(std::string_view member, size_t expectedAt = 0) const;
};

// A primitive as written. Signed kinds, TimeSpan and DateTime (its raw 64 bits) are int64_t;
// unsigned kinds uint64_t; Char (as UTF-8) and Decimal (as text) are strings.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, int64_t, uint64_t, float, double, std::string> value;
};

// One value: a null (inside an array a run of them in one record), a primitive, a reference to
// an object by its id (written before or after), or an object written in its place. Kept in 16
// bytes, since a stream may hold millions of them; Graph::PrimitiveOf gives a primitive's value.
class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Reference, Inline };

    Value() = default;
    static Value OfNulls(int32_t count, size_t offset) {
        return {Kind::Null, {}, static_cast<uint32_t>(count), offset};
    }
    static Value OfReference(int32_t id, size_t offset) {
        return {Kind::Reference, {}, static_cast<uint32_t>(id), offset};
    }
    // object: an index into Graph::objects.
    static Value OfInline(size_t object, size_t offset) {
        return {Kind::Inline, {}, object, offset};
    }
    // bits: the value's bytes as the stream has them, little-endian (for Char its UTF-8 bytes,
    // for Decimal where its text starts and ends in Graph::decimals).
    static Value OfPrimitive(PrimitiveType type, uint64_t bits, size_t offset) {
        return {Kind::Primitive, type, bits, offset};
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    // How many places a null stands for; 0 for any other value.
    int32_t nullCount() const { return IsNull() ? static_cast<int32_t>(bits_) : 0; }
    // The id a reference names; 0 for any other value.
    int32_t referenceId() const {
        return kind_ == Kind::Reference ? static_cast<int32_t>(bits_) : 0;
    }
    size_t inlineObject() const { return static_cast<size_t>(bits_); }
    PrimitiveType primitiveType() const { return type_; }
    uint64_t bits() const { return bits_; }
    // Where the value starts in the stream.
    size_t offset() const { return offset_; }

private:
    Value(Kind kind, PrimitiveType type, uint64_t bits, size_t offset)
        : bits_(bits), offset_(static_cast<uint32_t>(offset)), kind_(kind), type_(type) {}

    uint64_t bits_ = 1;    // a single null
    uint32_t offset_ = 0;  // streams are read up to kMaxStreamSize
    Kind kind_ = Kind::Null;
    PrimitiveType type_ = PrimitiveType::Int32;
};

// The longest stream the reader takes: offsets fit in 32 bits.
constexpr size_t kMaxStreamSize = size_t{0xFFFFFFFF};

struct ClassObject {
    size_t classInfo = 0;       // index into Graph::classes
    std::vector<Value> values;  // in member order
};

struct ArrayObject {
    ArrayType arrayType = ArrayType::Single;
    std::vector<int32_t> lengths;  // one per dimension
    TypeInfo elementType;
    // The elements in index order. A null run is one value for many places, and so are nulls
    // written one after the other. Primitives of a fixed size stay packed as the stream has
    // them, a byte each for a byte array; Element unpacks one.
    std::vector<Value> elements;
    std::vector<uint8_t> packed;
    size_t packedOffset = 0;  // where the packed elements start in the stream

    size_t ElementCount() const;
    Value Element(size_t i) const;
};

struct StringObject {
    std::string value;
};

struct Object {
    int32_t id = 0;
    RecordType record = RecordType::ClassWithId;
    bool inlined = false;  // written as a member value or an element, not at the top level
    size_t offset = 0;
    // An array is held apart, so that the many small records of a stream stay small.
    std::variant<ClassObject, std::unique_ptr<ArrayObject>, StringObject> content;

    // What the object is; nothing when it is of another kind.
    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&content); }
    const ArrayObject* AsArray() const;
    const StringObject* AsString() const { return std::get_if<StringObject>(&content); }
};

struct Library {
    int32_t id = 0;
    std::string name;
    size_t offset = 0;
};

struct Graph {
    int32_t rootId = 0;
    int32_t headerId = 0;
    std::vector<Library> libraries;
    std::deque<ClassInfo> classes;  // stays put while records are added
    std::deque<Object> objects;     // in stream order; a deque grows without copying itself
    // Positive ids with their index into Graph::objects, sorted by id.
    std::deque<std::pair<int32_t, size_t>> objectIds;
    // The texts of every Decimal, one after the other.
    std::string decimals;
    // Where each string whose bytes were not all UTF-8 starts, in stream order: each ill-formed
    // sequence in it reads as U+FFFD.
    std::vector<size_t> repairedStrings;

    const Object* Find(int32_t id) const;
    // The object a Reference or an Inline value stands for; nothing for nulls and primitives.
    const Object* Resolve(const Value& value) const;
    // A primitive value unpacked; nothing for other values.
    std::optional<Primitive> PrimitiveOf(const Value& value) const;
    const ClassInfo& ClassOf(const ClassObject& object) const { return classes[object.classInfo]; }
    // Whether the string object's bytes held sequences that are not UTF-8.
    bool Repaired(const Object& string) const;
};

struct Error {
    std::string message;
    size_t offset = 0;

    // "byte 273: message", for a player's or a maintainer's eyes.
    std::string ToString() const;
};

// A value or the reason there is none.
template <typename T>
class Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Error error) : content_(std::move(error)) {}

    bool ok() const { return content_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(content_); }
    T&& value() && { return std::get<0>(std::move(content_)); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(content_); }

private:
    std::variant<T, Error> content_;
};

// Bounds on what a stream may ask of the reader; far beyond any save file, far below what
// would exhaust memory or the stack.
struct ReadLimits {
    int32_t maxArrayLength = 1 << 24;  // places in one array, all dimensions together
    int32_t maxMembers = 4096;         // members of one class
    int maxNesting = 64;               // records written inside records
    // What the graph may take in memory: this many bytes for each byte of the stream, plus a
    // megabyte. A save of the game's takes about 6; only streams crafted of nothing but tiny
    // records come near it.
    size_t maxMemoryPerByte = 16;
};

// Reads one stream up to its MessageEnd; bytes after it are ignored.
Result<Graph> Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

// Appends single records and values in the wire format. The caller chooses the records and their
// order; the writer only encodes them.
class Writer {
public:
    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    // SystemClassWithMembersAndTypes when the class has no library, else ClassWithMembersAndTypes.
    void ClassWithTypes(int32_t id, const ClassInfo& info);
    void ClassWithId(int32_t id, int32_t metadataId);
    // A BinaryArray of one zero-based dimension.
    void SingleArray(int32_t id, int32_t length, const TypeInfo& elementType);
    void String(int32_t id, std::string_view text);
    void Reference(int32_t id);
    // count nulls (none for 0) in the records .NET's writer uses for a run that long.
    void Nulls(int32_t count);
    void Int32(int32_t value);
    void Single(float value);
    void Boolean(bool value);
    void MessageEnd();

    std::vector<uint8_t> Take() && { return std::move(bytes_); }

private:
    void Byte(uint8_t value);
    void LengthPrefixed(std::string_view text);
    void Type(const TypeInfo& type);
    void TypeDetails(const TypeInfo& type);

    std::vector<uint8_t> bytes_;
};

}  // namespace nrbf
