/*
 * Feeds the reader streams assembled byte by byte and checks the graph that comes back, or the
 * message and offset of the refusal. Small builders such as Header, Ref and Box each return a
 * piece of stream, and Cat joins the pieces in the order the reader meets them. The tests go from
 * single primitives through one stream holding many record kinds to malformed streams and damaged
 * texts. Where the place of a fault matters, a Mark put in front of the bad bytes records the
 * expected offset, so a stream can be edited without counting bytes again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/nrbf/nrbf.h"
#include "tests/platform/nrbf/nrbf_stream_builder.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf_test::Bytes;
using nrbf_test::Cat;
using nrbf_test::F32;
using nrbf_test::I32;
using nrbf_test::Mark;
using nrbf_test::Str;
using nrbf_test::Stream;

// The SerializedStreamHeader record: its type byte, the root's id, header id -1 and version 1.0,
// four bytes for each number, so 17 bytes in all.
Stream Header(int32_t rootId) {
    return Cat(Bytes{0x00}, I32(rootId), I32(-1), I32(1), I32(0));
}

// The record that closes a stream. A stream lacking it counts as cut short even when its last
// object is complete.
const Bytes kEnd = {0x0B};

// A MemberReference holds no object, just the id of one, which the stream may write before or
// after it.
Stream Ref(int32_t id) {
    return Cat(Bytes{0x09}, I32(id));
}

// A string record gives its text an id on first writing; later uses of the same string go through
// Ref with that id.
Stream String(int32_t id, std::string_view text) {
    return Cat(Bytes{0x06}, I32(id), Str(text));
}

// ---- every primitive, in the three places a primitive can stand ----

using Stored = decltype(nrbf::Primitive::value);

// The bytes as they stand in the stream, little-endian for numbers, and the value they must yield.
// Signed integers are held as int64_t and unsigned ones as uint64_t whatever their width, and Char
// and Decimal as text.
struct PrimitiveCase {
    PrimitiveType type;
    Bytes bytes;
    Stored expected;
};

// GoogleTest finds this by the type of its argument and prints the primitive's name in place of a
// raw dump of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* out) {
    *out << nrbf::NameOf(c.type);
}

class NrbfReaderPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

void ExpectPrimitive(const nrbf::Graph& graph, const nrbf::Value& value, const PrimitiveCase& c) {
    const auto primitive = graph.PrimitiveOf(value);
    ASSERT_TRUE(primitive.has_value());
    // The type is compared as well, since values of different types share one stored form: Int16
    // -2 and Int64 -2 are both an int64_t.
    EXPECT_EQ(primitive->type, c.type);
    EXPECT_EQ(primitive->value, c.expected);
}

TEST_P(NrbfReaderPrimitive, ReadsTheSameAsTypedMemberBoxedValueAndArrayElement) {
    const auto& c = GetParam();
    const auto type = static_cast<uint8_t>(c.type);
    const Stream streams[] = {
        // A member declared with the primitive type: raw bytes.
        Cat(Header(1), Bytes{0x04}, I32(1), Str("Box"), I32(1), Str("m"), Bytes{0x00, type},
            c.bytes, kEnd),
        // A member without types: a MemberPrimitiveTyped record.
        Cat(Header(1), Bytes{0x02}, I32(1), Str("Box"), I32(1), Str("m"), Bytes{0x08, type},
            c.bytes, kEnd),
        // An element of a primitive array.
        Cat(Header(1), Bytes{0x0F}, I32(1), I32(1), Bytes{type}, c.bytes, kEnd),
    };
    for (const auto& stream : streams) {
        const auto graph = nrbf::Read(stream.bytes);
        ASSERT_TRUE(graph.ok()) << graph.error().ToString();
        const auto* root = graph->Find(1);
        if (const auto* box = root->AsClass()) {
            ASSERT_EQ(box->values.size(), 1u);
            ExpectPrimitive(graph.value(), box->values[0], c);
        } else {
            const auto& array = *root->AsArray();
            ASSERT_EQ(array.ElementCount(), 1u);
            ExpectPrimitive(graph.value(), array.Element(0), c);
        }
        // Every primitive is read to its last byte: without it the stream is cut.
        const auto cut = nrbf::Read(std::span(stream.bytes).first(stream.bytes.size() - 2));
        // Two bytes are dropped: the end record and the last byte of the value. For Int32 that
        // leaves three of its four bytes, for Boolean none of its one.
        ASSERT_FALSE(cut.ok());
        EXPECT_NE(cut.error().message.find("ends"), std::string::npos) << cut.error().message;
    }
}

// The integers are chosen to tell sign and width apart: FE FF is 65534 without a sign and -2 as an
// Int16. The TimeSpan bytes are 0x23C34600, which is 600000000 ticks, or one minute. Single
// 0x40200000 is 2.5, exact in binary, so comparing for equality holds. The last argument names
// each test after its primitive type.
INSTANTIATE_TEST_SUITE_P(
    EveryType, NrbfReaderPrimitive,
    ::testing::Values(
        PrimitiveCase{PrimitiveType::Boolean, {0x01}, true},
        PrimitiveCase{PrimitiveType::Byte, {0xFF}, uint64_t{255}},
        PrimitiveCase{PrimitiveType::Char, {0xC5, 0xBC}, std::string("ż")},
        PrimitiveCase{PrimitiveType::Decimal, {0x04, '1', '2', '.', '5'}, std::string("12.5")},
        PrimitiveCase{PrimitiveType::Double, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 1.5},
        PrimitiveCase{PrimitiveType::Int16, {0xFE, 0xFF}, int64_t{-2}},
        PrimitiveCase{PrimitiveType::Int32, {0xFD, 0xFF, 0xFF, 0xFF}, int64_t{-3}},
        PrimitiveCase{
            PrimitiveType::Int64, {0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, int64_t{-4}},
        PrimitiveCase{PrimitiveType::SByte, {0xFB}, int64_t{-5}},
        PrimitiveCase{PrimitiveType::Single, {0x00, 0x00, 0x20, 0x40}, 2.5f},
        PrimitiveCase{
            PrimitiveType::TimeSpan, {0x00, 0x46, 0xC3, 0x23, 0, 0, 0, 0}, int64_t{600000000}},
        // The ticks with the kind in the top two bits (here 01: UTC), kept as written.
        PrimitiveCase{
            PrimitiveType::DateTime, {0x01, 0, 0, 0, 0, 0, 0, 0x40}, int64_t{0x4000000000000001}},
        PrimitiveCase{PrimitiveType::UInt16, {0xFF, 0xFF}, uint64_t{65535}},
        PrimitiveCase{PrimitiveType::UInt32, {0xFF, 0xFF, 0xFF, 0xFF}, uint64_t{4294967295u}},
        PrimitiveCase{PrimitiveType::UInt64,
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                      std::numeric_limits<uint64_t>::max()}),
    [](const auto& info) { return std::string(nrbf::NameOf(info.param.type)); });

// ---- one stream with every record kind that can occur in an object graph ----

Stream EveryRecordKind() {
    // Box's eight kind bytes, 0 to 7, come in member order, and after them the details, only for
    // the kinds that need some: Int32 for n, a class name for v, a class name and library id for
    // c, Int32 for pa. The values follow in the same order. Library 2 stands before the records
    // that use it, and Item 20 before Item 21, which borrows its members. The test below looks
    // objects up by these ids, so changing a record means changing its expectations.
    return Cat(
        Header(1), Bytes{0x0C}, I32(2), Str("Lib, Version=1.0.0.0"),
        // Box 1 in library 2, one member of every kind.
        Bytes{0x05}, I32(1), Str("Box"), I32(8), Str("n"), Str("s"), Str("o"), Str("v"), Str("c"),
        Str("oa"), Str("sa"), Str("pa"), Bytes{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07},
        Bytes{0x08}, Str("System.Version"), Str("Item"), I32(2), Bytes{0x08}, I32(2),
        // Its values: an Int32, an inline string, a boxed Int32, a null, then references, the
        // first to an object written later.
        I32(7), String(10, "hi"), Bytes{0x08, 0x08}, I32(9), Bytes{0x0A}, Ref(20), Ref(30), Ref(40),
        Ref(50),
        // Item 20 without member types, whose string is the one Box holds.
        Bytes{0x03}, I32(20), Str("Item"), I32(1), Str("s"), I32(2), Ref(10),
        // Item 21 reusing Item 20's members.
        Bytes{0x01}, I32(21), I32(20), Bytes{0x0A},
        // A core-library class without member types.
        Bytes{0x02}, I32(22), Str("System.Thing"), I32(1), Str("x"), Bytes{0x08, 0x0B}, F32(1),
        // object[5]: a null, a run of two, Item 20, a run of one in the long form.
        Bytes{0x10}, I32(30), I32(5), Bytes{0x0A, 0x0D, 0x02}, Ref(20), Bytes{0x0E}, I32(1),
        // string[3].
        Bytes{0x11}, I32(40), I32(3), String(41, "a"), Ref(10), Bytes{0x0A},
        // int[3].
        Bytes{0x0F}, I32(50), I32(3), Bytes{0x08}, I32(1), I32(2), I32(3),
        // short[2,3].
        Bytes{0x07}, I32(60), Bytes{0x02}, I32(2), I32(2), I32(3), Bytes{0x00, 0x07},
        Bytes{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0},
        // int[][2], the second one null.
        Bytes{0x07}, I32(61), Bytes{0x01}, I32(1), I32(2), Bytes{0x07, 0x08}, Ref(50), Bytes{0x0A},
        kEnd);
}

TEST(NrbfReader, BuildsTheGraphOfEveryRecordKind) {
    const auto read = nrbf::Read(EveryRecordKind().bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    const nrbf::Graph& graph = read.value();
    EXPECT_EQ(graph.rootId, 1);
    EXPECT_EQ(graph.headerId, -1);
    ASSERT_EQ(graph.libraries.size(), 1u);
    EXPECT_EQ(graph.libraries[0].name, "Lib, Version=1.0.0.0");

    const auto& box = *graph.Find(1)->AsClass();
    const auto& boxClass = graph.ClassOf(box);
    EXPECT_EQ(boxClass.name, "Box");
    EXPECT_EQ(boxClass.libraryId, 2);
    EXPECT_EQ(boxClass.memberNames,
              (std::vector<std::string>{"n", "s", "o", "v", "c", "oa", "sa", "pa"}));
    ASSERT_EQ(boxClass.memberTypes.size(), 8u);
    EXPECT_EQ(boxClass.memberTypes[3].className, "System.Version");
    EXPECT_EQ(boxClass.memberTypes[4].className, "Item");
    EXPECT_EQ(boxClass.memberTypes[4].libraryId, 2);
    EXPECT_EQ(boxClass.memberTypes[7].primitive, PrimitiveType::Int32);

    // The inline string and the references to it name one object.
    const auto* hi = graph.Resolve(box.values[1]);
    ASSERT_NE(hi, nullptr);
    EXPECT_TRUE(hi->inlined);
    EXPECT_EQ(hi->AsString()->value, "hi");
    const auto& item = *graph.Find(20)->AsClass();
    EXPECT_FALSE(graph.ClassOf(item).hasMemberTypes);
    // Pointers are compared, not texts: two separate strings with equal text would fail here.
    EXPECT_EQ(graph.Resolve(item.values[0]), hi);
    EXPECT_EQ(graph.Resolve(box.values[4]), graph.Find(20)) << "a forward reference";
    EXPECT_TRUE(box.values[3].IsNull());

    const auto& reuse = *graph.Find(21)->AsClass();
    // ClassWithId carries no member names of its own, so both objects point at one class
    // description.
    EXPECT_EQ(reuse.classInfo, item.classInfo);
    EXPECT_EQ(graph.Find(21)->record, nrbf::RecordType::ClassWithId);

    const auto& objects = *graph.Find(30)->AsArray();
    // Five places, three values: the single null and the run of two join into one, then comes the
    // reference, then the last run of one (3 + 1 + 1 = 5).
    ASSERT_EQ(objects.elements.size(), 3u) << "a null and the run of two after it are one value";
    EXPECT_EQ(objects.elements[0].nullCount(), 3);
    // The elements start 9 bytes into the record: 1 for its type, 4 for the id and 4 for the
    // length.
    EXPECT_EQ(objects.elements[0].offset(), graph.Find(30)->offset + 9) << "where the first starts";
    EXPECT_EQ(graph.Resolve(objects.elements[1]), graph.Find(20));
    EXPECT_EQ(objects.elements[2].nullCount(), 1);

    const auto& strings = *graph.Find(40)->AsArray();
    EXPECT_EQ(strings.elementType.binaryType, BinaryType::String);
    EXPECT_EQ(graph.Resolve(strings.elements[1]), hi);

    const auto& grid = *graph.Find(60)->AsArray();
    EXPECT_EQ(grid.arrayType, nrbf::ArrayType::Rectangular);
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    ASSERT_EQ(grid.ElementCount(), 6u);
    // Elements lie row after row, so index 5 in a 2 by 3 grid is row 1, column 2 (1 * 3 + 2), the
    // last value written.
    EXPECT_EQ(graph.PrimitiveOf(grid.Element(5))->value, Stored(int64_t{6}));

    const auto& jagged = *graph.Find(61)->AsArray();
    EXPECT_EQ(jagged.elementType.binaryType, BinaryType::PrimitiveArray);
    EXPECT_EQ(graph.Resolve(jagged.elements[0]), graph.Find(50));
}

TEST(NrbfReader, RejectsEveryCutOfEveryRecordKind) {
    const auto whole = EveryRecordKind().bytes;
    // Length 0 is the empty stream, and the longest cut lacks only the end record, so a cut that
    // falls neatly between two records is refused too.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
        const auto read = nrbf::Read(std::span(whole).first(length));
        ASSERT_FALSE(read.ok());
        EXPECT_LE(read.error().offset, length);
        EXPECT_NE(read.error().message.find("ends"), std::string::npos) << read.error().message;
    }
}

TEST(NrbfReader, KeepsANullRunAsOneValueHoweverManyPlacesItFills) {
    // 16777215 places, one under the limit of 16777216. The record that fills them all takes five
    // bytes, so storing a value for each place would cost far more than the stream's own size.
    const int32_t places = (1 << 24) - 1;
    const auto read = nrbf::Read(
        Cat(Header(1), Bytes{0x10}, I32(1), I32(places), Bytes{0x0E}, I32(places), kEnd).bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    const auto& array = *read->Find(1)->AsArray();
    ASSERT_EQ(array.elements.size(), 1u);
    EXPECT_EQ(array.elements[0].nullCount(), places);
}

TEST(NrbfReader, KeepsNullsWrittenOneAfterAnotherAsOneRun) {
    Bytes nulls(1000, 0x0A);
    nulls.insert(nulls.end(), {0x0D, 0x05});
    const auto read = nrbf::Read(Cat(Header(1), Bytes{0x10}, I32(1), I32(1005), nulls, kEnd).bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    const auto& array = *read->Find(1)->AsArray();
    ASSERT_EQ(array.elements.size(), 1u);
    EXPECT_EQ(array.elements[0].nullCount(), 1005);
}

TEST(NrbfReader, HoldsAGraphInASmallMultipleOfTheStreamsSize) {
    // Empty strings at the top level: six bytes each, the dearest record to hold.
    Stream strings = Header(1);
    // Each record is a type byte, a four-byte id and a zero length. With the 17 bytes of header
    // and the end record the stream is 1200018 bytes, so four bytes for each allow 4800072, which
    // the message gives as 5 MB.
    for (int32_t id = 1; id <= 200000; ++id)
        Append(strings, Cat(Bytes{0x06}, I32(id), Bytes{0x00}));
    Append(strings, kEnd);
    const nrbf::ReadLimits tight{.maxMemoryPerByte = 4};
    const auto refused = nrbf::Read(strings.bytes, tight);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("the records would take more than 5 MB to hold (4 bytes "
                                           "for each byte of the stream)"),
              std::string::npos)
        << refused.error().message;
    EXPECT_TRUE(nrbf::Read(strings.bytes).ok()) << "within the usual bound";
}

// The length bytes 83 80 00 carry seven bits each, lowest first: 3, 0 and 0, with the top bit of
// the first two saying that more follows. The length is therefore 3, which 03 alone would also
// say.
TEST(NrbfReader, AcceptsALengthInMoreBytesThanItNeeds) {
    // .NET reads 7-bit lengths without asking for the shortest form.
    const auto read = nrbf::Read(
        Cat(Header(1), Bytes{0x06}, I32(1), Bytes{0x83, 0x80, 0x00, 'a', 'b', 'c'}, kEnd).bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    EXPECT_EQ(read->Find(1)->AsString()->value, "abc");
}

TEST(NrbfReader, NegativeIdsMayRepeatButAreNeverNamed) {
    // Value types written in place carry negative ids, which .NET does not keep unique.
    const auto inlineValue =
        Cat(Bytes{0x04}, I32(-5), Str("Point"), I32(1), Str("x"), Bytes{0x00, 0x08}, I32(1));
    const auto pair = Cat(Header(1), Bytes{0x04}, I32(1), Str("Pair"), I32(2), Str("a"), Str("b"),
                          Bytes{0x03, 0x03}, Str("Point"), Str("Point"));
    const auto read = nrbf::Read(Cat(pair, inlineValue, inlineValue, kEnd).bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    // The Pair and both Points, although the Points carry the same id -5.
    EXPECT_EQ(read->objects.size(), 3u);

    const auto named = nrbf::Read(Cat(pair, inlineValue, Ref(-5), kEnd).bytes);
    ASSERT_FALSE(named.ok());
    EXPECT_EQ(named.error().message, "a MemberReference names id -5");
}

// Records nested in place through Object members, `levels` deep below the root.
Stream Nested(int levels) {
    // Node ids run from 1 to levels + 1, each node being the value of the "next" member of the one
    // before, and a null closes the innermost. Nested(64) thus writes 65 nodes, the root being
    // level 0.
    Stream stream = Header(1);
    for (int level = 0; level <= levels; ++level) {
        // Level 65 is the first one too deep, and the mark sits right before its type byte.
        // Nested(64) stops short of it and sets no mark.
        if (level == 65) Append(stream, Mark{});
        Append(stream,
               Cat(Bytes{0x04}, I32(level + 1), Str("Node"), I32(1), Str("next"), Bytes{0x02}));
    }
    Append(stream, Cat(Bytes{0x0A}, kEnd));
    return stream;
}

TEST(NrbfReader, RecordsNestSixtyFourLevelsAndNoDeeper) {
    EXPECT_TRUE(nrbf::Read(Nested(64).bytes).ok());
    const auto deep = Nested(65);
    const auto read = nrbf::Read(deep.bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "records nest deeper than 64 levels");
    EXPECT_EQ(read.error().offset, deep.mark);
}

using nrbf_test::RejectedCase;

class NrbfReaderRejects : public ::testing::TestWithParam<RejectedCase> {};

// Many of the streams stop at the fault, without an end record: the reader has to refuse at the
// mark, before it could notice that the data runs out.
TEST_P(NrbfReaderRejects, SaysWhatAndWhere) {
    nrbf_test::ExpectRejected(nrbf::Read(GetParam().stream.bytes), GetParam());
}

// A class Box 1 with one member of the given kind and details, then its value.
Stream Box(const Stream& type, const Stream& value) {
    // The type argument is the member's kind byte with whatever details follow it. Cases whose
    // fault lies in the type pass an empty value, since the reader does not get that far.
    return Cat(Header(1), Bytes{0x04}, I32(1), Str("Box"), I32(1), Str("m"), type, value);
}

// The declared length is independent of the elements passed, so a case can write a run that does
// not fit its places.
Stream ObjectArray(int32_t length, const Stream& elements) {
    return Cat(Header(1), Bytes{0x10}, I32(1), I32(length), elements);
}

// Some faults turn on arithmetic. Dimensions 65536 by 65536 make 2^32 places, which wraps to 0 in
// 32 bits, so the product has to be formed in a wider type or bounded before multiplying. A
// million Int32 elements need 4000000 bytes and are refused against the 8 left. The four-byte
// character takes two UTF-16 units, so it cannot be one Char. A reference to an object that is
// nowhere written shows only once the stream is complete, so that case includes the end record,
// while its offset still points at the reference.
INSTANTIATE_TEST_SUITE_P(
    Faults, NrbfReaderRejects,
    ::testing::Values(
        RejectedCase{"InternalRecord18", Cat(Header(1), Mark{}, Bytes{18}),
                     "record type 18 is unknown"},
        RejectedCase{"InternalRecord20", Cat(Header(1), Mark{}, Bytes{20}),
                     "record type 20 is unknown"},
        RejectedCase{"BeyondTheLastRecordType", Cat(Header(1), Mark{}, Bytes{23}),
                     "record type 23 is unknown"},
        RejectedCase{"MethodReturn", Cat(Header(1), Mark{}, Bytes{22}),
                     "record MethodReturn cannot stand at the top level"},
        RejectedCase{"SecondHeader", Cat(Header(1), Mark{}, Header(1)),
                     "record SerializedStreamHeader cannot stand at the top level"},
        RejectedCase{"ReferenceAtTheTopLevel", Cat(Header(1), Mark{}, Ref(1)),
                     "record MemberReference cannot stand at the top level"},
        RejectedCase{"NullRunAtTheTopLevel", Cat(Header(1), Mark{}, Bytes{0x0D, 0x02}),
                     "record ObjectNullMultiple256 cannot stand at the top level"},
        RejectedCase{"ArrayWhereAStringIsDeclared",
                     Box(Bytes{0x01}, Cat(Mark{}, Bytes{0x10}, I32(2), I32(0))),
                     "record ArraySingleObject cannot stand as a member value of type String"},
        RejectedCase{"StringWhereAClassIsDeclared",
                     Box(Cat(Bytes{0x03}, Str("System.Version")), Cat(Mark{}, String(2, "x"))),
                     "record BinaryObjectString cannot stand as a member value of type "
                     "SystemClass"},
        RejectedCase{"BoxedValueInAStringArray",
                     Cat(Header(1), Bytes{0x11}, I32(1), I32(1), Mark{}, Bytes{0x08, 0x08}, I32(1)),
                     "record MemberPrimitiveTyped cannot stand as an array element of type "
                     "String"},
        RejectedCase{"TwoLibrariesBeforeOneRecord",
                     ObjectArray(1, Cat(Bytes{0x0C}, I32(2), Str("A"), Mark{}, Bytes{0x0C})),
                     "record BinaryLibrary cannot stand after a BinaryLibrary"},
        RejectedCase{"UnusedPrimitiveType", Box(Cat(Bytes{0x00}, Mark{}, Bytes{0x04}), {}),
                     "primitive type 4 is not a value's type"},
        RejectedCase{"MethodCallPrimitiveType", Box(Cat(Bytes{0x00}, Mark{}, Bytes{17}), {}),
                     "primitive type 17 is not a value's type"},
        RejectedCase{"UnknownMemberType", Box(Cat(Mark{}, Bytes{0x08}), {}),
                     "member type 8 is unknown"},
        RejectedCase{
            "ArrayWithLowerBounds",
            Cat(Header(1), Bytes{0x07}, I32(1), Mark{}, Bytes{0x03}, I32(1), I32(1), I32(0)),
            "arrays with lower bounds are not supported"},
        RejectedCase{"UnknownArrayType",
                     Cat(Header(1), Bytes{0x07}, I32(1), Mark{}, Bytes{0x06}, I32(1)),
                     "array type 6 is unknown"},
        RejectedCase{"SingleArrayOfRankTwo",
                     Cat(Header(1), Bytes{0x07}, I32(1), Bytes{0x00}, Mark{}, I32(2)),
                     "a Single array of rank 2"},
        RejectedCase{"RankBeyondThirtyTwo",
                     Cat(Header(1), Bytes{0x07}, I32(1), Bytes{0x02}, Mark{}, I32(33)),
                     "a Rectangular array of rank 33"},
        RejectedCase{"NegativeLength", Cat(Header(1), Bytes{0x10}, I32(1), Mark{}, I32(-1)),
                     "an array length is negative (-1)"},
        RejectedCase{"DimensionsBeyondTheLimit",
                     Cat(Header(1), Bytes{0x07}, I32(1), Mark{}, Bytes{0x02}, I32(2), I32(65536),
                         I32(65536), Bytes{0x02}),
                     "an array of more than 16777216 places"},
        RejectedCase{
            "PrimitiveArrayFarBeyondTheData",
            Cat(Header(1), Bytes{0x0F}, I32(1), I32(1000000), Bytes{0x08}, Mark{}, I32(1), I32(2)),
            "1000000 Int32 elements need 4000000 bytes but the stream ends 8 bytes "
            "later"},
        RejectedCase{"ReferenceToIdZero", ObjectArray(1, Cat(Mark{}, Ref(0))),
                     "a MemberReference names id 0"},
        RejectedCase{"ObjectIdZero", Cat(Header(1), Bytes{0x06}, Mark{}, I32(0)),
                     "an object id is 0"},
        RejectedCase{"ReferenceToALibrary",
                     Cat(Header(1), Bytes{0x0C}, I32(2), Str("A"), Bytes{0x10}, I32(1), I32(1),
                         Mark{}, Ref(2), kEnd),
                     "a MemberReference names object 2, which the stream never writes"},
        RejectedCase{"LibraryIdOfAnObject",
                     Cat(Header(1), String(1, "x"), Mark{}, Bytes{0x0C}, I32(1), Str("A"), kEnd),
                     "id 1 is given to two records"},
        RejectedCase{"MemberNamedTwice",
                     Cat(Header(1), Bytes{0x02}, I32(1), Str("Box"), Mark{}, I32(3), Str("a"),
                         Str("b"), Str("a")),
                     "class Box names member a twice"},
        RejectedCase{"CharBeyondSixteenBits",
                     Box(Bytes{0x00, 0x03}, Cat(Mark{}, Bytes{0xF0, 0x9F, 0x90, 0x88})),
                     "a Char is not one valid UTF-8 character"},
        // A name must be exact to mean anything; a text's stray bytes are only read as U+FFFD.
        RejectedCase{
            "OverlongUtf8InAClassName",
            Cat(Header(1), Bytes{0x04}, I32(1), Bytes{0x03, 'a'}, Mark{}, Bytes{0xC0, 0x80}),
            "a class name is not valid UTF-8"},
        RejectedCase{
            "SurrogateInALibraryName",
            Cat(Header(1), Bytes{0x0C}, I32(2), Bytes{0x03}, Mark{}, Bytes{0xED, 0xA0, 0x80}),
            "a library name is not valid UTF-8"},
        RejectedCase{"EmptyNullRun", ObjectArray(2, Cat(Mark{}, Bytes{0x0D, 0x00})),
                     "a run of 0 nulls where 2 places are left"},
        RejectedCase{"NegativeNullRun", ObjectArray(2, Cat(Mark{}, Bytes{0x0E}, I32(-3))),
                     "a run of -3 nulls where 2 places are left"},
        RejectedCase{"RootIdZero", Cat(Bytes{0x00}, Mark{}, I32(0), I32(-1), I32(1), I32(0)),
                     "the header names no root object (RootId 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- texts whose bytes are not all UTF-8 ----

struct BrokenText {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores,
    // and has to be unique in the suite.
    const char* name;
    std::string bytes;
    std::string reads;  // each ill-formed sequence as one U+FFFD, as .NET's decoder reads it
};

void PrintTo(const BrokenText& c, std::ostream* out) {
    *out << c.name;
}

class NrbfReaderRepairs : public ::testing::TestWithParam<BrokenText> {};

TEST_P(NrbfReaderRepairs, ReadsEachIllFormedSequenceAsOneReplacementCharacterAndSaysWhich) {
    const BrokenText& c = GetParam();
    // A good text, the broken one, another good one: only the broken one is marked.
    const auto read = nrbf::Read(Cat(Header(1), Bytes{0x11}, I32(1), I32(3), String(2, "before"),
                                     String(3, c.bytes), String(4, "after"), kEnd)
                                     .bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    const nrbf::Graph& graph = read.value();
    ASSERT_NE(graph.Find(3), nullptr);
    EXPECT_EQ(graph.Find(3)->AsString()->value, c.reads);
    EXPECT_TRUE(graph.Repaired(*graph.Find(3)));
    EXPECT_FALSE(graph.Repaired(*graph.Find(2)));
    EXPECT_FALSE(graph.Repaired(*graph.Find(4)));
    // The string after the broken one still reads right, so the repair did not shift the reader's
    // position: the length counts the stream's bytes, not those of the repaired text.
    EXPECT_EQ(graph.Find(4)->AsString()->value, "after");
}

// One U+FFFD stands for the longest start of a valid sequence, or for a single byte where none
// starts. E2 82 could begin a three-byte character, so the pair gives one; C0 can begin nothing,
// so C0 AF gives two; A0 may not follow ED, so ED A0 80 gives three. In the literals, a hex escape
// runs on over any hex digit, so the character after one has to be something else, as z, y and !
// are.
INSTANTIATE_TEST_SUITE_P(
    Texts, NrbfReaderRepairs,
    ::testing::Values(BrokenText{"StrayContinuation", "a\x80z", "a\uFFFDz"},
                      BrokenText{"StrayLatin1", "caf\xE9!", "caf\uFFFD!"},
                      BrokenText{"Overlong", "\xC0\xAF", "\uFFFD\uFFFD"},
                      BrokenText{"OverlongThreeBytes", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
                      BrokenText{"EncodedSurrogate", "x\xED\xA0\x80y", "x\uFFFD\uFFFD\uFFFDy"},
                      BrokenText{"BeyondU10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
                      BrokenText{"CutShortInside", "\xE2\x82z", "\uFFFDz"},
                      BrokenText{"CutShortAtTheEnd", "ok\xF0\x9F\x98", "ok\uFFFD"},
                      BrokenText{"LeadNeverUsed", "\xFF\xFE", "\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
